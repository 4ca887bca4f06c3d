/*
 * Runs the Linux process list against a made-up proc folder, a missing one and the real system.
 * addProcess() writes the two files per process that the names come from, and snapshot() must turn
 * them into entries ordered by pid. The last test looks up its own process, so the real proc
 * layout is covered too.
 */
#include "platform/linuxprocesslist.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Both files are flushed and closed when the function returns, so a snapshot taken afterwards sees
// their full contents.
void addProcess(const QTemporaryDir &root, const QString &pid, const QByteArray &comm, const QByteArray &cmdline)
{
    QDir().mkpath(root.filePath(pid));
    QFile commFile(root.filePath(pid + "/comm"));
    commFile.open(QIODevice::WriteOnly);
    commFile.write(comm + '\n');
    QFile cmdFile(root.filePath(pid + "/cmdline"));
    cmdFile.open(QIODevice::WriteOnly);
    cmdFile.write(cmdline);
}
}

class tst_ProcessList : public QObject
{
    Q_OBJECT
private slots:
    void readsProcFolders()
    {
        QTemporaryDir root;
        // The explicit length keeps the NUL bytes that end each argument: 40 characters of path, a
        // NUL, "-x" and a NUL make 44. Without it the array would stop at the first NUL.
        addProcess(root, "120", "soffice.bin", QByteArray("/usr/lib/libreoffice/program/soffice.bin\0-x\0", 44));
        addProcess(root, "7", "bash", QByteArray("-bash\0", 6));
        // The kernel cuts names to 15 characters; argv[0] gives the whole one.
        addProcess(root, "33", "a-very-long-pro", QByteArray("/opt/a-very-long-program-name\0", 30));
        // A cut name whose argv[0] is something else keeps the cut name.
        addProcess(root, "34", "renamed-process", QByteArray("python3\0", 8));
        QDir().mkpath(root.filePath("self"));
        QDir().mkpath(root.filePath("99")); // ended while listed: no comm

        linuxProcessList list(root.path());
        QVector<processList::entry> processes;
        QVERIFY(list.snapshot(processes));
        QCOMPARE(processes.size(), 4);
        // The order is by number: 7, 33, 34, 120. Sorted as text, 120 would come first.
        QCOMPARE(processes.at(0).pid, quint32(7));
        QCOMPARE(processes.at(0).name, QStringLiteral("bash"));
        QCOMPARE(processes.at(1).name, QStringLiteral("a-very-long-program-name"));
        QCOMPARE(processes.at(2).name, QStringLiteral("renamed-process"));
        QCOMPARE(processes.at(3).pid, quint32(120));
        QCOMPARE(processes.at(3).name, QStringLiteral("soffice.bin"));
    }

    void missingProcFolder()
    {
        linuxProcessList list("/nonexistent/proc");
        // Starts with an entry to show that a failed snapshot empties the list.
        QVector<processList::entry> processes {{1, "x"}};
        QVERIFY(!list.snapshot(processes));
        QVERIFY(processes.isEmpty());
    }

    void findsThisProcess()
    {
        QVector<processList::entry> processes;
        QVERIFY(processList::system()->snapshot(processes));
        const QString name = QFileInfo(QCoreApplication::applicationFilePath()).fileName();
        const auto it = std::find_if(processes.cbegin(), processes.cend(), [](const processList::entry &e) {
            return e.pid == quint32(QCoreApplication::applicationPid());
        });
        // A failing QVERIFY returns here, so the end iterator is not dereferenced below.
        QVERIFY(it != processes.cend());
        QCOMPARE(it->name, name);
    }
};

QTEST_GUILESS_MAIN(tst_ProcessList)
#include "tst_processlist.moc"
