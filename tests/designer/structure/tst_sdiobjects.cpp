/*
 * Runs sdiObjects against a real project on disk: opening it, refusing damaged or foreign
 * structures, clearing leftovers, saving, and keeping the old file when a save fails. Each test
 * builds its own Shop, changes the files, the database or the pane's definitions as its case
 * needs, and then calls openStructure or saveStructure. Results are read from the return value,
 * the read flag, the files and the texts collected in host.messages.
 */
#include "archive/vekozip.h"
#include "core/enums.h"
#include "designer/structure/sdiobjects.h"
#include "model/forms/omform.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/filesizelimit.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
// A file that cannot be opened gives an empty array, the same as an empty file, so callers compare
// against bytes taken while the file was there.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    file.open(QIODevice::ReadOnly);
    return file.readAll();
}

// A project "Shop" with two objects, a form and their tables; the host
// looks at its database.
struct Shop {
    // The definitions are filled in first, since the tables and the structure file are both
    // written from them.
    Shop()
    {
        project.addField(project.addObject(1, QStringLiteral("Clients")), Enums::FT_String, 1);
        project.addField(project.addObject(2, QStringLiteral("Orders")), Enums::FT_String, 1);
        project.addForm(1, 3, QStringLiteral("Desk"), 1);
        project.structure.constants.insert(QStringLiteral("Phone"), QStringLiteral("123"));
        // A constructor cannot fail a test, so it only warns. If the tables cannot be created the
        // structure is not written either.
        if (!project.createTables() || !project.writeStructure())
            qWarning("fixture project not written");
        // The host is given the name of the fixture's connection, so pane and test work on the
        // same database.
        host.connectionName = project.db().connectionName();
        host.project = project.name;
    }
    QString structurePath() const { return QDir(project.folder()).filePath(QStringLiteral("Veko6_0.vst")); }

    // Members are built in this order and destroyed in reverse: home is there before the project
    // is made and goes after it.
    TempHome home;
    FixtureProject project;
    FakeHost host;
};
} // namespace

class tst_SdiObjects : public QObject
{
    Q_OBJECT

private slots:
    void constructionTouchesNothing();
    void opensAFixtureProject();
    void openRefusals_data();
    void openRefusals();
    void missingTableIsReported();
    void noFileYetOpensEmpty();
    void leftoversGoAtOpen_data();
    void leftoversGoAtOpen();
    void saveWritesAndSignals();
    void failedSavesKeepTheOldFile_data();
    void failedSavesKeepTheOldFile();
    void definitionsOutliveReloads();
};

void tst_SdiObjects::constructionTouchesNothing()
{
    Shop shop;
    // The fixture leaves its connection open; closing it first lets the check below notice a
    // constructor that opens it again.
    shop.project.closeDatabase();
    const QByteArray before = fileBytes(shop.structurePath());
    sdiObjects pane(&shop.host, nullptr);
    QVERIFY(pane.objects.isEmpty());
    QCOMPARE(pane.nextObjId, 1);
    QCOMPARE(pane.nextMacroId, 1);
    QCOMPARE(pane.selectedId, -1);
    QVERIFY(!pane.dialogOpen);
    // The false keeps this call from opening the connection itself, which would spoil the check.
    QVERIFY(!QSqlDatabase::database(shop.host.connectionName, false).isOpen());
    QCOMPARE(fileBytes(shop.structurePath()), before);
    QVERIFY(pane.findChild<QWidget *>(QStringLiteral("stackedWidget")));
}

void tst_SdiObjects::opensAFixtureProject()
{
    Shop shop;
    sdiObjects pane(&shop.host, nullptr);
    bool read = false;
    QVERIFY(pane.openStructure(QStringLiteral("Shop"), read, true));
    QVERIFY(read);
    QVERIFY(shop.host.messages.isEmpty());
    QVERIFY(pane.objById(1) && pane.objById(2) && pane.formById(3));
    QCOMPARE(pane.objById(1)->name, QStringLiteral("Clients"));
    // Objects and forms share one sequence: 1 and 2 are the objects, 3 is the form.
    QCOMPARE(pane.objSeq, QList<int>({1, 2, 3}));
    QCOMPARE(pane.constants.value(QStringLiteral("Phone")), QStringLiteral("123"));
    // Forms draw on the same ids, so the next free one must lie beyond form 3 and not just beyond
    // object 2.
    QVERIFY(pane.nextObjId > 3);
}

