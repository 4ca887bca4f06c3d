/*
 * Drives DBImporter, and the readers it shares its input with, over older XML structures in a
 * project folder "_import" made anew for each test. A test puts the XML into Veko6_0.vst as plain
 * text, compressed or as the zip entry "r4". readImport() then fills the importer's objects,
 * forms, constants and order and leaves a JSON structure in the old one's place, which
 * readResult() reads back. Where an import is refused, the tests expect the file's bytes
 * unchanged, and for the size bounds a reason in lastError. Many cases come from a replace() in
 * validXml, so its exact spelling matters to them.
 */
#include "archive/legacystructurezip.h"
#include "archive/vekozip.h"
#include "core/settings.h"
#include "data/schema/projectschema.h"
#include "data/transfer/dbimporter.h"
#include "data/transfer/importedstructure.h"
#include "data/transfer/xmlbounds.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/omstructure.h"

#include "tests/support/fakehost.h"
#include "tests/support/filecontents.h"
#include "tests/support/foldertree.h"
#include "tests/support/olderstructure.h"
#include "tests/support/temphome.h"
#include "tests/support/zipbuilder.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// The same structure twice: once as valid XML, once as older versions wrote
// it, with HTML entities the XML parser does not know and doubly escaped ones.
const QByteArray validXml = R"(<DB ver="5.1">
 <OO nid="12" seq="1,2,7">
  <o id="0" n="Users"><FF nid="2"><f id="1" t="1" n="Login"/></FF></o>
  <o id="1" n="Clients"><FF nid="3"><f id="1" t="1" n="Name"/><f id="2" t="2" n="Debt"/></FF></o>
  <o id="2" n="Deals «big» a b"><FF nid="2"><f id="1" t="3" n="Date"/></FF></o>
 </OO>
 <CC><c n="Phone" v="123"/><c n="Phone" v="456"/><c v="no name"/><c n="Firm" v="A &amp; B"/></CC>
 <VF><v t="1" id="7" n="Deal list" oid="2"/><v t="9" id="8" n="Unknown" oid="2"/><v t="1" id="9" oid="2"/></VF>
</DB>)";

// Both patterns have to occur in validXml just as spelled here, or replace() changes nothing and
// the entities go untested. The &#13; between "a" and "b" is expected to end up as a blank, so
// that this text and validXml give the same result.
QByteArray entityXml()
{
    QByteArray xml = validXml;
    xml.replace("«big» a b", "&laquo;big&raquo; a&#13;b");
    xml.replace("A &amp; B", "A &amp;amp; B");
    // 28 is the zero byte and the 27 characters after it. Without the size the array would end at
    // the zero and nothing would be appended. The importer has to end the text at that zero.
    return xml + QByteArray("\0trailing bytes after a zero", 28);
}

// An entry "r4" encrypted with the password "legacy" by Info-ZIP's zip -P
// (deflated, with a trailing data descriptor): the cipher against another
// writer than the test kit's.
const QByteArray legacyFixture =
    "UEsDBBQACQAIAM8lj13R56PDVAAAAFgAAAACABwAcjRVVAkAAyXGIGslxiBrdXgLAAEEAAAAAAQAAAAAfk2QdhBt"
    "sqeby9IMsjCgsa39uDrXUFvzQv5gmvs7s4rIW878xvYCrl7ShDAzFokA0vMYoT/tkEvobtGV8JdymmEgdRmovzJY"
    "/js+k7FhlFtHnDdNUEsHCNHno8NUAAAAWAAAAFBLAQIeAxQACQAIAM8lj13R56PDVAAAAFgAAAACABgAAAAAAAEA"
    "AACkgQAAAAByNFVUBQADJcYga3V4CwABBAAAAAAEAAAAAFBLBQYAAAAAAQABAEgAAACgAAAAAAA=";
const QByteArray legacyFixtureText =
    R"(<DB ver="5.1"><OO nid="3" seq="1"><o id="0" n="Users"/><o id="1" n="Clients"/></OO></DB>)";

