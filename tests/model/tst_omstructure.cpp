/*
 * Tests how omStructure saves, reads and owns a project definition, which is kept as compressed
 * JSON. The tests fill a structure, write it, then read the file or its JSON back and compare, or
 * feed damaged, oversized, outdated and remote texts and check that a refusal leaves neither
 * half-read lists nor an overwritten file. Before each test and data row, init() supplies a fresh
 * home folder and logger, which the tests share through two members. The program also acts as its
 * own child process: started with a special argument it saves in a loop until killed, so that
 * interrupted saves can be checked.
 */
#include "archive/vekozip.h"
#include "core/logger.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/ompaintfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "model/operations/omoperation.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/killedchild.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/file.h>

// Positions matter as well as values: fillStructure() numbers the fields 1 to 20 in this order and
// casts by index, so index 1 must stay type 2 and index 7 must stay type 10. Add new types at the
// end.
static const QList<int> allFieldTypes = {1, 2, 3, 4, 5, 8, 9, 10, 20, 21,
                                         22, 23, 24, 25, 26, 27, 28, 29, 30, 31};

// One operation of every type, each with keys away from the defaults.
static const char *operationList = R"([
    {"id":1,"t":1,"n":"Set","a":1,"tabs":"1,2","ofid":3,"et":3,"sfid":2,"val":"[~today]",
     "cond":"[A]=1","m_ok":"ok","m_fail":"no"},
    {"id":2,"t":2,"n":"Run","pr":"R.","tabs":"","ofid":3,"et":6,"sfid":4,"mid":1},
    {"id":3,"t":3,"n":"Doc","a":1,"tabs":"2","ofid":3,"tmpl":"Act.dotx","p":1},
    {"id":4,"t":4,"n":"Case","a":1,"tabs":"","ofid":3,"et":1,"lang":129,"case":4,"sfid":1,
     "rfid":2,"notif":2,"tk":"secret-token"},
    {"id":5,"t":5,"n":"Inn","a":1,"tabs":"","ofid":3,"et":2,"sfid":1,"notif":1,
     "apik":"secret-api","seck":"secret-key","r_sn":2,"r_ogrn":4,"r_pos":5},
    {"id":6,"t":6,"n":"Prev","a":1,"tabs":"","ofid":3,"et":4,"sfid":1,"rfid":2,"dep":5},
    {"id":7,"t":10,"n":"Url","a":1,"tabs":"","ofid":3,"et":1,"sfid":1,"rfid":2,"enc":"IBM866"}])";

// An unreadable or malformed file ends up as an empty object here, because fromJson() then returns
// a null document. A comparison with real content therefore fails by itself.
static QJsonObject documentOf(const QString &path)
{
    return QJsonDocument::fromJson(vekoZip::readCompressedFile(path)).object();
}

// QVERIFY needs a function that returns void and leaves just that function, so a failure here is
// recorded but the calling test runs on. The bytes reach the disk when the QFile is destroyed on
// return, before the caller reads the path.
static void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Qt Test runs the private slots in the order of declaration, while init and the names ending in
// _data have special roles. fillStructure() is a plain private method, so it is not taken for a
// test.
class tst_omStructure : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTrip();
    void keysNeverLogged();
    void skipsBadObjectEntries();
    void damaged_data();
    void damaged();
    void emptyDefinitionStopsSave();
    void unwritablePath();
    void fileText_data();
    void fileText();
    void writeStopsPastTheBound();
    void staleSaveTemporariesRemoved();
    void killedSaves();
    void fixtureRoundTrip();
    void readDocument_data();
    void readDocument();
    void versionTexts();
    void remote();
    void remoteText_data();
    void remoteText();
    void paintConditions();
    void objectZero();
    void orderOutOfStep_data();
    void orderOutOfStep();
    void staleOrderStillSaves();
    void ownership();

private:
    void fillStructure(omStructure &structure);
    QScopedPointer<TempHome> home;
    // Declared after home and thus destroyed before it, which matches the order used in init().
    QScopedPointer<logger> log;
};

void tst_omStructure::init()
{
    // The logger goes first, while the folder it was created for still exists. The new one is made
    // last for the same reason: the tests look for vlog.txt in the current home folder.
    log.reset();
    home.reset(); // the old folder restores VEKO_HOME before the new one sets it
    home.reset(new TempHome);
    log.reset(new logger);
}

// Builds the reference project: object 4 with one field of each type, object 9 without fields, and
// seven operations. The structure takes over what is added here and frees it later. A failed check
// leaves this helper alone, so a caller that depends on the operations should check their number,
// as roundTrip() does.
void tst_omStructure::fillStructure(omStructure &structure)
{
    auto *object = new omObject(4, QStringLiteral("Orders"), 40);
    object->prefix = QStringLiteral("S.");
    object->menuGroup = QStringLiteral("Sales");
    object->tabTitles = QStringLiteral("Main,Extra");
    object->inMenu = false;
    object->sortField = 2;
    object->sortField2 = 3;
    object->sortAscending2 = false;
    int id = 1;
    for (int type : allFieldTypes) {
        // Tab and prefix are set on each field so that these shared properties differ from an
        // untouched field and a loss on saving would show.
        omField *f = omField::create(type, id, QStringLiteral("Field %1").arg(id));
        f->tab = 2;
        f->prefix = QStringLiteral("p");
        ++id;
        object->fields.append(f);
    }
    static_cast<omNumberField *>(object->fields.at(1))->initialNumber = 2.5;
    auto *link = static_cast<omObjLinkField *>(object->fields.at(7));
    link->linkedObjectId = 9;
    link->inLink = true;
    // Two initial records, each a map from field id to text. The second is empty on purpose: it
    // must come back as an empty record instead of being dropped.
    object->initialRecords = {{{1, QStringLiteral("first")}, {2, QStringLiteral("3")}}, {}};
    structure.objects.append(object);
    structure.objects.append(new omObject(9, QStringLiteral("Clients"), 1));
    // The order has to name each object and form exactly once and leave out object 0, or the save
    // is refused; orderOutOfStep() covers that rule.
    structure.objSeq = {4, 9};

    // Operations are made by the reader itself from a document that has nothing but "MM", which
    // readStructure() accepts.
    QJsonObject document{{"MM", QJsonObject{{"ML", QJsonDocument::fromJson(operationList).array()}}}};
    omStructure operations;
    QVERIFY(operations.readStructure(document));
    structure.macros = operations.macros;
    structure.macroSeq = operations.macroSeq;
    structure.nextMacroId = operations.nextMacroId;
    structure.nextObjId = 10;
    // Both structures now point to the same operations. Emptying this list leaves the given
    // structure as the one owner; without it the local structure would free them at the end of
    // this method.
    operations.macros.clear();
}

