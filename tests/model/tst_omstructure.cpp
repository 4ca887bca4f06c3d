#include "archive/vekozip.h"
#include "core/logger.h"
#include "model/fields/omfield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/omobject.h"
#include "model/omstructure.h"
#include "model/operations/omoperation.h"
#include "tests/support/fakehost.h"
#include "tests/support/killedchild.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRandomGenerator>
#include <QtTest>

#include <sys/file.h>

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

static QJsonObject documentOf(const QString &path)
{
    return QJsonDocument::fromJson(vekoZip::readCompressedFile(path)).object();
}

static void writeRaw(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

class tst_omStructure : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void roundTrip();
    void keysNeverLogged();
    void keepsOtherKeys();
    void skipsBadObjectEntries();
    void damaged_data();
    void damaged();
    void emptyDefinitionStopsSave();
    void unwritablePath();
    void staleSaveTemporariesRemoved();
    void killedSaves();

private:
    void fillStructure(omStructure &structure);
    QScopedPointer<TempHome> home;
    QScopedPointer<logger> log;
};

void tst_omStructure::init()
{
    log.reset();
    home.reset(); // the old folder restores VEKO_HOME before the new one sets it
    home.reset(new TempHome);
    log.reset(new logger);
}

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
    object->initialRecords = {{{1, QStringLiteral("first")}, {2, QStringLiteral("3")}}, {}};
    structure.objects.append(object);
    structure.objects.append(new omObject(9, QStringLiteral("Clients"), 1));

    QJsonObject document{{"MM", QJsonObject{{"ML", QJsonDocument::fromJson(operationList).array()}}}};
    omStructure operations;
    QVERIFY(operations.readStructure(document));
    structure.operations = operations.operations;
    operations.operations.clear();
}

void tst_omStructure::roundTrip()
{
    omStructure written;
    fillStructure(written);
    QCOMPARE(written.operations.size(), 7);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY2(written.writeFile(path), qPrintable(written.lastError));
    const QJsonObject first = documentOf(path);
    QCOMPARE(first.value("OO").toObject().value("OL").toArray().size(), 2);

    omStructure read;
    QVERIFY2(read.readFile(path), qPrintable(read.lastError));
    QCOMPARE(read.objects.size(), 2);
    const omObject *orders = read.objects.at(0);
    QCOMPARE(orders->fields.size(), allFieldTypes.size());
    for (int i = 0; i < allFieldTypes.size(); ++i)
        QCOMPARE(orders->fields.at(i)->type, allFieldTypes.at(i));
    QCOMPARE(orders->fullName(), QStringLiteral("S.Orders"));
    QCOMPARE(orders->tableName(), QStringLiteral("t4"));
    QCOMPARE(orders->initialRecords, written.objects.at(0)->initialRecords);
    QList<int> types;
    for (const omOperation *op : read.operations)
        types.append(op->type);
    QCOMPARE(types, QList<int>({1, 2, 3, 4, 5, 6, 10}));

    // Written again, the document is the same.
    const QString again = home->filePath(QStringLiteral("again.vst"));
    QVERIFY(read.writeFile(again));
    QCOMPARE(documentOf(again), first);
    const QJsonArray ops = first.value("MM").toObject().value("ML").toArray();
    QCOMPARE(ops, QJsonDocument::fromJson(operationList).array());
}