// A text that is no JSON object gives an empty object, so the lookups in the tests then fail on
// their comparisons.
QJsonObject readResult(const QString &folder)
{
    return QJsonDocument::fromJson(projectSchema::readStructureFile(folder)).object();
}

} // namespace

// An older structure of as many bytes as its entry may hold.
static QByteArray legacyAtTheBound()
{
    // "<DB/>" takes five bytes and blanks fill the rest. One byte more, as legacyZipReader() adds
    // for its "past" kinds, is beyond the bound.
    return "<DB/>" + QByteArray(int(vekoZip::maxStructureText) - 5, ' ');
}

class tst_DBImporter : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void convertsEveryForm_data();
    void convertsEveryForm();
    void versions_data();
    void versions();
    void refused_data();
    void refused();
    void entitiesLeftToTheParser();
    void privateUseCharactersKept_data();
    void privateUseCharactersKept();
    void emptySeqTakesObjectsThenForms();
    void passwordsFromTheSetting();
    void legacyZipReader_data();
    void legacyZipReader();
    void structureTextBound_data();
    void structureTextBound();
    void convertedPastTheBound();
    void missingFileIsReported();
    void moveTemplateFiles();

private:
    // Valid only between init() and cleanup(), as it asks the current home.
    QString folder() const { return home->filePath("Project/_import"); }
    QString structurePath() const { return folder() + "/Veko6_0.vst"; }
    bool writeStructureBytes(const QByteArray &bytes);

    // Owned here: init() creates both and cleanup() deletes them around each test and each data
    // row, so no row sees the files or messages of another.
    TempHome *home = nullptr;
    FakeHost *host = nullptr;
    // Given to readImport() beside the file. The name and the remark are not in the XML and come
    // back as "pname" and "prem" of the result.
    const projectInfo info {"Склад", "/a/b.vpr", "5.1", "Remark"};
};

void tst_DBImporter::init()
{
    home = new TempHome;
    host = new FakeHost;
    QVERIFY(QDir().mkpath(folder()));
}

void tst_DBImporter::cleanup()
{
    // The reverse of the order in init(): the host goes while the home still exists.
    delete host;
    delete home;
}

bool tst_DBImporter::writeStructureBytes(const QByteArray &bytes)
{
    return writeFile(structurePath(), bytes);
}

void tst_DBImporter::convertsEveryForm_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("plain") << "plain";
    QTest::newRow("compressed") << "compressed";
    QTest::newRow("zipped with a password") << "zipped";
}

void tst_DBImporter::convertsEveryForm()
{
    QFETCH(QString, form);
    // The plain and the zipped row hold the entity text and the compressed one validXml, yet the
    // checks below are the same for all three.
    if (form == "plain")
        QVERIFY(writeStructureBytes(entityXml()));
    else if (form == "compressed")
        QVERIFY(vekoZip::writeCompressedFile(structurePath(), QString::fromUtf8(validXml)));
    else
        QVERIFY(ZipBuilder().add("r4", entityXml(), "second").write(structurePath()));

    DBImporter importer;
    // The zip entry is closed with "second", so the reader has to go on after "first" fails.
    importer.legacyPasswords = QStringList {"first", "second"};
    QVERIFY(importer.readImport("_import", info));
    QCOMPARE(importer.objects.size(), 3);
    QCOMPARE(importer.forms.size(), 1); // type 9 and the nameless form are dropped

    const QJsonObject json = readResult("_import");
    QCOMPARE(json.value("ver").toString(), QString("6.0"));
    QCOMPARE(json.value("pname").toString(), QString("Склад"));
    QCOMPARE(json.value("prem").toString(), QString("Remark"));
    // Of the two constants named "Phone" the later value, 456, stays, and the one without a name
    // is dropped. They come out ordered by name, "Firm" first, although the XML has it last. Its
    // doubly escaped ampersand has become a plain one.
    QCOMPARE(json.value("CC").toArray(),
             QJsonDocument::fromJson(R"([{"n":"Firm","v":"A & B"},{"n":"Phone","v":"456"}])").array());
    const QJsonObject objects = json.value("OO").toObject();
    // The default of -1 keeps a missing number from passing as a real one.
    QCOMPARE(objects.value("nid").toInt(-1), 12);
    QCOMPARE(objects.value("seq").toString(), QString("1,2,7"));
    const QJsonArray list = objects.value("OL").toArray();
    QCOMPARE(list.size(), 3);
    QCOMPARE(list.at(2).toObject().value("n").toString(), QString("Deals «big» a b"));
    QCOMPARE(list.at(1).toObject().value("FF").toObject().value("FL").toArray().size(), 2);
    const QJsonArray forms = json.value("VF").toArray();
    QCOMPARE(forms.size(), 1);
    QCOMPARE(forms.at(0).toObject().value("id").toInt(), 7);
    QCOMPARE(forms.at(0).toObject().value("n").toString(), QString("Deal list"));
    QVERIFY(!json.contains("MM"));
}