void tst_omStructure::roundTrip()
{
    omStructure written;
    fillStructure(written);
    QCOMPARE(written.macros.size(), 7);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY2(written.writeFile(path), qPrintable(written.lastError));
    const QJsonObject first = documentOf(path);
    // Two objects went in and three come out, since saving puts object 0 in front. That also moves
    // Orders to index 1, both in the structure read back and in the one just written.
    QCOMPARE(first.value("OO").toObject().value("OL").toArray().size(), 3); // object 0 added

    omStructure read;
    QVERIFY2(read.readFile(path), qPrintable(read.lastError));
    QCOMPARE(read.objects.size(), 3);
    const omObject *orders = read.objects.at(1);
    QCOMPARE(orders->fields.size(), allFieldTypes.size());
    for (int i = 0; i < allFieldTypes.size(); ++i)
        QCOMPARE(orders->fields.at(i)->type, allFieldTypes.at(i));
    QCOMPARE(orders->fullName(), QStringLiteral("S.Orders"));
    QCOMPARE(orders->tableName(), QStringLiteral("t4"));
    QCOMPARE(orders->initialRecords, written.objects.at(1)->initialRecords);
    QList<int> types;
    for (const omOperation *op : read.macros)
        types.append(op->type);
    QCOMPARE(types, QList<int>({1, 2, 3, 4, 5, 6, 10}));

    // Written again, the document is the same.
    const QString again = home->filePath(QStringLiteral("again.vst"));
    QVERIFY(read.writeFile(again));
    // Reading and writing again must be a fixed point: a value that the reader drops or changes
    // would make the second document differ from the first.
    QCOMPARE(documentOf(again), first);
    const QJsonArray ops = first.value("MM").toObject().value("ML").toArray();
    // The operation list spells out the keys the writer produces, so equality shows that none is
    // lost and none is added. The order of keys inside an entry plays no part in comparing
    // QJsonObjects.
    QCOMPARE(ops, QJsonDocument::fromJson(operationList).array());
}

// The keys of the web services stay in the file but never reach the log, also
// with debug logging on and entries that the reader reports.
void tst_omStructure::keysNeverLogged()
{
    FakeHost host;
    // Logging is switched on before the first save, so the save itself is among the lines searched
    // below.
    host.logOn = true;
    omStructure written;
    fillStructure(written);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY2(written.writeFile(path), qPrintable(written.lastError));
    // Proves that the key is in the file; without this the search of the log could pass because
    // the key was lost on the way.
    QVERIFY(vekoZip::readCompressedFile(path).contains("secret-api"));

    // The same object once more and once without its id: both are skipped, with lines.
    QJsonObject document = documentOf(path);
    QJsonObject objects = document.value("OO").toObject();
    QJsonArray list = objects.value("OL").toArray();
    QJsonObject nameless = list.at(1).toObject();
    nameless.remove("id");
    // The list holds object 0, Orders and Clients at 0 to 2, so the repeated entry lands at index
    // 3 and the one without id at 4. The log lines below are expected to give these zero-based
    // positions.
    list.append(list.at(1));
    list.append(nameless);
    objects.insert("OL", list);
    document.insert("OO", objects);
    const QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Compact);
    QVERIFY(vekoZip::writeCompressedFile(path, QString::fromUtf8(json)));
    omStructure read;
    QVERIFY2(read.readFile(path), qPrintable(read.lastError));
    QCOMPARE(read.objects.size(), 3);
    QCOMPARE(read.macros.size(), 7);

    QFile vlog(home->filePath(QStringLiteral("vlog.txt")));
    QVERIFY(vlog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(vlog.readAll());
    // One line is expected because writeFile() ran once; the changed document went through vekoZip
    // directly, which adds no such line.
    QCOMPARE(text.count("SAVE structure"), 1);
    QVERIFY2(text.contains(QStringLiteral("entry 3 \"Orders\" repeats id 4")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("entry 4 \"Orders\" has no id")));
    // All three keys in operationList begin with "secret", so one search covers them.
    QVERIFY2(!text.contains("secret"), qPrintable(text));
}

void tst_omStructure::skipsBadObjectEntries()
{
    const QJsonObject document = QJsonDocument::fromJson(R"({"OO":{"OL":[
        {"id":3,"n":"Goods"},
        {"n":"Nameless"},
        {"id":3,"n":"Twin"},
        {"id":5,"n":"Stock"}]},
        "MM":{"ML":[{"n":"no type"},{"t":7,"id":2},{"t":2,"id":3,"a":1}]}})").object();
    // readStructure() is called directly, without the version check of readDocument(), so the test
    // document needs no "ver".
    omStructure structure;
    QVERIFY(structure.readStructure(document));
    // The first entry with an id wins: Goods keeps id 3, Twin is dropped, and the entry without an
    // id is skipped, which moves Stock to index 1. Of the operations, the one without a type and
    // the one with type 7 are dropped.
    QCOMPARE(structure.objects.size(), 2);
    QCOMPARE(structure.objects.at(0)->name, QStringLiteral("Goods"));
    QCOMPARE(structure.objects.at(1)->id, 5);
    QCOMPARE(structure.macros.size(), 1);
    QCOMPARE(structure.macros.at(0)->id, 3);

    QFile vlog(home->filePath(QStringLiteral("vlog.txt")));
    QVERIFY(vlog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(vlog.readAll());
    QVERIFY(text.contains("Nameless") && text.contains("no id"));
    QVERIFY(text.contains("Twin") && text.contains("repeats id 3"));
    // An accepted entry leaves no line, so the log names just the entries that were skipped.
    QVERIFY(!text.contains("Goods"));
}

void tst_omStructure::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = qCompress(R"({"OO":{"OL":[{"id":1,"n":"A"}]}})", 9);
    // A zlib stream ends with a four-byte checksum, so this cut removes exactly that: the data is
    // complete but can no longer be verified, and must still be refused.
    QTest::newRow("truncated") << good.left(good.size() - 4);
    QTest::newRow("not compressed") << QByteArray(R"({"OO":{"OL":[]}})");
    // Two different kinds of empty: a file with no bytes, and below it a compressed text of length
    // zero. Neither may pass for a project without objects.
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("empty text") << qCompress(QByteArray(), 9);
    QTest::newRow("cut json") << qCompress(R"({"OO":{"OL":[{"id":1)", 9);
    QTest::newRow("array") << qCompress("[1,2]", 9);
    QTest::newRow("OO not object") << qCompress(R"({"OO":5})", 9);
    QTest::newRow("OL not array") << qCompress(R"({"OO":{"OL":{}}})", 9);
    QTest::newRow("ML not array") << qCompress(R"({"MM":{"ML":"x"}})", 9);
    QTest::newRow("VF not array") << qCompress(R"({"VF":{"t":1}})", 9);
    QTest::newRow("CC not array") << qCompress(R"({"CC":"A"})", 9);
}

// A damaged file is a failure, never an empty structure that a save would
// write back; nothing half read is left in the lists.
void tst_omStructure::damaged()
{
    QFETCH(QByteArray, bytes);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    writeRaw(path, bytes);
    omStructure structure;
    // An object loaded earlier must be gone after the failed read; otherwise the old project would
    // seem to belong to the damaged file.
    structure.objects.append(new omObject(8, QStringLiteral("Loaded"), 1));
    QVERIFY(!structure.readFile(path));
    QVERIFY(!structure.lastError.isEmpty());
    QVERIFY(structure.objects.isEmpty());

    // A path with no file is a failure too, not a new empty project.
    QVERIFY(!structure.readFile(home->filePath(QStringLiteral("missing.vst"))));
}

