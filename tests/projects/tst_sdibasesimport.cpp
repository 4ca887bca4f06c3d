/*
 * Tests how the sdiBases pane imports an archive, both in the program's own format and as a zip of
 * older projects. Archives are built by hand from small helpers or exported by the pane itself,
 * then passed to importVeko, which unpacks them into "Project/_import", reads or converts the
 * structure and opens a dialog for the name. The answer to that dialog is queued on the seam
 * beforehand; accepting it turns the unpacked files into a project folder and has the host load
 * it. Checks read the host's messages, the folders on disk and the structure of the new project. A
 * refused archive is recognised by its message and by which files "_import" still holds.
 */
#include "projects/sdibases.h"

#include "archive/vekozip.h"
#include "core/logger.h"
#include "core/programfolder.h"
#include "data/transfer/xmlbounds.h"
#include "formula/usefulfunctions.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/filecontents.h"
#include "tests/support/foldertree.h"
#include "tests/support/gui/scriptedinteraction.h"
#include "tests/support/olderstructure.h"
#include "tests/support/temphome.h"
#include "tests/support/vsqliteconnection.h"
#include "tests/support/zipbuilder.h"
#include "tests/support/zlibblock.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QValidator>
#include <QtEndian>

#include <functional>
#include <memory>

namespace {
using Entries = QList<QPair<QByteArray, QByteArray>>;

// Searched for as text in the name field's style sheet, so it has to match letter for letter.
const QString red = QStringLiteral("rgb(255, 170, 170)");
// Expected for a later version in the structure and also for a later archive header when no
// structure is there to tell.
const QString laterVersion = QStringLiteral("Project was created in a later version - import is impossible.");

// An older structure the converter takes: one object with one field.
const QByteArray olderXml = R"(<DB ver="5.1" pname="Old shop" prem="older remark">
 <OO nid="3" seq="1"><o id="0" n="Users"><FF nid="2"><f id="1" t="1" n="Login"/></FF></o>
  <o id="1" n="Clients"><FF nid="2"><f id="1" t="1" n="Name"/></FF></o></OO>
</DB>)";

// A block is its length as four little-endian bytes, then the bytes themselves: "info" becomes 04
// 00 00 00 and the four letters.
QByteArray block(const QByteArray &bytes)
{
    char length[4];
    qToLittleEndian<qint32>(bytes.size(), length);
    return QByteArray(length, 4) + bytes;
}

// An archive of the program's own format written by hand.
QByteArray ownArchive(const Entries &entries, const QByteArray &header = "Veko600")
{
    // The layout is the seven-character header, one block of information text, then for each entry
    // a block with its name and a block with its compressed content. Folders in entry names are
    // parted by backslashes.
    QByteArray out = header + block("info");
    for (const auto &entry : entries)
        out += block(entry.first) + block(qCompress(entry.second, 9));
    return out;
}

// Returns the content of a structure file, which is itself compressed. Inside ownArchive it is
// compressed a second time as an entry.
QByteArray currentStructure(const QString &version, bool withVersion = true)
{
    QJsonObject structure {{"pname", "Json shop"}, {"prem", "json remark"},
                           {"OO", QJsonObject {{"nid", 1}, {"seq", ""}, {"OL", QJsonArray()}}}};
    // Leaving the key out is a case of its own, different from an empty version string.
    if (withVersion)
        structure.insert("ver", version);
    return qCompress(QJsonDocument(structure).toJson(QJsonDocument::Compact), 9);
}

// A structure of this version as plain JSON of `size` bytes.
QByteArray plainStructure(qint64 size)
{
    const QByteArray head = R"({"pname":"Json shop","ver":"6.0","OO":{"nid":1,"seq":"","OL":[]},"prem":")";
    // The remark is filled up so that head, filler and the two closing characters come to exactly
    // the size asked for. The text stays valid JSON, and only its length can be the reason for a
    // refusal.
    return head + QByteArray(int(size) - head.size() - 2, 'r') + "\"}";
}

// An older structure of `size` bytes.
QByteArray plainOlderXml(qint64 size)
{
    // Blanks after the root element are allowed in XML, so the text grows to the exact size
    // without changing its meaning.
    return olderXml + QByteArray(int(size) - olderXml.size(), ' ');
}

// ZipBuilder writes to a path, hence the detour over a temporary folder that is gone on return. If
// writing fails, the result is empty.
QByteArray zipArchive(const Entries &entries)
{
    ZipBuilder zip;
    for (const auto &entry : entries)
        zip.add(entry.first, entry.second);
    QTemporaryDir dir;
    const QString path = dir.filePath("a.zip");
    return zip.write(path) ? fileContents(path) : QByteArray();
}

// A zip with the single password-protected entry "r4", used in the place of a structure file: the
// import has to open the outer archive and then this one.
QByteArray encryptedStructure(const QByteArray &password, const QByteArray &xml = olderXml)
{
    ZipBuilder zip;
    zip.add("r4", xml, password);
    QTemporaryDir dir;
    const QString path = dir.filePath("s.zip");
    return zip.write(path) ? fileContents(path) : QByteArray();
}

template <typename T> T *child(QDialog *dialog, const char *name)
{
    T *found = dialog->findChild<T *>(QLatin1String(name));
    if (!found)
        qWarning("no %s in %s", name, qPrintable(dialog->objectName()));
    return found;
}

