#include "app/instanceblock.h"
#include "core/enums.h"
#include "platform/sessionfolder.h"
#include "tests/support/temphome.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Two starts of the real program: the second hands its archive over.
class tst_Instances : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondStartHandsOverTheArchive();
    void startRemovesEarlierDocumentFolders();

private:
    QProcess *start(const QStringList &arguments);
    QString log() const;
    bool waitForLog(const QString &text, int timeoutMs) const;

    TempHome home;
    QTemporaryDir runtime; // the user's runtime folder of every start
    QString key;
    QList<QProcess *> processes;
};

void tst_Instances::initTestCase()
{
    key = QStringLiteral("veko-instances-%1").arg(qint64(::getpid()));
    QSettings ini(home.filePath(Enums::iniFileName()), QSettings::IniFormat);
    ini.setValue(QStringLiteral("log"), 1);
}

void tst_Instances::cleanupTestCase()
{
    for (QProcess *process : qAsConst(processes)) {
        process->kill();
        process->waitForFinished(5000);
        delete process;
    }
    // Take away the block a killed instance left behind.
    InstanceBlock(key).open();
}

QProcess *tst_Instances::start(const QStringList &arguments)
{
    auto *process = new QProcess;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VEKO_HOME"), home.path());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("VEKO_INSTANCE_KEY"), key);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // No office for the start-up check: an instance the test kills would
    // leave it writing its profile into the removed program folder.
    environment.insert(QStringLiteral("PATH"), QStringLiteral("/nonexistent"));
    process->setProcessEnvironment(environment);
    process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process->start(QStringLiteral(VEKO_BINARY), arguments);
    processes.append(process);
    return process;
}

QString tst_Instances::log() const
{
    QFile file(home.filePath(QStringLiteral("vlog.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

bool tst_Instances::waitForLog(const QString &text, int timeoutMs) const
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeoutMs) {
        if (log().contains(text))
            return true;
        QTest::qWait(50);
    }
    return false;
}

void tst_Instances::secondStartHandsOverTheArchive()
{
    const QString archive = home.filePath(QStringLiteral("shop.vbase"));
    QFile file(archive);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Veko600");
    file.close();

    QProcess *first = start({});
    QVERIFY(first->waitForStarted(5000));
    // The running instance's start-up ends with its title line.
    QVERIFY2(waitForLog(QStringLiteral("VekoBase 6.0.7"), 15000), qPrintable(log()));

    // The second start hands the archive over and ends; it never becomes a
    // window of its own.
    QProcess *second = start({QStringLiteral("  ") + archive + QStringLiteral(" ")});
    QVERIFY(second->waitForFinished(15000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QVERIFY2(waitForLog(QStringLiteral("MW importArchive ") + archive + QStringLiteral("\r\n"), 3000), qPrintable(log()));
    QCOMPARE(first->state(), QProcess::Running);

    // A killed instance leaves its block behind; the next start is the first
    // instance all the same and imports the archive during its own start-up.
    first->kill();
    QVERIFY(first->waitForFinished(5000));
    QProcess *third = start({archive});
    QVERIFY(third->waitForStarted(5000));
    QVERIFY2(waitForLog(QStringLiteral("MW:IAS import ") + archive, 15000), qPrintable(log()));
    QCOMPARE(third->state(), QProcess::Running);
}

// The filled documents of an earlier run, in the user's runtime folder, go
// when the program starts again; those of an instance still running stay.
void tst_Instances::startRemovesEarlierDocumentFolders()
{
    QVERIFY(runtime.isValid());
    // This test stands for another instance still running.
    const sessionFolder running(QStringLiteral("veko-documents"), runtime.path());
    QVERIFY(!running.path().isEmpty());
    const QString ended = runtime.filePath(QStringLiteral("veko-documents-Ab12Cd"));
    QVERIFY(QDir().mkdir(ended));
    QVERIFY(QFile::setPermissions(ended, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QFile document(QDir(ended).filePath(QStringLiteral("Offer_20260101_120000.odt")));
    QVERIFY(document.open(QIODevice::WriteOnly));
    document.close();

    const int before = log().count(QStringLiteral("VekoBase 6.0.7"));
    QProcess *program = start({});
    QVERIFY(program->waitForStarted(5000));
    QElapsedTimer clock;
    clock.start();
    while (log().count(QStringLiteral("VekoBase 6.0.7")) == before && clock.elapsed() < 15000)
        QTest::qWait(50);
    QVERIFY2(log().count(QStringLiteral("VekoBase 6.0.7")) > before, qPrintable(log()));
    QVERIFY(!QFileInfo::exists(ended));
    QVERIFY(QFileInfo(running.path()).isDir());
    program->kill();
    QVERIFY(program->waitForFinished(5000));
}

QTEST_GUILESS_MAIN(tst_Instances)
#include "tst_instances.moc"