void tst_omStructure::emptyDefinitionStopsSave()
{
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(vekoZip::writeCompressedFile(path, QStringLiteral(R"({"kept":1})")));

    omStructure structure;
    structure.objects.append(new omObject(1, QStringLiteral("A"), 1));
    structure.objSeq = {1};
    // The base class operation has nothing to write. Leaving it out silently would lose it from
    // the file, so the whole save stops and both the document passed in and the file on disk keep
    // their content.
    structure.macros.append(new omOperation(1, QStringLiteral("base writes nothing")));
    QJsonObject document{{"ver", "6.0"}};
    QVERIFY(!structure.writeStructure(document));
    QCOMPARE(document, QJsonObject({{"ver", "6.0"}}));
    QVERIFY(!structure.writeFile(path));
    QVERIFY(!structure.lastError.isEmpty());
    QCOMPARE(documentOf(path), QJsonObject({{"kept", 1}}));

    // A field that writes nothing would vanish from the file: also a failure.
    structure.retire(structure.macros.takeFirst());
    QVERIFY(structure.writeStructure(document));
    // The successful write has filled the document, so it is set back to a known content before
    // the next failure is checked against it.
    document = QJsonObject{{"ver", "6.0"}};
    // Index 1 is object A, because the write before this put object 0 at the front.
    structure.objects.at(1)->fields.append(new omField(1, QStringLiteral("base")));
    QVERIFY(!structure.writeStructure(document));
    QCOMPARE(document, QJsonObject({{"ver", "6.0"}}));

    // So is a form that writes nothing.
    structure.retire(structure.objects.at(1)->fields.takeLast());
    structure.forms.append(new omForm(5, QStringLiteral("base"), 1));
    // The form's id is added to the order as well; otherwise the save would fail for the order and
    // prove nothing about a form that writes nothing.
    structure.objSeq.append(5);
    QVERIFY(!structure.writeStructure(document));
    QCOMPARE(document, QJsonObject({{"ver", "6.0"}}));
}

void tst_omStructure::unwritablePath()
{
    omStructure structure;
    structure.objects.append(new omObject(1, QStringLiteral("A"), 1));
    structure.objSeq = {1};
    // The folder in the path does not exist and writeFile() does not create it, so the save fails
    // with a message.
    QVERIFY(!structure.writeFile(home->filePath(QStringLiteral("no/folder/Veko6_0.vst"))));
    QVERIFY(!structure.lastError.isEmpty());
}

// What a killed save leaves beside the structure file goes when it is read
// next; other files, and a temporary that a running save holds, stay.
// A structure file holds at most maxFileText bytes of text, however small
// it compresses: read up to the bound, refused past it with a message.
void tst_omStructure::fileText_data()
{
    // The column type has to match the type of maxFileText exactly, as QTestData compares types
    // when a row is filled and does not convert.
    QTest::addColumn<qint64>("size");
    QTest::addColumn<bool>("read");
    QTest::newRow("at the bound") << omStructure::maxFileText << true;
    QTest::newRow("one byte past") << omStructure::maxFileText + 1 << false;
}

void tst_omStructure::fileText()
{
    QFETCH(qint64, size);
    QFETCH(bool, read);
    const QByteArray head = R"({"OO":{"nid":2,"seq":"1","OL":[{"id":1,"n":"A"}]},"prem":")";
    const QByteArray tail = R"(","ver":"6.0"})";
    // The remark is padded so that the whole text has exactly the wanted size: the padding is size
    // less head and tail. The two rows thus differ by one byte on either side of the bound.
    const QByteArray text = head + QByteArray(int(size) - head.size() - tail.size(), 'x') + tail;
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    // Written through vekoZip because writeFile() would itself refuse the larger text.
    QVERIFY(vekoZip::writeCompressedBytes(path, text));
    // A long run of one character shrinks to a small file, so a limit on the size on disk would
    // not notice it. The bound has to be applied to the unpacked text.
    QVERIFY(QFileInfo(path).size() < 64 * 1024);
    omStructure structure;
    QCOMPARE(structure.readFile(path), read);
    if (read) {
        QCOMPARE(structure.objects.size(), 1);
        QCOMPARE(structure.remark.size(), text.size() - head.size() - tail.size());
    } else {
        QCOMPARE(structure.lastError, vekoZip::pastLimitMessage(omStructure::maxFileText));
        QVERIFY(structure.lastError.contains(QLatin1String("16 MB")));
        QVERIFY(structure.objects.isEmpty());
    }
}

// A structure whose text would pass the bound is not written: the file there
// stays, and the message says why.
void tst_omStructure::writeStopsPastTheBound()
{
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(vekoZip::writeCompressedFile(path, QStringLiteral(R"({"kept":1})")));
    omStructure structure;
    structure.objects.append(new omObject(1, QStringLiteral("A"), 1));
    structure.objSeq = {1};
    // The remark alone reaches the bound, and the JSON around it takes the text past it.
    structure.remark = QString(int(omStructure::maxFileText), QLatin1Char('x'));
    QVERIFY(!structure.writeFile(path));
    QCOMPARE(structure.lastError, vekoZip::pastLimitMessage(omStructure::maxFileText));
    QCOMPARE(documentOf(path), QJsonObject({{"kept", 1}}));
    // The same structure is used again with a short remark: a refused save leaves it intact and
    // able to be written.
    structure.remark.truncate(1000);
    QVERIFY2(structure.writeFile(path), qPrintable(structure.lastError));
    QCOMPARE(documentOf(path).value("prem").toString(), structure.remark);
}