// Takes the tree by value, so the caller's tree keeps its keys. A key that is not there is simply
// passed over.
FolderTree withoutKeys(FolderTree tree, const QStringList &keys)
{
    for (const QString &key : keys)
        tree.remove(key);
    return tree;
}

// Gives an empty object when the file is absent or holds no JSON, so a lookup in it yields an
// empty string.
QJsonObject structureOf(const QString &folder)
{
    return QJsonDocument::fromJson(vekoZip::readCompressedFile(folder + "/Veko6_0.vst")).object();
}
} // namespace

class tst_sdiBasesImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void roundTrip();
    void emptyProjectRoundTrip();
    void archives_data();
    void archives();
    void proposedName_data();
    void proposedName();
    void nameChecks();
    void cancelAndEscape();
    void secondImportWhileOpen();
    void olderResources();
    void olderTablesPruned();
    void filesArchive_data();
    void filesArchive();
    void everyAttachedFileTravels();
    void exportWithoutFilesOverOneWithFiles();

private:
    void makePane();
    QString home(const QString &name) const { return programPath(name); }
    // Where an archive is unpacked before the dialog opens. A finished import and the Cancel
    // button leave no such folder, while Escape and a refused archive can leave it with its files.
    QString importFolder() const { return programPath("Project/_import"); }
    // Imports the archive under the name the dialog is given.
    void importAs(const QString &archive, const QString &name);
    // Exports the project "Shop" from the pane; `replace` answers the box
    // that asks before an existing archive is replaced.
    void exportShop(const QString &archive, bool withFiles, bool replace = false);

    std::unique_ptr<TempHome> tempHome;
    std::unique_ptr<FakeHost> host;
    std::unique_ptr<usefulFunctions> functions;
    std::unique_ptr<logger> log;
    std::unique_ptr<ScriptedInteraction> seam;
    std::unique_ptr<sdiBases> pane;
    QString startFolder;
};

void tst_sdiBasesImport::initTestCase()
{
    vekoInitResources();
}

void tst_sdiBasesImport::init()
{
    startFolder = QDir::currentPath();
    tempHome = std::make_unique<TempHome>();
    // Several tests import without having written a project first, so the folder for projects is
    // made here.
    QVERIFY(QDir().mkpath(programPath("Project")));
    host = std::make_unique<FakeHost>();
    host->font = QApplication::font();
    functions = std::make_unique<usefulFunctions>();
    log = std::make_unique<logger>();
    seam = std::make_unique<ScriptedInteraction>();
}

void tst_sdiBasesImport::cleanup()
{
    // Fails a test whose expected dialog or box did not open, even if its other checks passed.
    QVERIFY2(seam->allUsed(), "a scripted answer was left");
    QCOMPARE(QDir::currentPath(), startFolder);
    pane.reset();
    seam.reset();
    log.reset();
    functions.reset();
    host.reset();
    tempHome.reset();
}

void tst_sdiBasesImport::makePane()
{
    // A project that a test wants to select in the list has to be on disk before this call.
    pane = std::make_unique<sdiBases>(nullptr);
    pane->show();
    QVERIFY(QTest::qWaitForWindowExposed(pane.get()));
}