void tst_DBImporter::versions_data()
{
    QTest::addColumn<QByteArray>("version");
    QTest::addColumn<bool>("converted");
    // Versions after 6.0 are refused; 6.0 itself, an older one and none at all are converted.
    QTest::newRow("6.1") << QByteArray("ver=\"6.1\"") << false;
    QTest::newRow("7") << QByteArray("ver=\"7\"") << false;
    QTest::newRow("6.0") << QByteArray("ver=\"6.0\"") << true;
    QTest::newRow("5.1") << QByteArray("ver=\"5.1\"") << true;
    // Putting nothing in place of the attribute leaves "<DB >", which is still valid XML.
    QTest::newRow("missing") << QByteArray() << true;
}

void tst_DBImporter::versions()
{
    QFETCH(QByteArray, version);
    QFETCH(bool, converted);
    QByteArray xml = validXml;
    xml.replace("ver=\"5.1\"", version);
    QVERIFY(writeStructureBytes(xml));
    DBImporter importer;
    QCOMPARE(importer.readImport("_import", info), converted);
    // A conversion replaces the file, so it equals the XML exactly when the import was refused.
    QCOMPARE(fileContents(structurePath()) == xml, !converted);
}

void tst_DBImporter::refused_data()
{
    QTest::addColumn<QByteArray>("xml");
    QByteArray noSeq = validXml, noNid = validXml, extra = validXml;
    noSeq.replace(" seq=\"1,2,7\"", "");
    noNid.replace(" nid=\"12\" seq", " seq");
    // The sequence names the objects 1 and 2 and the form 7. The added 8 is the form dropped for
    // its type 9, which makes four entries for three items.
    extra.replace("seq=\"1,2,7\"", "seq=\"1,2,7,8\"");
    QTest::newRow("no seq") << noSeq;
    QTest::newRow("no nid") << noNid;
    QTest::newRow("count mismatch") << extra;
    QTest::newRow("no OO") << QByteArray(R"(<DB ver="5.1"><VF><v t="1" id="7" n="F" oid="2"/></VF></DB>)");
    QTest::newRow("not XML") << QByteArray("{\"OO\":{}}");
    QTest::newRow("empty") << QByteArray();
    // Nesting the tree would hold one node per level of: refused before the parser.
    const auto nested = [](int levels) {
        // The levels go inside CC, itself inside DB, so maxDepth pairs nest two deeper than
        // maxDepth. With levels of 2 the text reads "<CC><a><a></a></a>".
        QByteArray xml = validXml;
        return xml.replace("<CC>", "<CC>" + QByteArray("<a>").repeated(levels) + QByteArray("</a>").repeated(levels));
    };
    QTest::newRow("nested past any real structure") << nested(XmlBounds::maxDepth);
    QTest::newRow("nested past the stack") << nested(300000);
    QByteArray declared = validXml;
    // The reference goes in first and the declaration is then set before the root. Expanded, it
    // would add a constant named "Entity"; the whole structure is expected to be refused instead.
    declared.replace("<CC>", "<CC>&e;").prepend("<!DOCTYPE DB [<!ENTITY e \"<c n='Entity' v='1'/>\">]>");
    QTest::newRow("declared entity") << declared;
    // A tree costs some hundreds of bytes a node: refused before it is built.
    QTest::newRow("one node past the bound") << olderStructureOfNodes(XmlBounds::maxStructureNodes + 1);
    QTest::newRow("a million nodes") << olderStructureOfNodes(1000000);
}