void tst_omStructure::staleSaveTemporariesRemoved()
{
    omStructure structure;
    fillStructure(structure);
    QDir folder(home->filePath(QStringLiteral("Project/Shop")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(structure.writeFile(path));
    // A leftover is known by its name: the structure file's name, a dot and exactly six letters.
    // The names to keep each miss that by a little: three letters, digits among the six, seven
    // letters, or another file in front.
    const QStringList left = {"Veko6_0.vst.aBcDeF", "Veko6_0.vst.QxWzYk"};
    const QStringList kept = {"Veko6_0.vst.bak", "Veko6_0.vst.abc123", "Veko6_0.vst.abcdefg",
                              "Other.vst.aBcDeF", "Veko6_0.vst", "held.txt"};
    // The first four names get filler content. The last two are left out since "Veko6_0.vst" is
    // the real structure, which must stay readable, and "held.txt" gets its own text below.
    for (const QString &name : left + kept.mid(0, 4))
        writeRaw(folder.filePath(name), "partial");
    writeRaw(folder.filePath("held.txt"), "someone's");
    const QString held = folder.filePath(QStringLiteral("Veko6_0.vst.HeLdXx"));
    writeRaw(held, "being written");
    QFile holder(held);
    // An flock lock belongs to the open file, not to the process, so a second open of the same
    // file meets the lock even within this process. holder has to stay open until the read is
    // over, as closing it releases the lock.
    QVERIFY(holder.open(QIODevice::ReadOnly) && ::flock(holder.handle(), LOCK_EX) == 0);
    // A link whose name fits the pattern. Both the link and the file it points to must survive, so
    // the cleanup may not go by the name alone.
    QVERIFY(QFile::link(folder.filePath("held.txt"), folder.filePath("Veko6_0.vst.LiNkEd")));

    omStructure read;
    QVERIFY2(read.readFile(path), qPrintable(read.lastError));
    QCOMPARE(read.objects.size(), 3);
    // QDir::System also lists links whose target is gone, so the link would still show up if its
    // target had been removed, and the check of held.txt would catch the loss.
    const QStringList after = folder.entryList(QDir::Files | QDir::System | QDir::Hidden);
    for (const QString &name : left)
        QVERIFY2(!after.contains(name), qPrintable(name));
    for (const QString &name : kept)
        QVERIFY2(after.contains(name), qPrintable(name));
    QVERIFY(after.contains("Veko6_0.vst.HeLdXx") && after.contains("Veko6_0.vst.LiNkEd"));
}

// Saves killed at random moments always leave a whole structure file, and the
// next read leaves nothing else beside it.
void tst_omStructure::killedSaves()
{
    omStructure structure;
    fillStructure(structure);
    // Thirty more objects of twenty fields make a save take longer, which gives a kill a better
    // chance to land in the middle of one. Field 20 wraps round to index 0, so each object has all
    // twenty types.
    for (int id = 100; id < 130; ++id) {
        auto *object = new omObject(id, QStringLiteral("Object %1").arg(id), id);
        for (int field = 1; field <= 20; ++field)
            object->fields.append(omField::create(allFieldTypes.at(field % allFieldTypes.size()), field,
                                                  QStringLiteral("Field %1 of %2").arg(field).arg(id)));
        structure.objects.append(object);
        structure.objSeq.append(id);
    }
    QDir folder(home->filePath(QStringLiteral("Project/Shop")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(structure.writeFile(path));
    const int objects = structure.objects.size();

    // A fixed seed repeats the same series of delays in each run, though where in a save a kill
    // lands still depends on the machine.
    QRandomGenerator random(150);
    int temporariesLeft = 0;
    for (int round = 0; round < 150; ++round) {
        const killedChild child = killedChild::run({"--save-structures", path}, random.bounded(20000));
        // The child has to be ready and not finished: had it ended by itself, a read or a save
        // would have failed in it and this round would not have tested a kill.
        QVERIFY2(child.ready && !child.finished, qPrintable(child.errors));
        const QStringList before = folder.entryList(QDir::Files | QDir::System | QDir::Hidden);
        // The structure file is one of the entries; what remains in the folder are temporaries of
        // the killed save. They are counted before the read, which removes them.
        temporariesLeft += before.size() - 1;

        omStructure read;
        QVERIFY2(read.readFile(path), qPrintable(read.lastError));
        QCOMPARE(read.objects.size(), objects);
        // The read has to clear up in this same round, so leftovers cannot pile up over the
        // rounds.
        QCOMPARE(folder.entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"Veko6_0.vst"});
    }
    // Reported and not checked, because the number depends on timing.
    qInfo("of 150 killed saves, %d left a temporary", temporariesLeft);
}

// Gives ids in the comma-separated form that "seq" has in the document. An empty list becomes an
// empty text, which matches the empty columns of readDocument_data().
static QString idsOf(const QList<int> &ids)
{
    QStringList parts;
    for (int id : ids)
        parts << QString::number(id);
    return parts.join(',');
}

// A structure made by the fixture with every form kind, every operation type
// and constants given out of name order saves and opens again unchanged.
void tst_omStructure::fixtureRoundTrip()
{
    FixtureProject project;
    omObject *clients = project.addObject(3, QStringLiteral("Clients"));
    project.addField(clients, 1, 1, QStringLiteral("Name"));
    project.addField(clients, 2, 2, QStringLiteral("Sum"));
    omObject *orders = project.addObject(5, QStringLiteral("Orders"));
    project.addLink(orders, 1, 3, QStringLiteral("Client"));
    for (int kind = 1; kind <= 6; ++kind) {
        // Ids run from 11 to 16, so together with objects 3 and 5 the next free id is 17, as
        // checked further down. The operations get 20 to 26 in the same way, which makes 27 their
        // next id.
        omForm *form = project.addForm(kind, 10 + kind, QStringLiteral("Form %1").arg(kind), 3);
        QVERIFY(form);
        form->prefix = QStringLiteral("P.");
        form->group = QStringLiteral("Group");
        // Odd kinds are in the menu and even ones are not, so both values are written.
        form->inMenu = kind % 2;
    }
    static_cast<omFormLink *>(project.structure.forms.at(0))->view = 2;
    static_cast<omFormRes *>(project.structure.forms.at(1))->resultIdCounter = 5; // 1 reads as unset
    const QList<int> types{1, 2, 3, 4, 5, 6, 10};
    for (int i = 0; i < types.size(); ++i)
        QVERIFY(project.addOperation(types.at(i), 20 + i, QStringLiteral("Op %1").arg(i)));
    project.structure.constants.insert(QStringLiteral("Zeta"), QStringLiteral("z"));
    project.structure.constants.insert(QStringLiteral("Alpha"), QStringLiteral("a"));
    project.structure.constants.insert(QStringLiteral("Mid"), QStringLiteral("m"));
    project.structure.projectName = QStringLiteral("Shop");
    project.structure.remark = QStringLiteral("Remark");
    QVERIFY2(project.writeStructure(), qPrintable(project.structure.lastError));

    const QString path = QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"));
    const QByteArray text = vekoZip::readCompressedFile(path);
    // Key order is fixed because QJsonObject sorts its keys, capitals before small letters: CC,
    // MM, OO, VF, pname, prem, ver. The constants went in as Zeta, Alpha, Mid and must be written
    // sorted by name.
    QVERIFY2(text.startsWith(R"({"CC":[{"n":"Alpha","v":"a"},{"n":"Mid","v":"m"},{"n":"Zeta","v":"z"}],"MM":{"ML":[)"),
             text.left(120).constData());
    QVERIFY(text.contains(R"("nid":27,"seq":"20,21,22,23,24,25,26"},"OO":{"OL":[)"));
    QVERIFY(text.contains(R"("nid":17,"seq":"3,5,11,12,13,14,15,16"},"VF":[)"));
    QVERIFY(text.endsWith(R"(],"pname":"Shop","prem":"Remark","ver":"6.0"})"));
    // Whole numbers are written without a fraction and the text is compact. The version does not
    // trip the search, since its "6.0" is followed by a quote and not by a comma or brace.
    QVERIFY(!text.contains(".0,") && !text.contains(".0}") && !text.contains('\n'));

    omStructure read;
    QVERIFY2(read.readFile(path), qPrintable(read.lastError));
    QCOMPARE(read.projectName, QStringLiteral("Shop"));
    QCOMPARE(read.remark, QStringLiteral("Remark"));
    QCOMPARE(read.version, QStringLiteral("6.0"));
    QCOMPARE(read.constants, project.structure.constants);
    QList<int> objectIds;
    for (const omObject *object : read.objects)
        objectIds << object->id;
    // Object 0 was not added by the fixture; the save made it and put it first.
    QCOMPARE(objectIds, QList<int>({0, 3, 5}));
    QList<int> kinds;
    for (const omForm *form : read.forms)
        kinds << form->type;
    QCOMPARE(kinds, QList<int>({1, 2, 3, 4, 5, 6}));
    QCOMPARE(read.forms.at(2)->prefix, QStringLiteral("P."));
    QCOMPARE(static_cast<omFormLink *>(read.forms.at(0))->view, 2);
    QList<int> macroTypes;
    for (const omOperation *macro : read.macros)
        macroTypes << macro->type;
    QCOMPARE(macroTypes, types);
    QCOMPARE(read.objSeq, project.structure.objSeq);
    QCOMPARE(read.macroSeq, project.structure.macroSeq);
    QCOMPARE(read.nextObjId, 17);
    QCOMPARE(read.nextMacroId, 27);

    const QString again = home->filePath(QStringLiteral("again.vst"));
    QVERIFY(read.writeFile(again));
    // Compared as text and not as JSON, so even the spelling of numbers and the order of entries
    // must be the same.
    QCOMPARE(vekoZip::readCompressedFile(again), text);
}

void tst_omStructure::readDocument_data()
{
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("objSeq");
    QTest::addColumn<QString>("macroSeq");
    QTest::addColumn<int>("nextObjId");
    QTest::addColumn<int>("nextMacroId");
    QTest::addColumn<QString>("counts"); // objects/forms/operations

    using S = omStructure::ReadStatus;
    const int ok = int(S::Ok);
    const int failed = int(S::Failed);
    // Where the status is not Ok, the row expects empty lists and both counters back at 1. A
    // document without "OO" counts as broken even though its version is missing too.
    QTest::newRow("empty document") << "{}" << int(S::Broken) << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("OO of the wrong kind") << R"({"ver":"6.0","OO":[]})" << int(S::Broken) << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("later version") << R"({"ver":"7.0","OO":{"nid":2,"seq":"1","OL":[{"id":1}]}})"
                                   << int(S::LaterVersion) << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("older version") << R"({"ver":"5.0","OO":{"nid":2,"seq":"1","OL":[{"id":1}]}})"
                                   << int(S::OlderVersion) << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("empty version") << R"({"ver":"","OO":{}})" << int(S::OlderVersion) << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("no version") << R"({"OO":{"nid":1,"seq":""}})" << int(S::OlderVersion) << "" << "" << 1 << 1 << "0/0/0";
    // A null "ver" is accepted, while a missing or empty one means an older project. For "nid" and
    // "seq" it is the other way round: null fails the read, but a missing "nid" is worked out from
    // the ids.
    QTest::newRow("null version") << R"({"ver":null,"OO":{"nid":2,"seq":"1","OL":[{"id":1,"n":"A"}]}})"
                                  << ok << "1" << "" << 2 << 1 << "1/0/0";
    QTest::newRow("OO nid null") << R"({"ver":"6.0","OO":{"nid":null,"seq":"1","OL":[{"id":1,"n":"A"}]}})"
                                 << failed << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("OO seq null") << R"({"ver":"6.0","OO":{"nid":2,"seq":null,"OL":[{"id":1,"n":"A"}]}})"
                                 << failed << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("MM nid null") << R"({"ver":"6.0","OO":{"nid":2,"seq":"1","OL":[{"id":1}]},"MM":{"nid":null,"seq":""}})"
                                 << failed << "" << "" << 1 << 1 << "0/0/0";
    QTest::newRow("MM seq null") << R"({"ver":"6.0","OO":{"nid":2,"seq":"1","OL":[{"id":1}]},"MM":{"nid":1,"seq":null,"ML":[{"t":1,"id":1}]}})"
                                 << failed << "" << "" << 1 << 1 << "0/0/0";
    // Completes a document begun in the rows: it supplies the objects, closes "OO" and adds the
    // forms. Object 0 is in the list, yet it must not appear in an expected order nor be needed
    // there.
    const QString objectsAndForms = R"("OL":[{"id":0,"n":"Z"},{"id":4,"n":"B"},{"id":2,"n":"A"}]},
        "VF":[{"t":1,"id":7,"n":"L","oid":2},{"t":4,"id":5,"n":"H"}])";
    // An empty order is rebuilt from the objects in list order without object 0, then the forms:
    // 4,2 and 7,5. Nothing is sorted by id.
    QTest::newRow("empty seq rebuilt") << R"({"ver":"6.0","OO":{"nid":9,"seq":"",)" + objectsAndForms + "}"
                                       << ok << "4,2,7,5" << "" << 9 << 1 << "3/2/0";
    QTest::newRow("seq kept") << R"({"ver":"6.0","OO":{"nid":9,"seq":"5,2,7,4",)" + objectsAndForms + "}"
                              << ok << "5,2,7,4" << "" << 9 << 1 << "3/2/0";
    // Id 8 belongs to no object or form and is dropped; the rest keep their places.
    QTest::newRow("stale id dropped") << R"({"ver":"6.0","OO":{"nid":9,"seq":"5,2,8,7,4",)" + objectsAndForms + "}"
                                      << ok << "5,2,7,4" << "" << 9 << 1 << "3/2/0";
    // The order given, 7,2, comes first. What it lacks follows in list order, objects before
    // forms, so 4 and then 5 are added.
    QTest::newRow("missing ids appended") << R"({"ver":"6.0","OO":{"nid":9,"seq":"7,2",)" + objectsAndForms + "}"
                                          << ok << "7,2,4,5" << "" << 9 << 1 << "3/2/0";
    // Of a repeated id the first place counts: 0,5,2,5,7,4,2 loses the 0, the second 5 and the
    // second 2, which leaves 5,2,7,4.
    QTest::newRow("object 0 and repeats dropped") << R"({"ver":"6.0","OO":{"nid":9,"seq":"0,5,2,5,7,4,2",)"
                                                         + objectsAndForms + "}"
                                                  << ok << "5,2,7,4" << "" << 9 << 1 << "3/2/0";
    QTest::newRow("empty part adds nothing") << R"({"ver":"6.0","OO":{"nid":9,"seq":"4,,2,7,5",)" + objectsAndForms + "}"
                                             << ok << "4,2,7,5" << "" << 9 << 1 << "3/2/0";
    // A counter that is too low would hand out ids already in use, so it is raised past the
    // largest one: 7 gives 8 for objects and forms, 5 gives 6 for operations.
    QTest::newRow("nid below the ids") << R"({"ver":"6.0","OO":{"nid":3,"seq":"",)" + objectsAndForms
                                              + R"(,"MM":{"nid":1,"seq":"5","ML":[{"t":1,"id":5}]}})"
                                       << ok << "4,2,7,5" << "5" << 8 << 6 << "3/2/1";
    QTest::newRow("no nid") << R"({"ver":"6.0","OO":{"seq":"",)" + objectsAndForms
                                   + R"(,"MM":{"seq":"","ML":[{"t":3,"id":2}]}})"
                            << ok << "4,2,7,5" << "2" << 8 << 3 << "3/2/1";
    // This is the largest int. The counter stays at that value, as adding one would overflow.
    QTest::newRow("largest id") << R"({"ver":"6.0","OO":{"nid":5,"seq":"2147483647","OL":[{"id":2147483647,"n":"A"}]}})"
                                << ok << "2147483647" << "" << 2147483647 << 1 << "1/0/0";
    // Just form 6 is kept. The others lack a name, a kind or an id, have the unknown kind 9, or
    // are not an object at all. Objects are less strict: the next row keeps one that has no name.
    QTest::newRow("forms dropped")
        << R"({"ver":"6.0","OO":{"nid":20,"seq":"","OL":[{"id":2,"n":"A"}]},"VF":[
              {"t":1,"id":7,"oid":2},{"id":8,"n":"No kind"},{"t":9,"id":9,"n":"Unknown"},
              {"t":1,"n":"No id"},{"t":2,"id":6,"n":"Result","oid":2},5]})"
        << ok << "2,6" << "" << 20 << 1 << "1/1/0";
    QTest::newRow("no MM") << R"({"ver":"6.0","OO":{"nid":2,"seq":"1","OL":[{"id":1}]}})"
                           << ok << "1" << "" << 2 << 1 << "1/0/0";
    // Operations follow a different rule from objects. Since the order names id 2, which was
    // dropped, it is not repaired to 4,1 but built anew in list order, 1,4. The next row shows
    // that a complete order is kept.
    QTest::newRow("unknown operation dropped, order rebuilt")
        << R"({"ver":"6.0","OO":{"nid":2,"seq":"","OL":[]},"MM":{"nid":9,"seq":"4,2,1",
              "ML":[{"t":1,"id":1},{"t":99,"id":2},{"id":3},{"t":3,"id":4}]}})"
        << ok << "" << "1,4" << 2 << 9 << "0/0/2";
    QTest::newRow("operation order kept")
        << R"({"ver":"6.0","OO":{"nid":2,"seq":"","OL":[]},"MM":{"nid":9,"seq":"4,1","ML":[{"t":1,"id":1},{"t":3,"id":4}]}})"
        << ok << "" << "4,1" << 2 << 9 << "0/0/2";
    QTest::newRow("empty operation order rebuilt")
        << R"({"ver":"6.0","OO":{"nid":2,"seq":"","OL":[]},"MM":{"nid":9,"seq":"","ML":[{"t":1,"id":1},{"t":3,"id":4}]}})"
        << ok << "" << "1,4" << 2 << 9 << "0/0/2";
}