void tst_sdiBasesImport::importAs(const QString &archive, const QString &name)
{
    seam->expectDialog([name](QDialog *dialog) {
        child<QLineEdit>(dialog, "editName")->setText(name);
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    // Called directly, with no file chooser in between. The queued lambda runs inside this call,
    // so the new project can be checked as soon as it returns.
    pane->importVeko(archive);
}

void tst_sdiBasesImport::exportShop(const QString &archive, bool withFiles, bool replace)
{
    auto *list = pane->findChild<QListWidget *>("listBases");
    list->clearSelection();
    // Needs "Shop" in the list, so the project has to be written before makePane; first() has
    // nothing to return otherwise.
    list->findItems("Shop", Qt::MatchExactly).first()->setSelected(true);
    seam->expectDialog([archive, withFiles](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        // One of the two choices is clicked in either case, so the outcome does not depend on
        // which one is preset.
        child<QPushButton>(dialog, withFiles ? "radio_FilesYes" : "radio_FilesNo")->click();
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    // Queued after the dialog's answer, because the dialog is opened first and the box comes from
    // its OK button. When no file is replaced, the box does not appear, and an answer queued for
    // it would be left over and fail cleanup.
    if (replace)
        seam->expectButton(QStringLiteral("Replace"));
    QTest::mouseClick(pane->findChild<QToolButton *>("btnExport"), Qt::LeftButton);
}

// Exported with a remark and the files archive, imported under a new name.
void tst_sdiBasesImport::roundTrip()
{
    {
        // The inner block ends the fixture and its database connection before the pane works on
        // the folder; the files stay on disk.
        FixtureProject project(QStringLiteral("Shop"));
        omObject *clients = project.addObject(1, QStringLiteral("Clients"));
        project.addField(clients, 1, 1, QStringLiteral("Name"));
        QVERIFY(project.writeStructure());
        QVERIFY(project.createTables());
        QVERIFY(FixtureProject::exec(project.db(), "INSERT INTO t1 (f0, f1) VALUES (1, 'Ann')"));
        project.closeDatabase();
    }
    const QString source = programPath("Project/Shop");
    // Besides what must travel, this adds two files that must not: the project's ini and a
    // Thumbs.db in a subfolder.
    QVERIFY(writeTree(source, {{"_files/1/1/deal.txt", "attached"}, {"_resource/logo.png", "png bytes"},
                               {"Veko6_0.ini", "[Properties]\nType=1\n"}, {"docs/Thumbs.db", "thumbs"}}));
    makePane();
    auto *list = pane->findChild<QListWidget *>("listBases");
    list->findItems("Shop", Qt::MatchExactly).first()->setSelected(true);
    const QString archive = home("out/my.project.vbase");
    QVERIFY(QDir().mkpath(home("out")));
    seam->expectDialog([&](QDialog *dialog) {
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        child<QLineEdit>(dialog, "editName")->setText(QStringLiteral("Exported"));
        child<QPlainTextEdit>(dialog, "plainTextRemarks")->setPlainText(QStringLiteral("a & b"));
        child<QPushButton>(dialog, "radio_FilesYes")->click();
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    QTest::mouseClick(pane->findChild<QToolButton *>("btnExport"), Qt::LeftButton);
    QVERIFY(QFileInfo::exists(home("out/my.project.vfiles")));
    QCOMPARE(host->messageKinds, QList<int>{2}); // the notice naming both archives
    // Emptied so that the import's own messages can be compared with an empty list.
    host->messages.clear();

    QString shownName;
    QString shownRemark;
    seam->expectDialog([&](QDialog *dialog) {
        // What the dialog proposes is noted before the name is overwritten below.
        shownName = child<QLineEdit>(dialog, "editName")->text();
        shownRemark = child<QPlainTextEdit>(dialog, "plainTextRemarks")->toPlainText();
        child<QLineEdit>(dialog, "editName")->setText(QStringLiteral("Copy"));
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    pane->importVeko(archive);

    QCOMPARE(host->messages, QStringList());
    QCOMPARE(shownName, QStringLiteral("Exported"));
    // The ampersand was dropped at export; the blanks on both sides of it remain.
    QCOMPARE(shownRemark, QStringLiteral("a  b"));
    const QString copy = programPath("Project/Copy");
    // The structure is left out because its name and remark changed, and is compared by itself
    // below. Ini and Thumbs.db are taken out of the source only: if either turned up in the copy,
    // the trees would differ.
    QCOMPARE(withoutKeys(readTree(copy), {"Veko6_0.vst"}),
             withoutKeys(readTree(source), {"Veko6_0.vst", "Veko6_0.ini", "docs/Thumbs.db"}));
    QJsonObject imported = structureOf(copy);
    // The name typed at import, "Copy", becomes the folder; pname inside the structure keeps what
    // the export gave it.
    QCOMPARE(imported.value("pname").toString(), QStringLiteral("Exported"));
    QCOMPARE(imported.value("prem").toString(), QStringLiteral("a  b"));
    QJsonObject own = structureOf(source);
    for (const char *key : {"pname", "prem"}) {
        imported.remove(key);
        own.remove(key);
    }
    QCOMPARE(imported, own);
    QCOMPARE(host->loadedProjects, QStringList({"Copy"}));
    // The folder used for unpacking must be gone after a successful import.
    QVERIFY(!QFileInfo::exists(importFolder()));
    QVERIFY(host->progressTexts.contains("Import project"));
    QVERIFY(host->progressTexts.contains("Unpacking files..."));
}

// A project without an object has no structure file yet; its archive is
// still a project that imports again and opens.
void tst_sdiBasesImport::emptyProjectRoundTrip()
{
    const QString source = programPath("Project/Blank");
    // Deliberately without Veko6_0.vst; the database file is empty as well.
    QVERIFY(writeTree(source, {{"Veko6_0.ini", "[Properties]\nType=1\n"}, {"Veko6_0.vdb", ""}}));
    makePane();
    const QList<QListWidgetItem *> items =
        pane->findChild<QListWidget *>("listBases")->findItems("Blank", Qt::MatchExactly);
    QVERIFY(!items.isEmpty());
    items.first()->setSelected(true);
    const QString archive = home("blank.vbase");
    QString proposed;
    seam->expectDialog([&](QDialog *dialog) {
        proposed = child<QLineEdit>(dialog, "editName")->text();
        child<QLineEdit>(dialog, "editPath")->setText(archive);
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    QTest::mouseClick(pane->findChild<QToolButton *>("btnExport"), Qt::LeftButton);
    // With no structure to take a name from, the dialog proposes the folder's name.
    QCOMPARE(proposed, QStringLiteral("Blank"));
    QCOMPARE(host->messages, QStringList());
    QVERIFY(QFileInfo::exists(archive));
    // The project itself is left as it was.
    QVERIFY(!QFileInfo::exists(source + "/Veko6_0.vst"));

    importAs(archive, QStringLiteral("Again"));
    QCOMPARE(host->messages, QStringList());
    QCOMPARE(host->loadedProjects, QStringList({"Again"}));
    const QString copy = programPath("Project/Again");
    // The export wrote a structure into the archive, with the proposed name as pname, although the
    // project has none on disk.
    QCOMPARE(structureOf(copy).value("pname").toString(), QStringLiteral("Blank"));
    // Reads the copy with the program's own structure reader, a stricter test than finding one key
    // in the JSON.
    omStructure opened;
    QVERIFY2(opened.readFile(copy + "/Veko6_0.vst"), qPrintable(opened.lastError));
    QCOMPARE(opened.objects.size(), 1); // object 0 alone
}

void tst_sdiBasesImport::archives_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("message");      // the last box; empty: the dialog opens
    QTest::addColumn<QStringList>("imported"); // what "_import" then holds

    const QByteArray json = currentStructure("6.0");
    // Seven zero bytes stand in front of an archive that is good in itself, so the header is the
    // sole reason for the refusal.
    QTest::newRow("all-zero header") << "a.vbase" << QByteArray(7, '\0') + ownArchive({{"Veko6_0.vst", json}})
                                     << "The archive is corrupted" << QStringList();
    QTest::newRow("empty file") << "a.vbase" << QByteArray() << "The archive is corrupted" << QStringList();
    // The 40 bytes kept are the header (7), the info block (8), the name block (15), the data
    // length (4) and just six bytes of data, so the length promises more than follows.
    QTest::newRow("truncated entry") << "a.vbase" << ownArchive({{"Veko6_0.vdb", QByteArray(3000, 'd')}}).left(40)
                                     << "Import project error" << QStringList();
    // The first entry points out of the target folder. The whole import fails and the good
    // structure behind it is not unpacked; the test also looks for "evil" where it would have
    // landed.
    QTest::newRow("entry outside") << "a.vbase" << ownArchive({{"..\\evil", "x"}, {"Veko6_0.vst", json}})
                                   << "Import project error" << QStringList();
    // The version is judged after unpacking, so the structure is already in "_import" when the
    // import refuses it.
    QTest::newRow("later json version") << "a.vbase" << ownArchive({{"Veko6_0.vst", currentStructure("6.1")}})
                                        << laterVersion << QStringList({"Veko6_0.vst"});
    // The ini entry is passed over while unpacking: an archive cannot bring one into a project.
    QTest::newRow("json 6.0") << "a.vbase" << ownArchive({{"Veko6_0.vst", json}, {"Veko6_0.ini", "[a]"}})
                              << QString() << QStringList({"Veko6_0.vst"});
    // A structure without a version, or with one that is no number, is still imported. The export
    // is stricter and refuses anything but "6.0".
    QTest::newRow("json without ver") << "a.vbase" << ownArchive({{"Veko6_0.vst", currentStructure("", false)}})
                                      << QString() << QStringList({"Veko6_0.vst"});
    QTest::newRow("json ver abc") << "a.vbase" << ownArchive({{"Veko6_0.vst", currentStructure("abc")}})
                                  << QString() << QStringList({"Veko6_0.vst"});
    // With no structure to read, the header decides: "Veko610" gives the message about a later
    // version, "Veko600" in the next row the plain error.
    QTest::newRow("later header, no structure") << "a.vbase" << ownArchive({{"Veko6_0.vdb", "db"}}, "Veko610")
                                                << laterVersion << QStringList({"Veko6_0.vdb"});
    QTest::newRow("no structure") << "a.vbase" << ownArchive({{"Veko6_0.vdb", "db"}}) << "Import project error"
                                  << QStringList({"Veko6_0.vdb"});
    QTest::newRow("xml without root") << "a.vpr" << zipArchive({{"Veko6_0.vst", "no xml at all"}})
                                      << "Import project error" << QStringList({"Veko6_0.vst"});
    // Files of the 5.0 name are renamed to the current one. The still older Veko4_5.vst is not
    // used once Veko5_0.vst is found and stays under its own name.
    QTest::newRow("older zip") << "a.vpr"
                               << zipArchive({{"Veko5_0.vst", olderXml}, {"Veko5_0.vdb", "db"}, {"Veko4_5.vst", "x"}})
                               << QString() << QStringList({"Veko4_5.vst", "Veko6_0.vdb", "Veko6_0.vst"});
    // Opens only with a password from the "ZipPw" setting, where the test puts the right one
    // second: a wrong one must not end the search.
    QTest::newRow("encrypted r4") << "a.vpr" << zipArchive({{"Veko5_1.vst", encryptedStructure("secret")}})
                                  << QString() << QStringList({"Veko6_0.vst"});
    // The suffix in capitals must still be taken as the program's own format. The test also
    // compares the bytes to show that a current structure is not rewritten.
    QTest::newRow("capital suffix, current") << "X.VBASE" << ownArchive({{"Veko6_0.vst", json}}) << QString()
                                             << QStringList({"Veko6_0.vst"});
    // Well-formed XML with an older version but no objects, so it is reading that works and
    // converting that fails.
    QTest::newRow("failing conversion") << "a.vpr" << zipArchive({{"Veko6_0.vst", R"(<DB ver="5.0"/>)"}})
                                        << "Import project error" << QStringList({"Veko6_0.vst"});

    // A structure text past the bound, in whatever form, is refused with the
    // structure file's message; the unpack writes no such entry out.
    const qint64 bound = omStructure::maxFileText;
    // Built by the same function as the real message, so a changed bound or wording needs no
    // change here.
    const QString pastBound = vekoZip::pastLimitMessage(bound);
    // Exactly the bound is still accepted and one byte more is refused, which pins down the
    // comparison.
    QTest::newRow("plain at the bound") << "a.vbase" << ownArchive({{"Veko6_0.vst", plainStructure(bound)}})
                                        << QString() << QStringList({"Veko6_0.vst"});
    // The database entry comes out while the structure does not: its announced size is past the
    // bound, so it is not written.
    QTest::newRow("plain past the bound") << "a.vbase"
                                          << ownArchive({{"Veko6_0.vdb", "db"}, {"Veko6_0.vst", plainStructure(bound + 1)}})
                                          << pastBound << QStringList({"Veko6_0.vdb"});
    QTest::newRow("plain past the bound, zip") << "a.vpr" << zipArchive({{"Veko6_0.vst", plainStructure(bound + 1)}})
                                               << pastBound << QStringList();
    QTest::newRow("older name past the bound")
        << "a.vpr" << zipArchive({{"Veko5_0.vdb", "db"}, {"Veko5_0.vst", plainOlderXml(bound + 1)}}) << pastBound
        << QStringList({"Veko5_0.vdb"});
    // Here the entry is small, because its content is compressed once more. It is written out, and
    // the bound is hit only when the structure is read.
    QTest::newRow("compressed past the bound")
        << "a.vbase" << ownArchive({{"Veko6_0.vst", qCompress(plainStructure(bound + 1), 9)}}) << pastBound
        << QStringList({"Veko6_0.vst"});
    // Another zlib writer's window: the structure is read, and past the
    // bound refused as one; bytes that start no zlib stream are no
    // compressed structure, whatever length they announce.
    QTest::newRow("compressed, smaller window")
        << "a.vbase" << ownArchive({{"Veko6_0.vst", zlibBlock(qUncompress(json), 14)}}) << QString()
        << QStringList({"Veko6_0.vst"});
    QTest::newRow("compressed past the bound, smaller window")
        << "a.vbase" << ownArchive({{"Veko6_0.vst", zlibBlock(plainStructure(bound + 1), 14)}}) << pastBound
        << QStringList({"Veko6_0.vst"});
    QByteArray noStream = qCompress(plainStructure(bound + 1), 9);
    // Byte 4 is the first one behind the length that qCompress puts in front. Its low half names
    // the method, 8 for deflate; 0x77 makes that 7, so no zlib stream begins here. The announced
    // length is still past the bound, yet the plain error is expected.
    noStream[4] = char(0x77);
    QTest::newRow("no zlib stream announcing past the bound")
        << "a.vbase" << ownArchive({{"Veko6_0.vst", noStream}}) << "Import project error"
        << QStringList({"Veko6_0.vst"});
    QTest::newRow("zipped entry past the bound")
        << "a.vpr" << zipArchive({{"Veko5_1.vst", encryptedStructure("secret", plainOlderXml(bound + 1))}})
        << pastBound << QStringList({"Veko6_0.vst"});
    // JSON writes each backslash as two.
    const QByteArray backslashes(3 << 20, '\\');
    const QByteArray escaped = R"(<DB ver="5.1"><OO nid="4" seq="1,2,3"><o id="0" n="U"/><o id="1" n=")" + backslashes
                               + R"("/><o id="2" n=")" + backslashes + R"("/><o id="3" n=")" + backslashes
                               + R"("/></OO></DB>)";
    QTest::newRow("converted past the bound") << "a.vpr" << zipArchive({{"Veko6_0.vst", escaped}}) << pastBound
                                              << QStringList({"Veko6_0.vst"});
    // A tree of more nodes than the import may hold: refused before it is built.
    QTest::newRow("older structure past the node bound")
        << "a.vpr" << zipArchive({{"Veko6_0.vst", olderStructureOfNodes(XmlBounds::maxStructureNodes + 1)}})
        << "Import project error" << QStringList({"Veko6_0.vst"});
    // The same refusal has to come when the older text lies in the program's own archive format
    // instead of a zip.
    QTest::newRow("older structure of a million nodes")
        << "a.vbase" << ownArchive({{"Veko6_0.vst", olderStructureOfNodes(1000000)}})
        << "Import project error" << QStringList({"Veko6_0.vst"});
    // The bound on the text holds for the structure at the top of the archive. A file of the same
    // name in a subfolder is an ordinary entry and is unpacked at any such size.
    QTest::newRow("the name in a folder") << "a.vbase"
                                          << ownArchive({{"sub\\Veko6_0.vst", plainStructure(bound + 1)}, {"Veko6_0.vst", json}})
                                          << QString() << QStringList({"Veko6_0.vst", "sub/Veko6_0.vst"});
}

void tst_sdiBasesImport::archives()
{
    QFETCH(QString, fileName);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, message);
    QFETCH(QStringList, imported);
    // Written before the pane is made and the import runs, with a wrong password ahead of the
    // right one for the encrypted row.
    QSettings(host->iniPath(), QSettings::IniFormat).setValue("ZipPw", QStringList({"wrong", "secret"}));
    const QString archive = home(fileName);
    QVERIFY(writeFile(archive, bytes));
    makePane();
    QString version;
    // A dialog is expected only in rows without a message. Queuing an answer for the other rows
    // would leave it unused and fail cleanup.
    if (message.isEmpty()) {
        seam->expectDialog([&](QDialog *dialog) {
            version = child<QLineEdit>(dialog, "editVekoVersion")->text();
            return int(QDialog::Rejected);
        });
    }
    pane->importVeko(archive);

    QCOMPARE(host->messages.isEmpty() ? QString() : host->messages.last(), message);
    QCOMPARE(seam->dialogs().size(), message.isEmpty() ? 1 : 0);
    // Ending the dialog as rejected without pressing Cancel leaves "_import" in place, so its
    // files can be listed in accepted rows too.
    QCOMPARE(readTree(importFolder()).keys(), imported);
    QVERIFY(!QFileInfo::exists(home("evil")) && !QFileInfo::exists(home("Project/evil")));
    QCOMPARE(host->progressCalls.last(), QStringLiteral("hide"));
    // The archive's folder is remembered even when the import is refused.
    QCOMPARE(host->chooserFolder, QFileInfo(archive).path());
    if (QTest::currentDataTag() == QLatin1String("capital suffix, current"))
        QCOMPARE(fileContents(importFolder() + "/Veko6_0.vst"), currentStructure("6.0"));
    if (QTest::currentDataTag() == QLatin1String("older zip")) {
        // The version shown comes from the ver attribute of the XML, not from the "5_0" in the
        // file name.
        QCOMPARE(version, QStringLiteral("5.1"));
        QCOMPARE(structureOf(importFolder()).value("pname").toString(), QStringLiteral("Old shop"));
    }
    if (QTest::currentDataTag() == QLatin1String("encrypted r4"))
        QCOMPARE(structureOf(importFolder()).value("pname").toString(), QStringLiteral("Old shop"));
}

void tst_sdiBasesImport::proposedName_data()
{
    QTest::addColumn<bool>("withName");
    QTest::addColumn<QString>("proposed");
    QTest::newRow("pname") << true << "Json shop";
    // Only the last suffix is cut off: "my.proj.vbase" proposes "my.proj".
    QTest::newRow("base name") << false << "my.proj";
}

void tst_sdiBasesImport::proposedName()
{
    QFETCH(bool, withName);
    QFETCH(QString, proposed);
    // An object part with nothing but nid is enough for the dialog to open, so the rows differ in
    // pname alone.
    QJsonObject structure {{"ver", "6.0"}, {"OO", QJsonObject {{"nid", 1}}}};
    if (withName)
        structure.insert("pname", "Json shop");
    const QString archive = home("my.proj.vbase");
    QVERIFY(writeFile(archive, ownArchive({{"Veko6_0.vst", qCompress(QJsonDocument(structure).toJson(), 9)}})));
    makePane();
    QString shown;
    seam->expectDialog([&](QDialog *dialog) {
        shown = child<QLineEdit>(dialog, "editName")->text();
        return int(QDialog::Rejected);
    });
    pane->importVeko(archive);
    QCOMPARE(shown, proposed);
}

void tst_sdiBasesImport::nameChecks()
{
    // An empty folder is enough to make the name "Shop" taken.
    QVERIFY(QDir().mkpath(programPath("Project/Shop")));
    const QString archive = home("a.vbase");
    QVERIFY(writeFile(archive, ownArchive({{"Veko6_0.vst", currentStructure("6.0")}})));
    makePane();
    QStringList marks;
    bool openAfterRefusal = false;
    int semicolon = -1;
    seam->expectDialog([&](QDialog *dialog) {
        bool finished = false;
        connect(dialog, &QDialog::finished, [&finished] { finished = true; });
        auto *name = child<QLineEdit>(dialog, "editName");
        // Refused are a taken name in other letter case, blanks only and the name of the unpacking
        // folder, again whatever its case. "Fresh" in between shows that the mark goes away for a
        // usable name.
        for (const QString &typed : {"shop", "  ", "Fresh", "_IMPORT"}) {
            name->setText(typed);
            marks << QString::number(name->styleSheet().contains(red));
        }
        // Upper case and a trailing blank together still mean the existing "Shop": OK must leave
        // the dialog open and the field marked.
        name->setText("SHOP ");
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        openAfterRefusal = !finished && name->styleSheet().contains(red);
        // validate takes text and position by reference, so both need variables of their own.
        QString text = QStringLiteral("a;b");
        int pos = 0;
        semicolon = name->validator()->validate(text, pos);
        // A semicolon is allowed in a project name. The second OK has to work in the same dialog,
        // which shows that a refusal does not block it.
        name->setText("a;b");
        child<QToolButton>(dialog, "ctrl_Ok")->click();
        return dialog->result();
    });
    pane->importVeko(archive);
    QCOMPARE(marks, QStringList({"1", "1", "0", "1"}));
    QVERIFY(openAfterRefusal);
    QCOMPARE(semicolon, int(QValidator::Acceptable));
    QVERIFY(QFileInfo(programPath("Project/a;b/Veko6_0.vst")).isFile());
    QCOMPARE(host->loadedProjects, QStringList({"a;b"}));
}

void tst_sdiBasesImport::cancelAndEscape()
{
    const QString archive = home("a.vbase");
    QVERIFY(writeFile(archive, ownArchive({{"Veko6_0.vst", currentStructure("6.0")}})));
    makePane();
    // The two ways out differ: the Cancel button also removes the unpacked files, while Escape
    // closes the dialog and leaves them in "_import".
    seam->expectDialog([](QDialog *dialog) {
        child<QToolButton>(dialog, "ctrl_Cancel")->click();
        return dialog->result();
    });
    pane->importVeko(archive);
    QVERIFY(!QFileInfo::exists(importFolder()));

    seam->expectDialog([](QDialog *dialog) {
        QTest::keyClick(dialog, Qt::Key_Escape);
        return dialog->result();
    });
    pane->importVeko(archive);
    // The files seen here come from the second import, since the first left no folder behind.
    QVERIFY(QFileInfo(importFolder() + "/Veko6_0.vst").isFile());
    QVERIFY(host->loadedProjects.isEmpty());
}

// importVeko is called again while the first import still waits in its dialog. The second call
// must do nothing, because both would unpack into the same folder.
void tst_sdiBasesImport::secondImportWhileOpen()
{
    const QString archive = home("a.vbase");
    const QString other = home("b.vbase");
    QVERIFY(writeFile(archive, ownArchive({{"Veko6_0.vst", currentStructure("6.0")}})));
    // Other.txt marks this archive: it would appear in the folder listing if the second call had
    // unpacked anything.
    QVERIFY(writeFile(other, ownArchive({{"Other.txt", "other"}, {"Veko6_0.vst", currentStructure("6.0")}})));
    makePane();
    FolderTree during;
    seam->expectDialog([&](QDialog *dialog) {
        // Runs inside the first importVeko. No answer is queued for a second dialog, as none may
        // open.
        pane->importVeko(other);
        during = readTree(importFolder());
        return int(QDialog::Rejected);
    });
    pane->importVeko(archive);
    QCOMPARE(during.keys(), QStringList({"Veko6_0.vst"}));
    QCOMPARE(seam->dialogs().size(), 1);
    QCOMPARE(pane->importedArchives, QStringList({archive}));
    QVERIFY(host->messages.isEmpty());
}

// An older project whose table still holds a column of a field it dropped:
// the imported table keeps the columns of the converted structure's fields.
void tst_sdiBasesImport::olderTablesPruned()
{
    QTemporaryDir dir;
    const QString olderDb = dir.filePath("older.vdb");
    {
        // The inner block closes the connection, so the file is complete when its bytes are read
        // for the archive.
        VSQLiteConnection older(olderDb);
        QVERIFY(older.isOpen());
        // f2 is the column of the dropped field: in olderXml the object with id 1, whose table is
        // t1, has field 1 alone.
        QVERIFY(FixtureProject::exec(older.db(), "CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, "
                                                 "f1 TEXT, f2 TEXT)"));
        QVERIFY(FixtureProject::exec(older.db(), "INSERT INTO t1 (f0, f1, f2) VALUES (1, 'Ann', 'dropped')"));
    }
    const QString archive = home("older.vpr");
    QVERIFY(writeFile(archive, zipArchive({{"Veko5_0.vst", olderXml}, {"Veko5_0.vdb", fileContents(olderDb)}})));
    std::unique_ptr<VSQLiteConnection> imported;
    // Does the part of loading a project that matters here: opens the imported database and tells
    // the host the name of its connection. Set before the import, as the host calls it during that
    // import.
    host->onLoadProject = [&](const QString &name) {
        imported = std::make_unique<VSQLiteConnection>(programPath("Project/" + name + "/Veko6_0.vdb"));
        host->connectionName = imported->db().connectionName();
    };
    makePane();
    importAs(archive, QStringLiteral("Older"));
    QCOMPARE(host->loadedProjects, QStringList({"Older"}));
    QVERIFY(imported && imported->isOpen());
    QCOMPARE(FixtureProject::columnNames(imported->db(), "t1"), QStringList({"f0", "f1"}));
    // The row itself survives the pruning; just the value of the dropped column is gone.
    QCOMPARE(FixtureProject::rows(imported->db(), "SELECT * FROM t1"), QStringList({"1|Ann"}));
}

void tst_sdiBasesImport::olderResources()
{
    const QByteArray json = currentStructure("6.0");
    // Holds the older ".resource" folder beside the current "_resource", with logo.png in both to
    // show which one wins.
    const QString both = home("both.vbase");
    QVERIFY(writeFile(both, ownArchive({{"Veko6_0.vst", json}, {".resource\\logo.png", "older"},
                                        {".resource\\new.jpg", "jpg"}, {".resource\\notes.txt", "text"},
                                        {"_resource\\logo.png", "current"}})));
    const QString alone = home("alone.vbase");
    // Here the older folder is the only one, and its single file is not even a picture.
    QVERIFY(writeFile(alone, ownArchive({{"Veko6_0.vst", json}, {".resource\\notes.txt", "text"}})));
    makePane();
    importAs(both, "Both");
    importAs(alone, "Alone");
    // With both folders present the current logo.png is kept, new.jpg is added and notes.txt is
    // left out. With the older folder alone, below, its content is taken over as it is, text file
    // included.
    QCOMPARE(withoutKeys(readTree(programPath("Project/Both")), {"Veko6_0.vst"}),
             FolderTree({{"_resource/logo.png", "current"}, {"_resource/new.jpg", "jpg"}}));
    QCOMPARE(withoutKeys(readTree(programPath("Project/Alone")), {"Veko6_0.vst"}),
             FolderTree({{"_resource/notes.txt", "text"}}));
    QVERIFY(host->messages.isEmpty());
}

void tst_sdiBasesImport::filesArchive_data()
{
    QTest::addColumn<QByteArray>("files"); // null: no files archive
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("tree");
    // A null array, unlike a merely empty one, tells the test to write no files archive.
    QTest::newRow("none") << QByteArray() << QStringList() << QStringList({"Veko6_0.vst"});
    // The header (7), the info block (8) and the name block (13) take 28 bytes, so the cut at 30
    // falls inside the length of the data.
    QTest::newRow("damaged") << ownArchive({{"1\\1\\a.txt", "a"}}).left(30)
                             << QStringList({"Error while unpacking file archive"}) << QStringList({"Veko6_0.vst"});
    QTest::newRow("good") << ownArchive({{"1\\1\\a.txt", "a"}}) << QStringList()
                          << QStringList({"Veko6_0.vst", "_files/1/1/a.txt"});
}

void tst_sdiBasesImport::filesArchive()
{
    QFETCH(QByteArray, files);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, tree);
    const QString archive = home("p.vbase");
    QVERIFY(writeFile(archive, ownArchive({{"Veko6_0.vst", currentStructure("6.0")}})));
    // The files archive is not passed to the import; it is found by its name beside the project
    // archive.
    if (!files.isNull())
        QVERIFY(writeFile(home("p.vfiles"), files));
    makePane();
    importAs(archive, "P");
    QCOMPARE(host->messages, messages);
    QCOMPARE(readTree(programPath("Project/P")).keys(), tree);
    // In the damaged row the folder exists although no file came out of it. The message is the
    // only other trace, and the project is loaded all the same.
    QCOMPARE(QFileInfo::exists(programPath("Project/P/_files")), !files.isNull());
    QCOMPARE(host->loadedProjects, QStringList({"P"}));
}

// An empty file, names a project folder's leftovers have and a colon inside
// a name: the records keep them, so they come back byte for byte. The
// project folder's own leftovers still stay out.
void tst_sdiBasesImport::everyAttachedFileTravels()
{
    {
        FixtureProject project(QStringLiteral("Shop"));
        QVERIFY(project.writeStructure());
        QVERIFY(project.createTables());
        project.closeDatabase();
    }
    const QString source = programPath("Project/Shop");
    const QByteArray minutes = "minutes of the meeting";
    // The same kinds of name are dropped elsewhere in a project folder but count as data here. The
    // colon needs a file system that accepts it in a file name, which Windows does not.
    const FolderTree attached {{"1/1/att1.txt", "attached"}, {"1/1/empty.txt", ""},
                               {"1/1/notes.tmp", "notes"}, {"1/1/~$lock.txt", "lock"},
                               {"1/1/meeting 10:30.txt", minutes}};
    QVERIFY(writeTree(source + "/_files", attached));
    // The counterparts at the top of the project folder, which the export has to leave out.
    QVERIFY(writeTree(source, {{"empty.txt", ""}, {"left.tmp", "x"}, {"~$doc.ott", "x"}}));
    makePane();
    const QString archive = home("Shop.vbase");
    exportShop(archive, true);
    QCOMPARE(host->messageKinds, QList<int>{2});
    // Removes the export's notice, so that the list after the import shows only what the import
    // said.
    host->messages.clear();

    importAs(archive, "Copy");
    QCOMPARE(host->messages, QStringList());
    QCOMPARE(readTree(programPath("Project/Copy/_files")), attached);
    const QByteArray copied = fileContents(programPath("Project/Copy/_files/1/1/meeting 10:30.txt"));
    QCOMPARE(QCryptographicHash::hash(copied, QCryptographicHash::Md5),
             QCryptographicHash::hash(minutes, QCryptographicHash::Md5));
    // Lists the top of the copy, hidden files included: the database and the structure are all
    // that may be there, and none of the leftovers.
    const QStringList own = QDir(programPath("Project/Copy")).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(own, QStringList({"Veko6_0.vdb", "Veko6_0.vst"}));
}

// The second export, without files, replaces the first archive: the files
// archive the first left beside it goes, and the import brings none back.
void tst_sdiBasesImport::exportWithoutFilesOverOneWithFiles()
{
    {
        FixtureProject project(QStringLiteral("Shop"));
        QVERIFY(project.writeStructure());
        QVERIFY(project.createTables());
        project.closeDatabase();
    }
    QVERIFY(writeTree(programPath("Project/Shop"), {{"_files/1/1/deal.txt", "attached"}}));
    makePane();
    const QString archive = home("Shop.vbase");
    exportShop(archive, true);
    // Makes sure that the first export really left a files archive, as its absence later would
    // prove nothing otherwise.
    QVERIFY(QFileInfo::exists(home("Shop.vfiles")));
    host->messages.clear();

    // Same target, so the box about replacing appears and its answer has to be queued.
    exportShop(archive, false, true);
    QCOMPARE(host->messages, QStringList());
    // An old files archive left here would be picked up by the next import, which goes by the name
    // alone, and bring back files this export was told to leave out.
    QVERIFY(!QFileInfo::exists(home("Shop.vfiles")));

    importAs(archive, "Copy");
    QCOMPARE(host->messages, QStringList());
    QVERIFY(!QFileInfo::exists(programPath("Project/Copy/_files")));
    QCOMPARE(host->loadedProjects, QStringList({"Copy"}));
}

QTEST_MAIN(tst_sdiBasesImport)
#include "tst_sdibasesimport.moc"
