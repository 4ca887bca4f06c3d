#include "core/qdetachableprocess.h"
#include "tests/support/filecontents.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class tst_QDetachableProcess : public QObject
{
    Q_OBJECT
private slots:
    void processOutlivesTheObject()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString done = dir.filePath("done");
        qint64 pid = 0;
        {
            QDetachableProcess process;
            // The program writes to its output after the object is gone: that
            // must neither end it nor make the destructor wait for it.
            process.start("/bin/sh", {"-c", "sleep 0.5; echo out; echo err >&2; echo finished > \"$0\"", done});
            process.detach();
            pid = process.processId();
            QVERIFY(pid > 0);
            QCOMPARE(process.state(), QProcess::NotRunning);
        }
        QVERIFY(!QFile::exists(done)); // still running when the object went
        QTRY_COMPARE_WITH_TIMEOUT(fileContents(done), QByteArray("finished\n"), 10000);
        // Once it ends it is reaped, not left behind as a zombie.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(QStringLiteral("/proc/%1").arg(pid)), 5000);
    }

    void programThatDoesNotStart()
    {
        QDetachableProcess process;
        process.start("/nonexistent/program", QStringList());
        process.detach();
        QCOMPARE(process.state(), QProcess::NotRunning);
        QCOMPARE(process.error(), QProcess::FailedToStart);
    }
};

QTEST_GUILESS_MAIN(tst_QDetachableProcess)
#include "tst_qdetachableprocess.moc"