void tst_omStructure::readDocument()
{
    QFETCH(QString, json);
    QFETCH(int, status);
    QFETCH(QString, objSeq);
    QFETCH(QString, macroSeq);
    QFETCH(int, nextObjId);
    QFETCH(int, nextMacroId);
    QFETCH(QString, counts);
    QJsonParseError error;
    const QJsonObject document = QJsonDocument::fromJson(json.toUtf8(), &error).object();
    // A typing error in a row would give an empty document and so look like the Broken status;
    // this reports it as what it is.
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));

    omStructure structure;
    // Earlier content is put in so that each row, failed ones included, also shows that reading
    // clears the structure first.
    structure.objects.append(new omObject(8, QStringLiteral("Loaded before"), 1));
    structure.constants.insert(QStringLiteral("Old"), QStringLiteral("1"));
    // The status is compared as an int, which is how the rows hold it.
    QCOMPARE(int(structure.readDocument(document)), status);
    QCOMPARE(idsOf(structure.objSeq), objSeq);
    QCOMPARE(idsOf(structure.macroSeq), macroSeq);
    QCOMPARE(structure.nextObjId, nextObjId);
    QCOMPARE(structure.nextMacroId, nextMacroId);
    QCOMPARE(QStringLiteral("%1/%2/%3").arg(structure.objects.size()).arg(structure.forms.size())
                 .arg(structure.macros.size()), counts);
    QVERIFY(!structure.constants.contains(QStringLiteral("Old")));
    // Two statuses bring a message of their own. For an older version readFile() makes the text,
    // as it needs the project name and version, and Failed leaves lastError empty.
    const bool messageShown = status == int(omStructure::ReadStatus::LaterVersion)
                           || status == int(omStructure::ReadStatus::Broken);
    QCOMPARE(!structure.lastError.isEmpty(), messageShown);
}