// The keys of the web services stay in the file but never reach the log, also
// with debug logging on and entries that the reader reports.
void tst_omStructure::keysNeverLogged()
{
    FakeHost host;
    host.logOn = true;
    omStructure written;
    fillStructure(written);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY2(written.writeFile(path), qPrintable(written.lastError));
    QVERIFY(vekoZip::readCompressedFile(path).contains("secret-api"));

    // The same object once more and once without its id: both are skipped, with lines.
    QJsonObject document = documentOf(path);
    QJsonObject objects = document.value("OO").toObject();
    QJsonArray list = objects.value("OL").toArray();
    QJsonObject nameless = list.at(0).toObject();
    nameless.remove("id");
    list.append(list.at(0));
    list.append(nameless);
    objects.insert("OL", list);
    document.insert("OO", objects);
    const QByteArray json = QJsonDocument(document).toJson(QJsonDocument::Compact);
    QVERIFY(vekoZip::writeCompressedFile(path, QString::fromUtf8(json)));
    omStructure read;
    QVERIFY2(read.readFile(path), qPrintable(read.lastError));
    QCOMPARE(read.objects.size(), 2);
    QCOMPARE(read.operations.size(), 7);

    QFile vlog(home->filePath(QStringLiteral("vlog.txt")));
    QVERIFY(vlog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(vlog.readAll());
    QCOMPARE(text.count("SAVE structure"), 1);
    QVERIFY2(text.contains(QStringLiteral("entry 2 \"Orders\" repeats id 4")), qPrintable(text));
    QVERIFY(text.contains(QStringLiteral("entry 3 \"Orders\" has no id")));
    QVERIFY2(!text.contains("secret"), qPrintable(text));
}

void tst_omStructure::keepsOtherKeys()
{
    omStructure structure;
    fillStructure(structure);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    const QJsonObject extra{{"ver", "6.0"}, {"VF", QJsonArray{QJsonObject{{"id", 1}}}}};
    QVERIFY(structure.writeFile(path, extra));
    QJsonObject document;
    omStructure read;
    QVERIFY(read.readFile(path, &document));
    QCOMPARE(document.value("ver").toString(), QStringLiteral("6.0"));
    QCOMPARE(document.value("VF"), extra.value("VF"));
    QVERIFY(document.contains("OO") && document.contains("MM"));
}

void tst_omStructure::skipsBadObjectEntries()
{
    const QJsonObject document = QJsonDocument::fromJson(R"({"OO":{"OL":[
        {"id":3,"n":"Goods"},
        {"n":"Nameless"},
        {"id":3,"n":"Twin"},
        {"id":5,"n":"Stock"}]},
        "MM":{"ML":[{"n":"no type"},{"t":7,"id":2},{"t":2,"id":3,"a":1}]}})").object();
    omStructure structure;
    QVERIFY(structure.readStructure(document));
    QCOMPARE(structure.objects.size(), 2);
    QCOMPARE(structure.objects.at(0)->name, QStringLiteral("Goods"));
    QCOMPARE(structure.objects.at(1)->id, 5);
    QCOMPARE(structure.operations.size(), 1);
    QCOMPARE(structure.operations.at(0)->id, 3);

    QFile vlog(home->filePath(QStringLiteral("vlog.txt")));
    QVERIFY(vlog.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(vlog.readAll());
    QVERIFY(text.contains("Nameless") && text.contains("no id"));
    QVERIFY(text.contains("Twin") && text.contains("repeats id 3"));
    QVERIFY(!text.contains("Goods"));
}

void tst_omStructure::damaged_data()
{
    QTest::addColumn<QByteArray>("bytes");
    const QByteArray good = qCompress(R"({"OO":{"OL":[{"id":1,"n":"A"}]}})", 9);
    QTest::newRow("truncated") << good.left(good.size() - 4);
    QTest::newRow("not compressed") << QByteArray(R"({"OO":{"OL":[]}})");
    QTest::newRow("empty file") << QByteArray();
    QTest::newRow("empty text") << qCompress(QByteArray(), 9);
    QTest::newRow("cut json") << qCompress(R"({"OO":{"OL":[{"id":1)", 9);
    QTest::newRow("array") << qCompress("[1,2]", 9);
    QTest::newRow("OO not object") << qCompress(R"({"OO":5})", 9);
    QTest::newRow("OL not array") << qCompress(R"({"OO":{"OL":{}}})", 9);
    QTest::newRow("ML not array") << qCompress(R"({"MM":{"ML":"x"}})", 9);
}

// A damaged file is a failure, never an empty structure; what was loaded stays.
void tst_omStructure::damaged()
{
    QFETCH(QByteArray, bytes);
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    writeRaw(path, bytes);
    omStructure structure;
    structure.objects.append(new omObject(8, QStringLiteral("Loaded"), 1));
    QVERIFY(!structure.readFile(path));
    QVERIFY(!structure.lastError.isEmpty());
    QCOMPARE(structure.objects.size(), 1);
    QCOMPARE(structure.objects.at(0)->id, 8);

    QVERIFY(!structure.readFile(home->filePath(QStringLiteral("missing.vst"))));
}