void tst_SdiObjects::openRefusals_data()
{
    // These bytes are compressed before they are written, so even "{broken" unpacks well and fails
    // only when it is parsed.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("message"); // empty: refused without a box
    QTest::newRow("later version") << QByteArray(R"({"ver":"7.0","OO":{"nid":1,"seq":"","OL":[]}})")
                                   << QStringLiteral("Project was created in a later version - opening is impossible.");
    QTest::newRow("older version") << QByteArray(R"({"ver":"5.0","OO":{"nid":1,"seq":"","OL":[]}})")
                                   << QStringLiteral("Project Shop version 5.0");
    // A structure that names no version is reported as version 3.
    QTest::newRow("no version") << QByteArray(R"({"OO":{"nid":1,"seq":"","OL":[]}})")
                                << QStringLiteral("Project Shop version 3");
    QTest::newRow("not json") << QByteArray("{broken") << QStringLiteral("Structure contains errors");
    // The version is accepted here and the refusal comes later, with no message at all.
    QTest::newRow("nid null") << QByteArray(R"({"ver":"6.0","OO":{"nid":null,"seq":"","OL":[]}})") << QString();
}

void tst_SdiObjects::openRefusals()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, message);
    Shop shop;
    // Replaces the good structure that Shop has just written, while the tables stay in place.
    QVERIFY(vekoZip::writeCompressedBytes(shop.structurePath(), json));
    sdiObjects pane(&shop.host, nullptr);
    // Starts as true, so the check for false shows that a refusal really resets the flag.
    bool read = true;
    QVERIFY(!pane.openStructure(QStringLiteral("Shop"), read, true));
    QVERIFY(!read);
    QVERIFY(pane.objects.isEmpty()); // no half-read look-ups
    if (message.isEmpty()) {
        QVERIFY(shop.host.messages.isEmpty());
    } else {
        QCOMPARE(shop.host.messages.size(), 1);
        // Only the beginning is compared, because the table gives just the opening words of each
        // message.
        QVERIFY2(shop.host.messages.at(0).startsWith(message), qPrintable(shop.host.messages.at(0)));
    }
}

void tst_SdiObjects::missingTableIsReported()
{
    Shop shop;
    // t2 is the table of Orders, object 2, which the structure file still lists: file and database
    // now disagree.
    QVERIFY(FixtureProject::exec(shop.project.db(), QStringLiteral("DROP TABLE t2")));
    sdiObjects pane(&shop.host, nullptr);
    bool read = true;
    QVERIFY(!pane.openStructure(QStringLiteral("Shop"), read, true));
    QCOMPARE(shop.host.messages.size(), 1);
    QVERIFY(shop.host.messages.at(0).startsWith(QStringLiteral("The data structure in the database is broken.")));
}

void tst_SdiObjects::noFileYetOpensEmpty()
{
    Shop shop;
    QVERIFY(QFile::remove(shop.structurePath()));
    sdiObjects pane(&shop.host, nullptr);
    bool read = true;
    // Without a file the call succeeds but read becomes false; a caller needs both values to tell
    // a new project from a loaded one.
    QVERIFY(pane.openStructure(QStringLiteral("Shop"), read, true));
    QVERIFY(!read);

    // A broken file with its backup beside it names the real backup.
    QVERIFY(vekoZip::writeCompressedBytes(shop.structurePath() + QStringLiteral(".bak"), "{}"));
    // The same pane is used again. Opening with WriteOnly cuts the good content off, so only the
    // text below is left.
    QFile broken(shop.structurePath());
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("not compressed");
    // QFile buffers what is written; closing puts the bytes on disk before the pane reads them.
    broken.close();
    QVERIFY(!pane.openStructure(QStringLiteral("Shop"), read, true));
    // The list holds exactly one message, so the opening without a file before this added none.
    QCOMPARE(shop.host.messages, QStringList(QStringLiteral("The structure is broken. A copy is in the file Veko6_0.vst.bak")));
}