void tst_DBImporter::refused()
{
    QFETCH(QByteArray, xml);
    QVERIFY(writeStructureBytes(xml));
    DBImporter importer;
    QVERIFY(!importer.readImport("_import", info));
    QCOMPARE(fileContents(structurePath()), xml); // left as it was
}

// Decoding "&lt;" and "&quot;" inside attribute values would break the XML:
// the parser decodes those, the entities it does not know are decoded first.
void tst_DBImporter::entitiesLeftToTheParser()
{
    QByteArray xml = validXml;
    xml.replace("<c n=\"Firm\" v=\"A &amp; B\"/>",
                "<c n=\"Less\" v=\"x &lt; y\"/><c n=\"Quote\" v=\"&laquo;q&raquo; &quot;w&quot;&#09;\"/>");
    QVERIFY(writeStructureBytes(xml));
    DBImporter importer;
    QVERIFY(importer.readImport("_import", info));
    QCOMPARE(importer.constants.value("Less"), QString("x < y"));
    // The &#09; ends up as the blank at the end: an XML parser turns a tab that stands literally
    // in an attribute value into a space.
    QCOMPARE(importer.constants.value("Quote"), QString("«q» \"w\" "));
}

void tst_DBImporter::privateUseCharactersKept_data()
{
    QTest::addColumn<QString>("held"); // the private-use characters of the text
    QTest::addColumn<bool>("converted");
    QString allButLast;
    // Runs from U+E000 to U+F8FE, which leaves U+F8FF as the only private-use character not held.
    for (ushort c = 0xE000; c < 0xF8FF; ++c)
        allButLast += QChar(c);
    // Leaves a gap at U+E002, between characters the text does hold.
    QTest::newRow("a few") << QString("%1a%2%3").arg(QChar(0xE000), QChar(0xE001), QChar(0xE003)) << true;
    QTest::newRow("all but the last") << allButLast << true;
    // No character is left to hide the entities behind: refused, not changed.
    QTest::newRow("every one") << allButLast + QChar(0xF8FF) << false;
}

// The entities of XML itself are hidden behind a private-use character the
// text does not hold while the others decode: the text's own such
// characters come through as they were.
void tst_DBImporter::privateUseCharactersKept()
{
    QFETCH(QString, held);
    QFETCH(bool, converted);
    QByteArray xml = validXml;
    // "&amp;lt;" decoded at once would put a "<" into the value.
    xml.replace("<c n=\"Firm\" v=\"A &amp; B\"/>",
                "<c n=\"Less\" v=\"x &amp;lt; y &laquo;\"/><c n=\"Held\" v=\"" + held.toUtf8() + "\"/>");
    QVERIFY(writeStructureBytes(xml));
    DBImporter importer;
    QCOMPARE(importer.readImport("_import", info), converted);
    if (!converted) {
        QCOMPARE(fileContents(structurePath()), xml);
        return;
    }
    // Only one level of escaping is undone here: "&amp;lt;" stays as the text "&lt;", while
    // "&amp;amp;" in convertsEveryForm() ends as a plain ampersand.
    QCOMPARE(importer.constants.value("Less"), QString("x &lt; y \u00AB"));
    QCOMPARE(importer.constants.value("Held"), held);
    const QJsonArray constants = readResult("_import").value("CC").toArray();
    // The characters have to survive the way into the JSON file too, not just into the importer's
    // own map.
    QVERIFY(constants.contains(QJsonObject {{"n", "Held"}, {"v", held}}));
}