// An order with a stale id and without an object is read whole and saved.
void tst_omStructure::staleOrderStillSaves()
{
    const QString json = QStringLiteral(
        R"({"ver":"6.0","OO":{"nid":9,"seq":"5,2,8,7","OL":[{"id":0,"n":"Z"},{"id":4,"n":"B"},{"id":2,"n":"A"}]},)"
        R"("VF":[{"t":1,"id":7,"n":"L","oid":2},{"t":4,"id":5,"n":"H"}]})");
    omStructure structure;
    QCOMPARE(structure.readDocument(QJsonDocument::fromJson(json.toUtf8()).object()), omStructure::ReadStatus::Ok);
    QJsonObject written;
    // writeStructure() refuses an order that is out of step, so the save succeeds because the
    // reader has already dropped 8 and added 4.
    QVERIFY2(structure.writeStructure(written), qPrintable(structure.lastError));
    QCOMPARE(written.value("OO").toObject().value("seq").toString(), QStringLiteral("5,2,7,4"));
}

void tst_omStructure::versionTexts()
{
    QString version;
    // The version text is handed back through the pointer, for use in the upgrade message. A
    // missing or empty "ver" is reported as "3", and the pointer may be left out, as in the 6.1
    // case.
    QCOMPARE(omStructure::checkVersion(QJsonObject{{"ver", "5.0"}}, &version), omStructure::ReadStatus::OlderVersion);
    QCOMPARE(version, QStringLiteral("5.0"));
    QCOMPARE(omStructure::checkVersion(QJsonObject{{"ver", ""}}, &version), omStructure::ReadStatus::OlderVersion);
    QCOMPARE(version, QStringLiteral("3"));
    QCOMPARE(omStructure::checkVersion(QJsonObject{{"pname", "x"}}, &version), omStructure::ReadStatus::OlderVersion);
    QCOMPARE(version, QStringLiteral("3"));
    QCOMPARE(omStructure::checkVersion(QJsonObject{{"ver", QJsonValue::Null}}, &version), omStructure::ReadStatus::Ok);
    QCOMPARE(omStructure::checkVersion(QJsonObject{{"ver", "6.1"}}), omStructure::ReadStatus::LaterVersion);
    QCOMPARE(omStructure::laterVersionMessage(),
             QStringLiteral("Project was created in a later version - opening is impossible."));
    QCOMPARE(omStructure::upgradeMessage(QStringLiteral("Shop"), QStringLiteral("5.0")),
             QStringLiteral("Project Shop version 5.0\nTo bring the data structure to version 6.0 follow:\n"
                            "1. in the program of 5.0 version - export to .vpr archive\n"
                            "2. in current program - import from .vpr archive"));

    // readFile gives the upgrade message, the version of the file in it.
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(vekoZip::writeCompressedFile(path, QStringLiteral(R"({"ver":"5.0","pname":"Old"})")));
    omStructure structure;
    // An older project is a failure for readFile(), although the file itself is intact; the
    // message tells the user how to bring it over.
    QVERIFY(!structure.readFile(path));
    QVERIFY2(structure.lastError.startsWith(QStringLiteral("Project Old version 5.0\n")),
             qPrintable(structure.lastError));
}