void tst_SdiObjects::leftoversGoAtOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<bool>("brokenStructure");
    QTest::addColumn<bool>("kept");
    // Proper compressed content, so a backup that is removed goes because it is no longer needed
    // and not because it is damaged.
    const QByteArray backup = qCompress(QByteArray("{}"), 9);
    // The six letters at the end are the kind of suffix that Qt's temporary files get.
    QTest::newRow("a save's temporary") << "Veko6_0.vst.AbCdEf" << QByteArray("half") << false << false;
    QTest::newRow("a backup's temporary") << "Veko6_0.vst.bak.QwErTy" << QByteArray("half") << false << false;
    // Once the structure itself reads, the backup has no further use. In the next case the
    // structure is broken and the backup may be the last good copy, so it must stay.
    QTest::newRow("a backup beside a structure that reads") << "Veko6_0.vst.bak" << backup << false << false;
    QTest::newRow("a backup beside a broken structure") << "Veko6_0.vst.bak" << backup << true << true;
    // A transaction killed before it wrote to the database leaves its header unfinished.
    QTest::newRow("a journal of no transaction") << "Veko6_0.vdb-journal" << QByteArray(512, '\0') << false << false;
    // Begins like the structure's own name but has none of the known endings, so the clean-up must
    // match narrowly and not by the beginning alone.
    QTest::newRow("a file of the user's") << "Veko6_0.vst.old" << QByteArray("mine") << false << true;
}

// What a save or an import killed midway left beside the project's files
// goes when the project opens; the rest stays.
void tst_SdiObjects::leftoversGoAtOpen()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(bool, brokenStructure);
    QFETCH(bool, kept);
    Shop shop;
    const QString leftover = QDir(shop.project.folder()).filePath(name);
    QFile file(leftover);
    // Checks the length written as well, so that a short write cannot pass for the intended
    // leftover.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.write(content) == content.size());
    file.close();
    if (brokenStructure) {
        // The local QFile closes at the end of this block, so the damage is on disk before the
        // pane opens the project.
        QFile broken(shop.structurePath());
        QVERIFY(broken.open(QIODevice::WriteOnly) && broken.write("not compressed") > 0);
    }

    sdiObjects pane(&shop.host, nullptr);
    bool read = false;
    // Only a broken structure makes the opening fail; a leftover by itself must not.
    QCOMPARE(pane.openStructure(QStringLiteral("Shop"), read, true), !brokenStructure);
    QCOMPARE(read, !brokenStructure);
    QCOMPARE(QFile::exists(leftover), kept);
    if (kept)
        QCOMPARE(fileBytes(leftover), content);
    // The database must still answer after the clean-up, above all in the journal case. Nothing
    // was ever inserted, so the count is 0.
    QCOMPARE(FixtureProject::rows(shop.project.db(), QStringLiteral("SELECT COUNT(*) FROM t1")), QStringList{"0"});
}

void tst_SdiObjects::saveWritesAndSignals()
{
    Shop shop;
    sdiObjects pane(&shop.host, nullptr);
    bool read = false;
    QVERIFY(pane.openStructure(QStringLiteral("Shop"), read, true));
    // Set up after the opening, so that only signals from the save are counted.
    QSignalSpy changed(&pane, &sdiObjects::StructChanged);
    pane.objById(1)->name = QStringLiteral("Customers");
    QVERIFY(pane.saveStructure());
    QCOMPARE(changed.size(), 1);
    // A backup may exist while the save runs, but a successful save leaves none behind.
    QVERIFY(!QFile::exists(shop.structurePath() + QStringLiteral(".bak")));

    // A second pane has nothing in memory, so the new name can only have come from the file.
    sdiObjects again(&shop.host, nullptr);
    QVERIFY(again.openStructure(QStringLiteral("Shop"), read, true));
    QCOMPARE(again.objById(1)->name, QStringLiteral("Customers"));
    QVERIFY(again.objById(0)); // the built-in object is added on saving
}

void tst_SdiObjects::failedSavesKeepTheOldFile_data()
{
    // Each word selects one of the set-ups in failedSavesKeepTheOldFile; "backup" is the one
    // reached by the final else.
    QTest::addColumn<QString>("fault");
    QTest::newRow("order out of step") << QStringLiteral("seq");
    QTest::newRow("files of a cloud service") << QStringLiteral("cloud");
    QTest::newRow("disk full") << QStringLiteral("full");
    QTest::newRow("no backup possible") << QStringLiteral("backup");
}