void tst_DBImporter::emptySeqTakesObjectsThenForms()
{
    QByteArray xml = validXml;
    // Two commas make three empty parts, as many as there are items to order: the objects 1 and 2
    // and the form 7.
    xml.replace("seq=\"1,2,7\"", "seq=\",,\"");
    QVERIFY(writeStructureBytes(xml));
    DBImporter importer;
    QVERIFY(importer.readImport("_import", info));
    QCOMPARE(importer.order, (QList<int> {1, 2, 7}));
    QCOMPARE(readResult("_import").value("OO").toObject().value("seq").toString(), QString("1,2,7"));
}

void tst_DBImporter::passwordsFromTheSetting()
{
    // The lambda writes the archive and keeps its bytes from before any import, for the comparison
    // after the failed ones.
    const QByteArray zip = [this] {
        ZipBuilder().add("r4", validXml, "secret").write(structurePath());
        return fileContents(structurePath());
    }();
    DBImporter importer;
    // Without the setting the entry stays closed, and the file is no XML.
    QVERIFY(!importer.readImport("_import", info));
    importer.legacyPasswords = QStringList {"wrong"};
    QVERIFY(!importer.readImport("_import", info));
    QCOMPARE(fileContents(structurePath()), zip);
    // The program setting holds them.
    QVERIFY(writeFile(home->filePath("Veko6_0.ini"), "[General]\nZipPw=wrong, secret\n"));
    Settings settings;
    settings.load(home->filePath("Veko6_0.ini"));
    importer.legacyPasswords = settings.legacyZipPasswords;
    // The blank after the comma in the setting is not part of the password; " secret" would not
    // open the entry.
    QCOMPARE(importer.legacyPasswords, (QStringList {"wrong", "secret"}));
    // The same importer has failed twice by now, and that must not stand in the way of a later
    // success.
    QVERIFY(importer.readImport("_import", info));
    QCOMPARE(readResult("_import").value("OO").toObject().value("OL").toArray().size(), 3);
}

void tst_DBImporter::legacyZipReader_data()
{
    QTest::addColumn<QString>("kind");
    // Empty where the reader is to find no structure.
    QTest::addColumn<QByteArray>("expected");
    QTest::newRow("plain XML") << "plain" << QByteArray();
    QTest::newRow("no r4") << "other" << QByteArray();
    // The entry name is matched with its case, so "R4" does not count as "r4".
    QTest::newRow("R4 only") << "R4" << QByteArray();
    QTest::newRow("wrong passwords") << "wrong" << QByteArray();
    QTest::newRow("right password") << "right" << QByteArray("<DB/>");
    QTest::newRow("r4 after another entry") << "second" << QByteArray("<DB/>");
    QTest::newRow("unencrypted") << "open" << QByteArray("<DB/>");
    QTest::newRow("written by zip -P") << "fixture" << legacyFixtureText;
    QTest::newRow("at the bound") << "bound" << legacyAtTheBound();
    QTest::newRow("past the bound") << "past" << QByteArray();
    QTest::newRow("unencrypted past the bound") << "open past" << QByteArray();
}

