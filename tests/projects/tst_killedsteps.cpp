// A data import, a project export and a structure save killed at the points
// they pass (the helper veko_crashstep stops at each and is killed there):
// the project opens afterwards with all or none of the step, no archive looks
// whole that is not, and the opening leaves no temporary in the project folder.
#include "archive/vekozip.h"
#include "core/logger.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/omobject.h"
#include "resources/vekoresources.h"
#include "tests/support/data/fixtureproject.h"
#include "tests/support/fakehost.h"
#include "tests/support/foldertree.h"
#include "tests/support/killedchild.h"
#include "tests/support/temphome.h"
#include "tests/support/vsqliteconnection.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
const int importedRows = 100000;

QStringList folderEntries(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// The project opened as the program opens it; what it holds then.
struct OpenedProject {
    bool opened = false;
    QStringList constants;
    int orders = -1;
};

OpenedProject openProject(const QString &databasePath)
{
    OpenedProject result;
    VSQLiteConnection connection(databasePath);
    {
        FakeHost host;
        host.connectionName = connection.db().connectionName();
        host.project = QStringLiteral("Shop");
        sdiObjects pane(&host, nullptr);
        bool read = false;
        result.opened = pane.openStructure(host.project, read, true) && read && host.messages.isEmpty();
        result.constants = pane.constants.keys();
    }
    const QStringList count = FixtureProject::rows(connection.db(), QStringLiteral("SELECT COUNT(*) FROM t3"));
    result.orders = count.size() == 1 ? count.first().toInt() : -1;
    return result;
}
} // namespace

class tst_KilledSteps : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();

    void killedImport_data();
    void killedImport();
    void killedExport();
    void killedStructureSave();

private:
    killedChild runStep(const QStringList &arguments) const
    {
        return killedChild::atPoint(QStringLiteral(VEKO_CRASHSTEP), arguments);
    }

    std::unique_ptr<TempHome> home;
    std::unique_ptr<usefulFunctions> functions;
    std::unique_ptr<logger> log;
    std::unique_ptr<FixtureProject> project;
    QStringList openedEntries; // the project folder after an opening of the untouched project
};

void tst_KilledSteps::initTestCase()
{
    vekoInitResources();
}

// Orders (object 3: a name, the key, and a number) with one record, a
// record file and a resource; opened once, as every check opens it.
void tst_KilledSteps::init()
{
    home = std::make_unique<TempHome>();
    functions = std::make_unique<usefulFunctions>();
    log = std::make_unique<logger>();
    project = std::make_unique<FixtureProject>(QStringLiteral("Shop"));
    omObject *orders = project->addObject(3, QStringLiteral("Orders"));
    project->addField(orders, Enums::FT_String, 1);
    project->addField(orders, Enums::FT_Number, 2);
    QVERIFY(project->writeStructure());
    QVERIFY(project->createTables());
    QVERIFY(FixtureProject::exec(project->db(), "INSERT INTO t3 (f0, f1, f2) VALUES (1, 'first', 1)"));
    project->closeDatabase();
    QVERIFY(writeTree(project->folder(), {{"_files/3/1/deal.txt", "attached"}, {"_resource/logo.png", "png bytes"}}));
    const OpenedProject opened = openProject(project->databasePath());
    QVERIFY(opened.opened);
    QCOMPARE(opened.orders, 1);
    openedEntries = folderEntries(project->folder());
}

void tst_KilledSteps::cleanup()
{
    project.reset();
    log.reset();
    functions.reset();
    home.reset();
}

void tst_KilledSteps::killedImport_data()
{
    // Reading takes a progress step every second line, writing one a line.
    const int readingSteps = importedRows / 2 + 1;
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("point");
    QTest::addColumn<QString>("phase");
    QTest::newRow("duplicates skipped, first step") << 0 << 1 << "reading";
    QTest::newRow("duplicates skipped, halfway through reading") << 0 << readingSteps / 2 << "reading";
    QTest::newRow("duplicates skipped, halfway through writing") << 0 << readingSteps + importedRows / 2 << "writing";
    QTest::newRow("duplicates skipped, last line written") << 0 << readingSteps + importedRows << "writing";
    // Without the check each line is written as it is read.
    QTest::newRow("no check, halfway") << -1 << readingSteps / 2 << "reading";
    QTest::newRow("no check, last line read") << -1 << readingSteps << "reading";
}

// 100,000 lines: killed anywhere, none of them is there and the rolled back
// journal is gone once the project opened; let run, all of them are.
void tst_KilledSteps::killedImport()
{
    QFETCH(int, mode);
    QFETCH(int, point);
    QFETCH(QString, phase);
    QTemporaryDir files;
    QVERIFY(files.isValid());
    QByteArray csv = "F1;F2\r\n";
    for (int line = 1; line <= importedRows; ++line)
        csv += "line " + QByteArray::number(line) + ';' + QByteArray::number(line) + "\r\n";
    const QString path = files.filePath(QStringLiteral("orders.csv"));
    QVERIFY(writeFile(path, csv));

    const killedChild killed = runStep({"import", QString::number(point), path, QString::number(mode)});
    QVERIFY2(killed.ready, qPrintable(killed.line + killed.errors));
    QCOMPARE(killed.line, QStringLiteral("point %1 %2").arg(point).arg(phase));
    OpenedProject opened = openProject(project->databasePath());
    QVERIFY(opened.opened);
    QCOMPARE(opened.orders, 1);
    QCOMPARE(folderEntries(project->folder()), openedEntries);

    const killedChild whole = runStep({"import", "0", path, QString::number(mode)});
    QVERIFY2(whole.finished, qPrintable(whole.line + whole.errors));
    opened = openProject(project->databasePath());
    QVERIFY(opened.opened);
    QCOMPARE(opened.orders, 1 + importedRows);
    QCOMPARE(folderEntries(project->folder()), openedEntries);
}

