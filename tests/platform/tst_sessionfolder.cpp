#include "platform/sessionfolder.h"
#include "tests/support/envvalue.h"
#include "tests/support/filecontents.h"
#include "tests/support/folderevents.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {
const QString prefix = QStringLiteral("veko-documents");
const char *childBase = "VEKO_SESSION_FOLDER_CHILD";
// The child takes a scratch folder of its run in the runtime folder instead.
const char *childScratch = "VEKO_SESSION_SCRATCH_CHILD";
// The child locks a folder still being made, as a maker does before naming it.
const char *childStaging = "VEKO_SESSION_STAGING_CHILD";

const QFileDevice::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

bool writeFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("document") == 8;
}
}

// The private folders of the program's runs, between real processes: this
// test program is also the other instance, run as a child.
class tst_SessionFolder : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        base.reset(new QTemporaryDir);
        QVERIFY(base->isValid());
    }
    void cleanup()
    {
        if (child) {
            child->kill();
            child->waitForFinished(5000);
            child.reset();
        }
    }

    // A run's folder outlives the run (a viewer may still read its
    // document) and goes at the next start.
    void endedRunsFolderGoesAtTheNextStart()
    {
        QString first;
        {
            sessionFolder run(prefix, base->path());
            first = run.path();
            QVERIFY(!first.isEmpty());
            QCOMPARE(QFileInfo(first).absolutePath(), base->path());
            QVERIFY(QFileInfo(first).fileName().startsWith(prefix + QLatin1Char('-')));
            QCOMPARE(storedPermissions(first), ownerOnly);
            QVERIFY(writeFile(QDir(first).filePath(QStringLiteral("Offer_20260101_120000.odt"))));
        }
        QVERIFY(QFileInfo(first).isDir());
        // Another program's folder and an unrelated one stay.
        QVERIFY(QDir(base->path()).mkdir(QStringLiteral("other-XXXX")));
        QCOMPARE(sessionFolder::removeLeftovers(prefix, base->path()), 1);
        QVERIFY(!QFileInfo::exists(first));
        QVERIFY(QFileInfo(base->filePath(QStringLiteral("other-XXXX"))).isDir());

        // A new run's folder removes the earlier one too.
        QString second;
        {
            sessionFolder run(prefix, base->path());
            second = run.path();
        }
        sessionFolder third(prefix, base->path());
        QVERIFY(!third.path().isEmpty());
        QVERIFY(!QFileInfo::exists(second));
    }

    // A second instance running leaves the folder of the first alone; once
    // the first has died (its lock left behind), the next start removes it.
    void runningInstanceKeepsItsFolder()
    {
        const QString running = startChild();
        QVERIFY(!running.isEmpty());
        QVERIFY(writeFile(QDir(running).filePath(QStringLiteral("Letter.odt"))));
        QCOMPARE(sessionFolder::removeLeftovers(prefix, base->path()), 0);
        {
            sessionFolder mine(prefix, base->path());
            QVERIFY(!mine.path().isEmpty());
            QVERIFY(mine.path() != running);
            QVERIFY(QFileInfo::exists(QDir(running).filePath(QStringLiteral("Letter.odt"))));
        }
        child->kill();
        QVERIFY(child->waitForFinished(5000));
        QVERIFY(QFileInfo::exists(QDir(running).filePath(QStringLiteral(".lock"))));
        QCOMPARE(sessionFolder::removeLeftovers(prefix, base->path()), 2);
        QVERIFY(!QFileInfo::exists(running));
    }

    // A folder shows under a name the sweep takes only once its lock is in
    // it: made under another name and renamed, never made there empty.
    void folderIsNamedOnlyWithItsLock()
    {
        FolderEvents events(base->path());
        QVERIFY(events.isValid());
        QString made;
        {
            sessionFolder run(prefix, base->path());
            made = run.path();
            QVERIFY(QFileInfo::exists(QDir(made).filePath(QStringLiteral(".lock"))));
        }
        const QStringList appeared = events.take().filter(QRegularExpression(QLatin1Char(' ') + prefix + QLatin1Char('-')));
        QCOMPARE(appeared, QStringList{QStringLiteral("renamed ") + QFileInfo(made).fileName()});
        // Ended, its run lets its folder go.
        QCOMPARE(sessionFolder::removeLeftovers(prefix, base->path()), 1);
    }

    // A maker that died between locking its folder and naming it leaves the
    // folder under its making name: the next start removes it, but never one
    // still without its lock (its maker is about to take it).
    void folderOfADeadMakerGoesAtTheNextStart()
    {
        const QString making = startChild(childStaging);
        QVERIFY(QFileInfo(making).fileName().startsWith(QLatin1Char('.') + prefix + QLatin1Char('-')));
        const QString unlocked = base->filePath(QLatin1Char('.') + prefix + QStringLiteral("-Zz99Yy"));
        QVERIFY(QDir().mkdir(unlocked));
        QVERIFY(::chmod(QFile::encodeName(unlocked).constData(), 0700) == 0);
        QCOMPARE(sessionFolder::removeLeftovers(prefix, base->path()), 0);
        child->kill();
        QVERIFY(child->waitForFinished(5000));
        QCOMPARE(sessionFolder::removeLeftovers(prefix, base->path()), 1);
        QVERIFY(!QFileInfo::exists(making));
        QVERIFY(QFileInfo(unlocked).isDir());
    }

    // A run's scratch folders stand in its own run folder: killed, the run
    // leaves them there, and the next start removes them.
    void killedRunsScratchGoesAtTheNextStart()
    {
        QVERIFY(::chmod(QFile::encodeName(base->path()).constData(), 0700) == 0);
        const QString scratch = startChild(childScratch);
        QVERIFY(!scratch.isEmpty());
        const QString run = QFileInfo(scratch).absolutePath();
        QCOMPARE(QFileInfo(run).absolutePath(), base->path());
        QVERIFY(QFileInfo(run).fileName().startsWith(QStringLiteral("veko-run-")));
        QVERIFY(QFileInfo(scratch).fileName().startsWith(QStringLiteral("veko-barcodes-")));
        QVERIFY(writeFile(QDir(scratch).filePath(QStringLiteral("barcode1.png"))));
        EnvValue runtime("XDG_RUNTIME_DIR", QFile::encodeName(base->path()), true);
        QCOMPARE(removeRunScratchLeftovers(), 0); // still running
        child->kill();
        QVERIFY(child->waitForFinished(5000));
        QVERIFY(QFileInfo::exists(scratch));
        QCOMPARE(removeRunScratchLeftovers(), 1);
        QVERIFY(!QFileInfo::exists(run));
    }

    // The runtime folder: the user's own when it is private, else one made
    // private in the temporary folder; never a link or a folder others
    // may enter.
    void runtimeFolder_data()
    {
        QTest::addColumn<QString>("runtime"); // "private", "open", "unset"
        QTest::addColumn<QString>("planted"); // what stands at "veko-<uid>" first: "", "open", "link"
        QTest::addColumn<QString>("expected"); // "runtime", "temporary", "none"
        QTest::newRow("private runtime folder") << "private" << "" << "runtime";
        QTest::newRow("runtime folder others may enter") << "open" << "" << "temporary";
        QTest::newRow("no runtime folder") << "unset" << "" << "temporary";
        QTest::newRow("an open folder of ours is closed") << "unset" << "open" << "temporary";
        QTest::newRow("a planted link") << "unset" << "link" << "none";
    }
    void runtimeFolder()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, planted);
        QFETCH(QString, expected);
        const QString xdg = base->filePath(QStringLiteral("run"));
        const QString temp = base->filePath(QStringLiteral("tmp"));
        QVERIFY(QDir().mkpath(xdg) && QDir().mkpath(temp));
        QVERIFY(::chmod(QFile::encodeName(xdg).constData(), runtime == QLatin1String("open") ? 0755 : 0700) == 0);
        const QString ours = QDir(temp).filePath(QStringLiteral("veko-%1").arg(::getuid()));
        if (planted == QLatin1String("open"))
            QVERIFY(QDir().mkdir(ours) && ::chmod(QFile::encodeName(ours).constData(), 0755) == 0);
        if (planted == QLatin1String("link"))
            QVERIFY(QFile::link(xdg, ours));
        EnvValue tmpdir("TMPDIR", QFile::encodeName(temp), true);
        EnvValue xdgRuntime("XDG_RUNTIME_DIR", QFile::encodeName(xdg), runtime != QLatin1String("unset"));
        if (planted.isEmpty() && expected == QLatin1String("temporary")) {
            // Looking for leftovers makes no folder.
            QCOMPARE(sessionFolder::removeLeftovers(prefix), 0);
            QVERIFY(!QFileInfo::exists(ours));
        }
        const QString found = userRuntimeFolder();
        if (expected == QLatin1String("runtime")) {
            QCOMPARE(found, xdg);
        } else if (expected == QLatin1String("temporary")) {
            QCOMPARE(found, ours);
            QCOMPARE(storedPermissions(ours), ownerOnly);
        } else {
            QVERIFY(found.isEmpty());
            QVERIFY(QFileInfo(ours).isSymLink());
            QVERIFY(sessionFolder(prefix).path().isEmpty());
        }
    }