void tst_DBImporter::legacyZipReader()
{
    QFETCH(QString, kind);
    QFETCH(QByteArray, expected);
    const QString path = folder() + "/legacy";
    ZipBuilder zip;
    // The kind decides how the file "legacy" is made. "plain" and "fixture" write it directly and
    // the others fill the builder. Both "past" and "open past" end up in the branch for an entry
    // one byte too long, and the last branch serves "right" and "open".
    if (kind == "plain")
        QVERIFY(writeTree(folder(), {{"legacy", "<DB/>"}}));
    else if (kind == "other")
        zip.add("r5", "<DB/>", "pw");
    else if (kind == "R4")
        zip.add("R4", "<DB/>", "pw");
    else if (kind == "wrong")
        zip.add("r4", QByteArray(2000, 'x') + "<DB/>", "other password");
    else if (kind == "fixture")
        QVERIFY(writeTree(folder(), {{"legacy", QByteArray::fromBase64(legacyFixture)}}));
    else if (kind == "second")
        zip.add("first", "not this one", "pw").add("r4", "<DB/>", "pw");
    else if (kind == "bound")
        zip.add("r4", legacyAtTheBound(), "pw");
    else if (kind.endsWith("past"))
        zip.add("r4", legacyAtTheBound() + ' ', kind == "past" ? QByteArray("pw") : QByteArray());
    else
        zip.add("r4", "<DB/>", kind == "open" ? QByteArray() : QByteArray("pw"));
    // Writing the builder for these two would replace the file just made.
    if (kind != "plain" && kind != "fixture")
        QVERIFY(zip.write(path));
    // The fitting password comes second, so a first failure must not end the search. For the kind
    // "wrong" neither of the two fits.
    QList<QByteArray> passwords {"nope", kind == "fixture" ? "legacy" : "pw"};
    // Entries without encryption have to be read with no password at hand.
    if (kind.startsWith("open"))
        passwords.clear();
    QString error;
    QCOMPARE(readLegacyStructureZip(path, passwords, &error), expected);
    // Only an entry that is too long gives a reason. A missing entry, a wrong password or a file
    // that is no zip leaves the error empty.
    QCOMPARE(error, kind.endsWith("past") ? vekoZip::pastLimitMessage(vekoZip::maxStructureText) : QString());
}

void tst_DBImporter::structureTextBound_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<qint64>("size"); // of the text
    QTest::addColumn<bool>("read");
    const qint64 bound = omStructure::maxFileText;
    for (const QString form : {"plain", "zipped", "compressed"}) {
        QTest::newRow(qPrintable(form + ", at the bound")) << form << bound << true;
        QTest::newRow(qPrintable(form + ", one byte past")) << form << bound + 1 << false;
    }
    // The text ends at its first zero byte, wherever the file ends.
    QTest::newRow("plain, ends at a zero before the bound") << "zero" << bound + 1000 << true;
}

// An older structure of a project folder, in any form, holds at most as much
// text as a structure file: past it the text is refused, with the message the
// structure file gives, before it is read whole.
void tst_DBImporter::structureTextBound()
{
    QFETCH(QString, form);
    QFETCH(qint64, size);
    QFETCH(bool, read);
    QByteArray text = R"(<DB ver="5.1"><OO nid="1" seq=""><o id="0" n="Users"/></OO>)";
    // The 5 leaves room for "</DB>", so the text has exactly the wanted size and its last bytes
    // close the root. A text cut anywhere would not parse.
    text += QByteArray(int(size) - text.size() - 5, ' ') + "</DB>";
    // The zero goes to offset maxFileText - 1. The text before it is one byte under the bound,
    // although the file is 1000 bytes over.
    if (form == "zero")
        text.replace(int(omStructure::maxFileText) - 1, 1, QByteArray(1, '\0'));
    if (form == "zipped")
        QVERIFY(ZipBuilder().add("r4", text, "pw").write(structurePath()));
    else if (form == "compressed")
        QVERIFY(vekoZip::writeCompressedBytes(structurePath(), text));
    else
        QVERIFY(writeStructureBytes(text));
    QString error;
    // The result has three states: empty when the text was refused, a document when it parsed, and
    // the bare text when it did not.
    const projectSchema::importedStructure result = projectSchema::readImportedStructure("_import", {"pw"}, &error);
    if (!read) {
        QVERIFY(result.isEmpty());
        QCOMPARE(error, vekoZip::pastLimitMessage(omStructure::maxFileText));
        // The importer gives the same reason.
        DBImporter importer;
        importer.legacyPasswords = QStringList{QStringLiteral("pw")};
        QVERIFY(!importer.readImport("_import", info));
        QCOMPARE(importer.lastError, vekoZip::pastLimitMessage(omStructure::maxFileText));
    } else if (form == "zero") {
        // Cut before the root closes: no XML, handed back as its text.
        QVERIFY(error.isEmpty());
        QVERIFY(result.document.isNull());
        QCOMPARE(result.text.size(), int(omStructure::maxFileText - 1));
    } else {
        // Read whole, or the root would not close.
        QVERIFY(error.isEmpty());
        QVERIFY(result.text.isEmpty());
        QCOMPARE(result.document.documentElement().firstChildElement("OO").attribute("nid"), QString("1"));
    }
    // Since an error string was passed in, the reason went there and no message was shown.
    // missingFileIsReported() passes none and gets a message.
    QVERIFY(host->messages.isEmpty());
}