// Killed before an archive's rename, the archive there is the earlier one
// (or none) and only a temporary beside it, never a name of an archive;
// after it, the archive is whole. The next export clears the temporaries.
void tst_KilledSteps::killedExport()
{
    const QString out = home->filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(out));
    const QString archive = out + QStringLiteral("/Shop.vbase");
    const QString filesArchive = out + QStringLiteral("/Shop.vfiles");
    // What an archive holds: its Orders count, or -1 for no archive or one that does not unpack.
    auto packedOrders = [&]() {
        QTemporaryDir unpacked;
        if (!QFileInfo::exists(archive) || !vekoZip::unpack(archive, unpacked.path()))
            return -1;
        VSQLiteConnection connection(unpacked.filePath(QStringLiteral("Veko6_0.vdb")));
        const QStringList count = FixtureProject::rows(connection.db(), QStringLiteral("SELECT COUNT(*) FROM t3"));
        return count.size() == 1 ? count.first().toInt() : -1;
    };
    auto packedFiles = [&]() {
        QTemporaryDir unpacked;
        return QFileInfo::exists(filesArchive) && vekoZip::unpack(filesArchive, unpacked.path())
            && readTree(unpacked.path()) == FolderTree{{"3/1/deal.txt", "attached"}};
    };

    // A first export: the archives of one record. Files new under their names
    // appear whole at once (no rename); replacing ones are renamed over them.
    const killedChild first = runStep({"export", "0", archive});
    QVERIFY2(first.finished, qPrintable(first.line + first.errors));
    QCOMPARE(first.line, QStringLiteral("done 2"));
    QCOMPARE(packedOrders(), 1);
    QVERIFY(packedFiles());
    QVERIFY(FixtureProject::exec(VSQLiteConnection(project->databasePath()).db(),
                                 "INSERT INTO t3 (f0, f1, f2) VALUES (2, 'second', 2)"));
    const QStringList points{"progress text Export project", "rename Shop.vbase", "rename Shop.vfiles",
                             "progress hidden"};
    for (int point = 1; point <= points.size(); ++point) {
        const killedChild killed = runStep({"export", QString::number(point), archive});
        QVERIFY2(killed.ready, qPrintable(killed.line + killed.errors));
        QCOMPARE(killed.line, QStringLiteral("point %1 %2").arg(point).arg(points.at(point - 1)));
        QCOMPARE(packedOrders(), point <= 2 ? 1 : 2);
        QVERIFY(packedFiles());
        for (const QString &name : folderEntries(out))
            QVERIFY2(name == "Shop.vbase" || name == "Shop.vfiles"
                         || (name.size() == 17 && name.startsWith("Shop.vbase."))
                         || (name.size() == 18 && name.startsWith("Shop.vfiles.")),
                     qPrintable(name));
        const OpenedProject opened = openProject(project->databasePath());
        QVERIFY(opened.opened);
        QCOMPARE(opened.orders, 2);
        QCOMPARE(folderEntries(project->folder()), openedEntries);
    }
    const killedChild last = runStep({"export", "0", archive});
    QVERIFY2(last.finished, qPrintable(last.line + last.errors));
    QCOMPARE(packedOrders(), 2);
    QCOMPARE(folderEntries(out), QStringList({"Shop.vbase", "Shop.vfiles"}));
}

// Killed at any point of the save, the structure opens as it was before or
// after the save (after once the new file took its name) and no backup or
// temporary is left beside it.
void tst_KilledSteps::killedStructureSave()
{
    // Before the backup, before the new file, before it takes the name, before the backup goes.
    const QStringList points{"current project", "current project", "rename Veko6_0.vst", "current project"};
    for (int point = 1; point <= points.size(); ++point) {
        const killedChild killed = runStep({"structure", QString::number(point)});
        QVERIFY2(killed.ready, qPrintable(killed.line + killed.errors));
        QCOMPARE(killed.line, QStringLiteral("point %1 %2").arg(point).arg(points.at(point - 1)));
        const OpenedProject opened = openProject(project->databasePath());
        QVERIFY(opened.opened);
        QCOMPARE(opened.constants, point <= 3 ? QStringList() : QStringList{"Saved"});
        QCOMPARE(folderEntries(project->folder()), openedEntries);
        // Back to the structure before the save for the next point.
        QVERIFY(project->writeStructure());
    }
    const killedChild whole = runStep({"structure", "0"});
    QVERIFY2(whole.finished, qPrintable(whole.line + whole.errors));
    QCOMPARE(whole.line, QStringLiteral("done %1").arg(points.size()));
    const OpenedProject opened = openProject(project->databasePath());
    QCOMPARE(opened.constants, QStringList{"Saved"});
    QCOMPARE(folderEntries(project->folder()), openedEntries);
}

QTEST_MAIN(tst_KilledSteps)
#include "tst_killedsteps.moc"