void tst_omStructure::emptyDefinitionStopsSave()
{
    const QString path = home->filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(vekoZip::writeCompressedFile(path, QStringLiteral(R"({"kept":1})")));

    omStructure structure;
    structure.objects.append(new omObject(1, QStringLiteral("A"), 1));
    structure.operations.append(new omOperation(1, QStringLiteral("base writes nothing")));
    QJsonObject document{{"ver", "6.0"}};
    QVERIFY(!structure.writeStructure(document));
    QCOMPARE(document, QJsonObject({{"ver", "6.0"}}));
    QVERIFY(!structure.writeFile(path));
    QVERIFY(!structure.lastError.isEmpty());
    QCOMPARE(documentOf(path), QJsonObject({{"kept", 1}}));

    // A field that writes nothing would vanish from the file: also a failure.
    qDeleteAll(structure.operations);
    structure.operations.clear();
    structure.objects.at(0)->fields.append(new omField(1, QStringLiteral("base")));
    QVERIFY(!structure.writeStructure(document));
    QCOMPARE(document, QJsonObject({{"ver", "6.0"}}));
}

void tst_omStructure::unwritablePath()
{
    omStructure structure;
    structure.objects.append(new omObject(1, QStringLiteral("A"), 1));
    QVERIFY(!structure.writeFile(home->filePath(QStringLiteral("no/folder/Veko6_0.vst"))));
    QVERIFY(!structure.lastError.isEmpty());
}

// What a killed save leaves beside the structure file goes when it is read
// next; other files, and a temporary that a running save holds, stay.
void tst_omStructure::staleSaveTemporariesRemoved()
{
    omStructure structure;
    fillStructure(structure);
    QDir folder(home->filePath(QStringLiteral("Project/Shop")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(structure.writeFile(path));
    const QStringList left = {"Veko6_0.vst.aBcDeF", "Veko6_0.vst.QxWzYk"};
    const QStringList kept = {"Veko6_0.vst.bak", "Veko6_0.vst.abc123", "Veko6_0.vst.abcdefg",
                              "Other.vst.aBcDeF", "Veko6_0.vst", "held.txt"};
    for (const QString &name : left + kept.mid(0, 4))
        writeRaw(folder.filePath(name), "partial");
    writeRaw(folder.filePath("held.txt"), "someone's");
    const QString held = folder.filePath(QStringLiteral("Veko6_0.vst.HeLdXx"));
    writeRaw(held, "being written");
    QFile holder(held);
    QVERIFY(holder.open(QIODevice::ReadOnly) && ::flock(holder.handle(), LOCK_EX) == 0);
    QVERIFY(QFile::link(folder.filePath("held.txt"), folder.filePath("Veko6_0.vst.LiNkEd")));

    omStructure read;
    QVERIFY2(read.readFile(path), qPrintable(read.lastError));
    QCOMPARE(read.objects.size(), 2);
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
    for (int id = 100; id < 130; ++id) {
        auto *object = new omObject(id, QStringLiteral("Object %1").arg(id), id);
        for (int field = 1; field <= 20; ++field)
            object->fields.append(omField::create(allFieldTypes.at(field % allFieldTypes.size()), field,
                                                  QStringLiteral("Field %1 of %2").arg(field).arg(id)));
        structure.objects.append(object);
    }
    QDir folder(home->filePath(QStringLiteral("Project/Shop")));
    QVERIFY(folder.mkpath(QStringLiteral(".")));
    const QString path = folder.filePath(QStringLiteral("Veko6_0.vst"));
    QVERIFY(structure.writeFile(path));
    const int objects = structure.objects.size();

    QRandomGenerator random(150);
    int temporariesLeft = 0;
    for (int round = 0; round < 150; ++round) {
        const killedChild child = killedChild::run({"--save-structures", path}, random.bounded(20000));
        QVERIFY2(child.ready && !child.finished, qPrintable(child.errors));
        const QStringList before = folder.entryList(QDir::Files | QDir::System | QDir::Hidden);
        temporariesLeft += before.size() - 1;

        omStructure read;
        QVERIFY2(read.readFile(path), qPrintable(read.lastError));
        QCOMPARE(read.objects.size(), objects);
        QCOMPARE(folder.entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList{"Veko6_0.vst"});
    }
    qInfo("of 150 killed saves, %d left a temporary", temporariesLeft);
}

// Saves the structure of the file again and again, until it is killed.
static int saveStructures(const QString &path)
{
    omStructure structure;
    QJsonObject document;
    if (!structure.readFile(path, &document))
        return 1;
    killedChild::sayReady();
    for (;;) {
        if (!structure.writeFile(path, document))
            return 2;
    }
}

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