// JSON writes a backslash as two: an older structure within the bound can
// convert to a text past it, which is not written, as no road would read it.
void tst_DBImporter::convertedPastTheBound()
{
    QByteArray xml = R"(<DB ver="5.1"><OO nid="4" seq="1,2,3"><o id="0" n="Users"/>)";
    // 3 << 20 is 3145728 backslashes for each name. Three names take 9437184 bytes in the XML and
    // 18874368 in JSON, where each backslash is doubled.
    for (int id = 1; id <= 3; ++id)
        xml += "<o id=\"" + QByteArray::number(id) + "\" n=\"" + QByteArray(3 << 20, '\\') + "\"/>";
    xml += "</OO></DB>";
    // Guards the premise: an XML already past the bound would be refused on reading, with the same
    // message, and the conversion would go untested.
    QVERIFY(xml.size() < omStructure::maxFileText);
    QVERIFY(writeStructureBytes(xml));
    DBImporter importer;
    QVERIFY(!importer.readImport("_import", info));
    QCOMPARE(importer.lastError, vekoZip::pastLimitMessage(omStructure::maxFileText));
    QCOMPARE(fileContents(structurePath()), xml);
    // The next import starts without it.
    QVERIFY(writeStructureBytes(validXml));
    QVERIFY(importer.readImport("_import", info));
    // lastError speaks of the latest import only; the reason of the failed one must be gone.
    QVERIFY(importer.lastError.isEmpty());
}

void tst_DBImporter::missingFileIsReported()
{
    QVERIFY(projectSchema::readImportedStructure("_import").isEmpty());
    // Exactly one message is expected, and it names the file without its folder.
    QCOMPARE(host->messages, QStringList {"Cannot open file Veko6_0.vst"});
    QCOMPARE(host->messageKinds, QList<int> {0});
    // A project name that is no folder of its own reads nothing either.
    QVERIFY(projectSchema::readImportedStructure("..").isEmpty());
    DBImporter importer;
    // No folder "missing" was made under the project directory, so writing there has to fail and
    // be reported by the return value.
    QVERIFY(!importer.writeStructure("missing", info));
}

void tst_DBImporter::moveTemplateFiles()
{
    const QString project = home->filePath("Project/P");
    // b.dot exists both in Deals and in its .template folder, which is the one conflict here.
    // c.dot lies a level deeper, and Plain has no .template at all.
    QVERIFY(writeTree(project, {
        {"Deals/.template/a.dot", "a"},
        {"Deals/.template/b.dot", "new b"},
        {"Deals/.template/sub/c.dot", "c"},
        {"Deals/b.dot", "old b"},
        {"Forms/.template/x.ott", "x"},
        {"Plain/y.dot", "y"},
    }));
    DBImporter importer;
    QVERIFY(importer.moveTemplateFiles("P"));
    // Files move up one level out of .template, and c.dot keeps its subfolder. The b.dot already
    // in Deals is not overwritten: the new one stays behind in .template, so that folder remains.
    QCOMPARE(readTree(project), (FolderTree {
        {"Deals/.template/b.dot", "new b"},
        {"Deals/a.dot", "a"},
        {"Deals/b.dot", "old b"},
        {"Deals/sub/c.dot", "c"},
        {"Forms/x.ott", "x"},
        {"Plain/y.dot", "y"},
    }));
    // Everything in this one could move, so the emptied folder is removed as well.
    QVERIFY(!QFileInfo::exists(project + "/Forms/.template"));
}

QTEST_GUILESS_MAIN(tst_DBImporter)
#include "tst_dbimporter.moc"