void tst_SdiObjects::failedSavesKeepTheOldFile()
{
    QFETCH(QString, fault);
    Shop shop;
    sdiObjects pane(&shop.host, nullptr);
    bool read = false;
    QVERIFY(pane.openStructure(QStringLiteral("Shop"), read, true));
    const QByteArray before = fileBytes(shop.structurePath());
    const QString backup = shop.structurePath() + QStringLiteral(".bak");
    // The parent of the project's folder, where the cloud case drops its stray files.
    const QDir projects(QDir(shop.project.folder()).filePath(QStringLiteral("..")));
    // Makes memory differ from the file, so a save that got through by mistake would show in the
    // bytes.
    pane.objById(1)->name = QStringLiteral("Changed");

    if (fault == QLatin1String("seq")) {
        // The order now has one id fewer than there are definitions: 1 and 2 remain, while form 3
        // still exists.
        pane.objSeq.removeLast();
    } else if (fault == QLatin1String("cloud")) {
        // Opening for writing is enough to create each file, and it closes empty at the end of its
        // round.
        for (const char *name : {"a.vst", "b.vst", "c.vst", "d.ini"}) {
            QFile stray(projects.filePath(QLatin1String(name)));
            QVERIFY(stray.open(QIODevice::WriteOnly));
        }
    } else if (fault == QLatin1String("full")) {
        // A new structure far larger than the old one, on a disk with room for
        // the backup copy only.
        QString notes;
        for (int i = 0; i < 20000; ++i)
            notes += QChar(u'a' + (i * 7919 % 26));
        pane.objById(1)->name = notes;
    } else {
        QVERIFY(QDir().mkdir(backup)); // a folder where the copy must go
    }

    QSignalSpy changed(&pane, &sdiObjects::StructChanged);
    {
        // The limit lives only in this block: it covers the save and is lifted before the checks
        // that follow.
        std::unique_ptr<FileSizeLimit> full;
        if (fault == QLatin1String("full")) {
            // A limit on file size plays the full disk. A copy of the old file fits with 64 bytes
            // to spare: 400 bytes, for example, would give a limit of 464.
            full = std::make_unique<FileSizeLimit>(before.size() + 64);
            QVERIFY(full->isActive());
        }
        QVERIFY(!pane.saveStructure());
    }
    // Listeners must not be told of a change that never reached the disk.
    QCOMPARE(changed.size(), 0);
    QCOMPARE(fileBytes(shop.structurePath()), before);
    // The folder was there before the save, so clearing up after the failure must not remove it.
    // In the other cases no backup may be left.
    if (fault == QLatin1String("backup"))
        QVERIFY(QFileInfo(backup).isDir()); // left as it was found
    else
        QVERIFY(!QFile::exists(backup));
    if (fault == QLatin1String("cloud"))
        QVERIFY(shop.host.messages.last().startsWith(QStringLiteral("Project structure violation")));
}

void tst_SdiObjects::definitionsOutliveReloads()
{
    Shop shop;
    // A QPointer turns null when its object is destroyed, so the test can ask after a definition
    // without touching freed memory.
    QPointer<omObject> object;
    QPointer<omForm> form;
    QPointer<omField> field;
    {
        sdiObjects pane(&shop.host, nullptr);
        bool read = false;
        QVERIFY(pane.openStructure(QStringLiteral("Shop"), read, true));
        object = pane.objById(1);
        form = pane.formById(3);
        field = object->fields.first();
        // Clearing and opening again replaces the definitions, yet pointers taken earlier must
        // stay valid, with their contents intact.
        pane.clearStructure();
        QVERIFY(pane.openStructure(QStringLiteral("Shop"), read, true));
        QVERIFY(object && form && field);
        QCOMPARE(object->name, QStringLiteral("Clients"));
        // The old object is still alive, so its address cannot have been reused: a different
        // pointer proves that a new object was made.
        QVERIFY(pane.objById(1) != object.data());
    }
    // The pane ended with the block above, and the replaced definitions must go with it; otherwise
    // each reload would leak a set.
    QVERIFY(!object && !form && !field);
}

QTEST_MAIN(tst_SdiObjects)
#include "tst_sdiobjects.moc"