void tst_omStructure::remote()
{
    const QString text = QStringLiteral(
        R"({"ver":"9.9","pname":"Far","OO":{"nid":3,"seq":"4,2,7,x,5","OL":[{"id":4,"n":"A"},{"id":2,"n":"B"}]},)"
        R"("VF":[{"t":1,"id":7,"n":"L","oid":4},{"t":4,"id":5,"n":"H"}],)"
        R"("MM":{"nid":1,"seq":"3","ML":[{"t":1,"id":1},{"t":3,"id":2}]},"CC":[{"n":"K","v":"V"}]})");
    omStructure structure;
    // The second argument limits the order in the text: 4 is in "seq" but not in "2,,x,7,5" and is
    // left out. Empty parts and "x" are skipped in both lists. Version 9.9 is accepted, as a
    // remote project is not held to the version check of a file.
    QVERIFY2(structure.readRemote(text, QStringLiteral("2,,x,7,5"), QStringLiteral("1,2,,x,3")),
             qPrintable(structure.lastError));
    QCOMPARE(structure.objSeq, QList<int>({2, 7, 5}));
    QCOMPARE(structure.templateIds, QList<int>({1, 2, 3}));
    QCOMPARE(structure.projectName, QStringLiteral("Far"));
    QCOMPARE(structure.version, QStringLiteral("9.9"));
    QCOMPARE(structure.constants.value(QStringLiteral("K")), QStringLiteral("V"));
    // Object 4 is still loaded; leaving an id out of the order does not remove its definition.
    QCOMPARE(structure.objects.size(), 2);
    QCOMPARE(structure.forms.size(), 2);
    QCOMPARE(structure.macros.size(), 2);
    QCOMPARE(structure.macroSeq, QList<int>({3})); // not rebuilt
    // The counters are raised as they are for a file: the largest id among objects and forms is 7,
    // so 8 is next in spite of "nid" 3.
    QCOMPARE(structure.nextObjId, 8);
    QCOMPARE(structure.nextMacroId, 3);

    // No order is rebuilt for a remote project.
    QVERIFY(structure.readRemote(QStringLiteral(R"({"OO":{"nid":1,"seq":"","OL":[{"id":4,"n":"A"}]},"MM":{"nid":1,"seq":"","ML":[{"t":1,"id":1}]}})"),
                                 QStringLiteral("4"), QString()));
    // The order in the text is empty, so the result is empty too, even though 4 is allowed by the
    // argument and object 4 was read.
    QVERIFY(structure.objSeq.isEmpty() && structure.macroSeq.isEmpty());
    QCOMPARE(structure.objects.size(), 1);
    QVERIFY(structure.templateIds.isEmpty());

    QVERIFY(!structure.readRemote(QString(), QStringLiteral("1"), QStringLiteral("1")));
    QVERIFY(structure.templateIds.isEmpty());
    QVERIFY(!structure.readRemote(QStringLiteral(R"({"OO":{"nid":null,"seq":""}})"), QString(), QString()));
    QVERIFY(!structure.readRemote(QStringLiteral(R"({"OO":{"nid":1,"seq":"1","OL":[{"id":1}]},"MM":{"nid":1,"seq":null}})"),
                                  QStringLiteral("1"), QString()));
    // The object read by the successful call above must not remain after a failed one.
    QVERIFY(structure.objects.isEmpty());
    QVERIFY(!structure.readRemote(QStringLiteral("not json"), QString(), QString()));
}

void tst_omStructure::remoteText_data()
{
    QTest::addColumn<int>("units");    // of the remark
    QTest::addColumn<QString>("fill"); // the remark's character
    QTest::addColumn<bool>("read");
    // The JSON around the remark is brought to 80 bytes by remoteText(), so a remark of this many
    // one-byte characters lands exactly on the bound.
    const int room = int(omStructure::maxFileText) - 80; // what the rest of the text leaves
    QTest::newRow("at the bound") << room << "x" << true;
    QTest::newRow("one byte past") << room + 1 << "x" << false;
    // Fewer characters than the bound, more bytes as UTF-8.
    QTest::newRow("past in UTF-8 only") << room / 2 + 1 << QStringLiteral("\u044f") << false;
}

// A server's structure holds at most as much text as a structure file, and is
// refused past it with the file's message.
void tst_omStructure::remoteText()
{
    QFETCH(int, units);
    QFETCH(QString, fill);
    QFETCH(bool, read);
    QString text = QStringLiteral(R"({"OO":{"nid":2,"seq":"1","OL":[{"id":1,"n":"A"}]},"prem":")");
    text += QString(units, fill.at(0)) + QStringLiteral(R"(","ver":"6.0"})");
    // The JSON around the remark has 72 characters, so 8 spaces fill it up to 80. JSON allows
    // blanks after the closing brace. If the frame is changed, it must stay within 80.
    text += QString(80 - (text.size() - units), QLatin1Char(' '));
    // Checks the test's own arithmetic before the structure is asked, so a wrong frame length is
    // not mistaken for a fault of readRemote().
    QCOMPARE(text.toUtf8().size() <= omStructure::maxFileText, read);
    omStructure structure;
    QCOMPARE(structure.readRemote(text, QStringLiteral("1"), QString()), read);
    if (read) {
        QCOMPARE(structure.objects.size(), 1);
        QCOMPARE(structure.remark.size(), units);
    } else {
        QCOMPARE(structure.lastError, vekoZip::pastLimitMessage(omStructure::maxFileText));
        QVERIFY(structure.objects.isEmpty());
    }
}