private:
    // A child instance of this program holding a folder in `base`; its path.
    QString startChild(const char *mode = childBase)
    {
        child.reset(new QProcess);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(mode), base->path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), base->path());
        child->setProcessEnvironment(environment);
        child->start(QCoreApplication::applicationFilePath(), QStringList());
        if (!child->waitForReadyRead(10000))
            return QString();
        return QString::fromLocal8Bit(child->readLine()).trimmed();
    }

    std::unique_ptr<QTemporaryDir> base;
    std::unique_ptr<QProcess> child;
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(childStaging)) {
        const QString making = QDir(qEnvironmentVariable(childStaging)).filePath(QLatin1Char('.') + prefix + QStringLiteral("-Ab12Cd"));
        QDir().mkdir(making);
        ::chmod(QFile::encodeName(making).constData(), 0700);
        QLockFile lock(QDir(making).filePath(QStringLiteral(".lock")));
        lock.tryLock(0);
        std::printf("%s\n", qPrintable(making));
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (qEnvironmentVariableIsSet(childScratch)) {
        // A run with a scratch folder in its runtime folder.
        const auto scratch = makeScratchDir(QStringLiteral("veko-barcodes"));
        std::printf("%s\n", scratch ? qPrintable(scratch->path()) : "");
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    if (qEnvironmentVariableIsSet(childBase)) {
        // The other instance: takes its folder, tells its path and runs on.
        sessionFolder folder(prefix, qEnvironmentVariable(childBase));
        std::printf("%s\n", qPrintable(folder.path()));
        std::fflush(stdout);
        for (;;)
            ::pause();
    }
    tst_SessionFolder test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sessionfolder.moc"