void tst_omStructure::paintConditions()
{
    omStructure structure;
    auto *object = new omObject(3, QStringLiteral("A"), 1);
    omField *source = omField::create(1, 1, QStringLiteral("Name"));
    source->prefix = QStringLiteral("p.");
    object->fields << source;
    // The paint fields go to the object, which passes to the structure below; the pointers
    // returned are kept just for looking at the results.
    auto addPaint = [object](int id, int conditionField) {
        auto *paint = static_cast<omPaintField *>(omField::create(23, id, QStringLiteral("Paint")));
        paint->conditionField = conditionField;
        paint->conditionOp = 2;
        paint->conditionValue = QStringLiteral("10");
        paint->formula = QStringLiteral("kept");
        object->fields << paint;
        return paint;
    };
    omPaintField *named = addPaint(2, 1);
    omPaintField *missing = addPaint(3, 9);
    omPaintField *none = addPaint(4, -1);
    structure.objects << object;
    structure.updatePaintConditions();
    // The formula is built from the field's full name with its prefix, the operator for code 2 and
    // the value. Where no field has the condition's id, as with 9 and -1, the old formula stays.
    QCOMPARE(named->formula, QStringLiteral("[p.Name]>=10"));
    QCOMPARE(missing->formula, QStringLiteral("kept"));
    QCOMPARE(none->formula, QStringLiteral("kept"));
}

// Object 0 is made once, first, with its one String field 1; a structure
// without constants and operations still writes "MM" and no "CC".
void tst_omStructure::objectZero()
{
    omStructure structure;
    structure.objects << new omObject(2, QStringLiteral("B"), 1);
    structure.objSeq = {2};
    QJsonObject document;
    QVERIFY(structure.writeStructure(document));
    // The write changes the structure itself and not just the document: the new object is inserted
    // at the front of its list.
    QCOMPARE(structure.objects.size(), 2);
    const omObject *zero = structure.objects.at(0);
    QCOMPARE(zero->id, 0);
    QCOMPARE(zero->name, QStringLiteral("~Objects and forms"));
    QCOMPARE(zero->tabTitles, QStringLiteral("Detail"));
    QCOMPARE(zero->fields.size(), 1);
    QCOMPARE(zero->fields.at(0)->type, 1);
    QCOMPARE(zero->fields.at(0)->id, 1);
    QCOMPARE(zero->fields.at(0)->name, QStringLiteral("Name2"));
    QCOMPARE(zero->nextFieldId, 2);
    // Keys come sorted from QJsonObject, so the list also shows that "CC" is absent while the
    // empty "VF" is there.
    QCOMPARE(document.keys(), QStringList({"MM", "OO", "VF", "pname", "prem", "ver"}));
    QCOMPARE(document.value("MM").toObject(),
             QJsonObject({{"ML", QJsonArray()}, {"nid", 1}, {"seq", ""}}));
    QCOMPARE(document.value("OO").toObject().value("OL").toArray().at(0).toObject().value("id"), QJsonValue(0));

    // A second save finds object 0 in place and must not add another.
    QVERIFY(structure.writeStructure(document));
    QCOMPARE(structure.objects.size(), 2);
    QCOMPARE(document.value("OO").toObject().value("OL").toArray().size(), 2);
}

void tst_omStructure::orderOutOfStep_data()
{
    QTest::addColumn<QList<int>>("objSeq");
    QTest::addColumn<bool>("written");
    // The ids come from two lists that share one numbering: objects 2 and 3 and form 7. The order
    // must hold exactly these, so a gap, a surplus id or object 0 stops the save.
    QTest::newRow("in step") << QList<int>{2, 3, 7} << true;
    QTest::newRow("one missing") << QList<int>{2, 7} << false;
    QTest::newRow("one more") << QList<int>{2, 3, 7, 8} << false;
    QTest::newRow("object 0 listed") << QList<int>{0, 2, 3, 7} << false;
}

void tst_omStructure::orderOutOfStep()
{
    QFETCH(QList<int>, objSeq);
    QFETCH(bool, written);
    omStructure structure;
    structure.objects << new omObject(2, QStringLiteral("B"), 1) << new omObject(3, QStringLiteral("C"), 1);
    structure.forms << omForm::create(1, 7, QStringLiteral("L"), 2);
    structure.objSeq = objSeq;
    QJsonObject document{{"kept", 1}};
    QCOMPARE(structure.writeStructure(document), written);
    // The earlier key tells the two results apart: a successful write replaces the whole document,
    // a refused one leaves it as it was.
    QCOMPARE(document.contains("kept"), !written);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QCOMPARE(structure.writeFile(path), written);
    // A refused save must not create the file, not even an empty one.
    QCOMPARE(QFile::exists(path), written);
}

// Definitions handed out stay valid after the structure is cleared and read
// again; the structure frees them all, shared fields once.
void tst_omStructure::ownership()
{
    FixtureProject project;
    omObject *object = project.addObject(3, QStringLiteral("Clients"));
    project.addField(object, 1, 1);
    project.addField(object, 2, 2);
    project.addForm(1, 4, QStringLiteral("L"), 3);
    project.addOperation(1, 1, QStringLiteral("Set"));
    QVERIFY(project.writeStructure());
    const QString path = QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst"));

    // A QPointer becomes null when its object is destroyed, so the lists can tell living from
    // freed definitions without touching freed memory.
    QList<QPointer<QObject>> first;
    QList<QPointer<QObject>> second;
    {
        // The inner block ends the structure's life while the two lists outlive it, which allows
        // the check after the block.
        omStructure structure;
        auto collect = [&structure](QList<QPointer<QObject>> &into) {
            for (omObject *o : structure.objects) {
                into << o;
                for (omField *f : o->fields)
                    into << f;
            }
            for (omForm *f : structure.forms)
                into << f;
            for (omOperation *m : structure.macros)
                into << m;
        };
        QVERIFY(structure.readFile(path));
        collect(first);
        QCOMPARE(first.size(), 7); // objects 0 and 3, three fields, a form, an operation
        // Clearing empties the lists but does not free the definitions, since other code may still
        // hold pointers to them. They live as long as the structure does.
        structure.clear();
        QVERIFY(structure.objects.isEmpty() && structure.forms.isEmpty() && structure.macros.isEmpty());
        QVERIFY(structure.readFile(path));
        collect(second);
        // A copy shares the fields of its object; a taken-out operation is retired.
        structure.objects << new omObject(*structure.objects.at(1));
        structure.retire(structure.macros.takeFirst());
        // A failed read empties the lists as well, and here too the earlier definitions must stay
        // alive.
        QVERIFY(structure.readStructure(QJsonObject{{"OO", 5}}) == false);
        for (const QPointer<QObject> &p : first + second)
            QVERIFY(!p.isNull());
    }
    for (const QPointer<QObject> &p : first + second)
        QVERIFY(p.isNull());
}

// Saves the structure of the file again and again, until it is killed.
static int saveStructures(const QString &path)
{
    omStructure structure;
    if (!structure.readFile(path))
        return 1;
    // Said after the read and before the first save, so the parent does not kill the child before
    // it has got as far as saving.
    killedChild::sayReady();
    for (;;) {
        if (!structure.writeFile(path))
            return 2;
    }
}

// A main of its own replaces the Qt Test macro because the program has two roles. The child's
// argument is checked first, as qExec() would take it for a test option it does not know.
int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--save-structures") == 0)
        return saveStructures(QString::fromLocal8Bit(argv[2]));
    tst_omStructure test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_omstructure.moc"
