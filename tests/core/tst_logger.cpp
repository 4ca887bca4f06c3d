/*
 * Checks the two logs a logger writes: line formats, user name, size limits, file permissions,
 * folding of repeated lines and writing from several threads. Tests set up a temporary home,
 * create a logger in it, usually fix its clock, write lines and compare the raw bytes of the
 * files. A logger may still hold a count of repeats, which it writes when destroyed, so its folder
 * and clock data have to outlive it.
 */
#include "core/logger.h"
#include "tests/support/envvalue.h"
#include "tests/support/filecontents.h"
#include "tests/support/temphome.h"

#include <QtConcurrent>
#include <QtTest>

namespace {

// Day 3 and month 2 differ so that swapping them shows, and the small values show the zero
// padding: 7 ms must appear as 007.
const QDateTime fixedTime(QDate(2025, 2, 3), QTime(14, 5, 9, 7));

// A file that can't be opened reads as empty, so tests that care whether a log exists ask for that
// separately.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Sets the file to exactly this size, replacing what it held. A failed QVERIFY here returns from
// fill() only; the calling test records the failure but runs on.
void fill(const QString &path, qint64 size)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QVERIFY(file.write(QByteArray(size, 'x')) == size);
}

} // namespace

class tst_Logger : public QObject
{
    Q_OBJECT
private slots:
    void pathsInProgramFolder()
    {
        TempHome home;
        logger log;
        QCOMPARE(log.logPath, home.filePath("vlog.txt"));
        QCOMPARE(log.adminLogPath, home.filePath("admin_log.txt"));
        // Creating a logger is enough to make it the one instance() returns.
        QCOMPARE(logger::instance(), &log);
    }

    void lineFormats()
    {
        TempHome home;
        EnvValue username("USERNAME", "anna", true);
        logger log;
        log.setClock([] { return fixedTime; });
        log.write(QString::fromUtf8("MW:CTDb ошибка"));
        log.write("second");
        log.writeAdmin("Create object");
        // The general log has day.month and milliseconds. The administrator's has the year first,
        // then day and month, so 3 February 2025 reads 2025.03.02, followed by the user and no
        // milliseconds. Both end lines with \r\n, and text is stored as UTF-8.
        QCOMPARE(readAll(home.filePath("vlog.txt")),
                 QString::fromUtf8("03.02 14:05:09:007  MW:CTDb ошибка\r\n"
                                   "03.02 14:05:09:007  second\r\n").toUtf8());
        QCOMPARE(readAll(home.filePath("admin_log.txt")),
                 QByteArray("2025.03.02 14:05:09  anna  Create object\r\n"));
    }

    void userName_data()
    {
        QTest::addColumn<QByteArray>("username");
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("expected");
        QTest::newRow("USERNAME first") << QByteArray("win") << QByteArray("unix") << "win";
        QTest::newRow("USERNAME unset") << QByteArray() << QByteArray("unix") << "unix";
        QTest::newRow("both unset") << QByteArray() << QByteArray() << "";
    }
    void userName()
    {
        QFETCH(QByteArray, username);
        QFETCH(QByteArray, user);
        QFETCH(QString, expected);
        TempHome home;
        // A null QByteArray stands for an unset variable. Both are arranged before the logger is
        // created, since userName is compared right after construction with no call in between.
        EnvValue a("USERNAME", username, !username.isNull());
        EnvValue b("USER", user, !user.isNull());
        logger log;
        QCOMPARE(log.userName, expected);
        log.setClock([] { return fixedTime; });
        log.writeAdmin("Edit form");
        QCOMPARE(readAll(home.filePath("admin_log.txt")),
                 "2025.03.02 14:05:09  " + expected.toUtf8() + "  Edit form\r\n");
    }

    // A log starts anew only once it is larger than its limit; the general
    // one is moved aside with what it held, the administrator's emptied.
    void sizeLimits_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("emptied");
        // The limit is 1024 * 1024 bytes and is compared with the size before the write. At
        // exactly 1048576 the 25-byte line is still appended, giving 1048601; one byte more and
        // the log starts anew.
        QTest::newRow("general at limit") << false << qint64(1048576) << false;
        QTest::newRow("general past limit") << false << qint64(1048577) << true;
        QTest::newRow("admin at limit") << true << qint64(10485760) << false;
        QTest::newRow("admin past limit") << true << qint64(10485761) << true;
    }
    void sizeLimits()
    {
        QFETCH(bool, admin);
        QFETCH(qint64, size);
        QFETCH(bool, emptied);
        TempHome home;
        EnvValue username("USERNAME", "u", true);
        logger log;
        log.setClock([] { return fixedTime; });
        const QString path = admin ? log.adminLogPath : log.logPath;
        // The file is filled after the logger was created, so the size has to be noticed when
        // writing, not just at construction.
        fill(path, size);
        if (admin)
            log.writeAdmin("new");
        else
            log.write("new");
        const QByteArray line = admin ? QByteArray("2025.03.02 14:05:09  u  new\r\n")
                                      : QByteArray("03.02 14:05:09:007  new\r\n");
        QFile file(path);
        // Size and tail together show whether the old content stayed: an emptied log holds just
        // the new line, otherwise the line follows all the old bytes.
        QCOMPARE(file.size(), emptied ? line.size() : size + line.size());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.seek(file.size() - line.size()));
        QCOMPARE(file.readAll(), line);
        const QFileInfo aside(logger::asidePath(path));
        if (emptied && !admin) {
            QCOMPARE(aside.size(), size);
            QCOMPARE(readAll(aside.filePath()), QByteArray(size, 'x'));
        } else {
            QVERIFY(!aside.exists());
        }
    }

    void asidePaths_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("aside");
        // The ".1" goes before the last suffix, or at the end if the file name has none. Only the
        // file name counts: the dot in "/home/a.b" is left alone.
        QTest::newRow("vlog.txt") << "/home/a/vlog.txt" << "/home/a/vlog.1.txt";
        QTest::newRow("two dots") << "/home/a/debug.run.log" << "/home/a/debug.run.1.log";
        QTest::newRow("no suffix") << "/home/a/vlog" << "/home/a/vlog.1";
        QTest::newRow("dotted folder") << "/home/a.b/vlog" << "/home/a.b/vlog.1";
    }
    void asidePaths()
    {
        QFETCH(QString, path);
        QFETCH(QString, aside);
        QCOMPARE(logger::asidePath(path), aside);
    }

    // Only the last full log is kept aside, as its owner's alone, whatever
    // an older one there was.
    void fullLogMovedAsideOnce()
    {
        TempHome home;
        logger log;
        log.setClock([] { return fixedTime; });
        const QString aside = home.filePath("vlog.1.txt");
        // An older aside file, readable by others, is already in the way. It must be replaced, and
        // neither its permissions nor those of the full log may carry over.
        fill(aside, 5);
        QVERIFY(QFile::setPermissions(aside, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                 | QFile::ReadOther));
        fill(log.logPath, logger::generalLimit + 1);
        QVERIFY(QFile::setPermissions(log.logPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther));
        log.write("first");
        QCOMPARE(QFileInfo(aside).size(), logger::generalLimit + 1);
        QCOMPARE(storedPermissions(aside), QFile::ReadOwner | QFile::WriteOwner);
        QCOMPARE(readAll(log.logPath), QByteArray("03.02 14:05:09:007  first\r\n"));

        // Two bytes past the limit this time, so the size tells this aside file from the previous
        // one.
        fill(log.logPath, logger::generalLimit + 2);
        log.write("second");
        QCOMPARE(QFileInfo(aside).size(), logger::generalLimit + 2);
        QCOMPARE(readAll(log.logPath), QByteArray("03.02 14:05:09:007  second\r\n"));
        // Names come sorted, and the exact list also proves that no second numbered file was made.
        QCOMPARE(QDir(home.path()).entryList({"vlog*"}, QDir::Files), QStringList({"vlog.1.txt", "vlog.txt"}));
    }

    // A peer sending junk writes the same line for each datagram: the
    // repeats are counted, stamped with the last one's time, and written
    // before the next other line, or when the log goes.
    void repeatedLinesCounted()
    {
        TempHome home;
        QDateTime at = fixedTime;
        QByteArray written;
        {
            logger log;
            // The clock reads "at" by reference, so the test moves time by assigning to it.
            log.setClock([&at] { return at; });
            log.write("read dg not from 88 89 90");
            // The first write above is not a repeat, so the count is 11040. The last turn sets the
            // time 11039 ms after 14:05:09.007, hence the stamp 14:05:20.046.
            for (int i = 0; i < 11040; ++i) {
                at = fixedTime.addMSecs(i);
                log.write("read dg not from 88 89 90");
            }
            // Time steps back to 14:05:10.007 before the next other line. The summary still shows
            // 14:05:20.046, which proves it carries the time of the last repeat, not of the moment
            // it is written.
            at = fixedTime.addSecs(1);
            log.write("hp 4, stop timerWait");
            log.write("hp 4, stop timerWait");
            log.write("wt 1 0, wc:0");
            // Not a repeat, because another line came between: only consecutive equal lines are
            // folded.
            log.write("hp 4, stop timerWait");
            log.write("preptodie");
            log.write("preptodie");
            log.write("preptodie");
            // Read while the logger is alive, so the two repeats of "preptodie" are still pending
            // and absent here. Leaving the scope destroys the logger, which writes their summary.
            written = readAll(log.logPath);
        }
        QCOMPARE(written, QByteArray("03.02 14:05:09:007  read dg not from 88 89 90\r\n"
                                     "03.02 14:05:20:046  last line repeated 11,040 times\r\n"
                                     "03.02 14:05:10:007  hp 4, stop timerWait\r\n"
                                     "03.02 14:05:10:007  last line repeated once\r\n"
                                     "03.02 14:05:10:007  wt 1 0, wc:0\r\n"
                                     "03.02 14:05:10:007  hp 4, stop timerWait\r\n"
                                     "03.02 14:05:10:007  preptodie\r\n"));
        QVERIFY(readAll(home.filePath("vlog.txt")).endsWith("03.02 14:05:10:007  preptodie\r\n"
                                                           "03.02 14:05:10:007  last line repeated 2 times\r\n"
                                                           ));
    }

    void changedLogPath()
    {
        TempHome home;
        logger log;
        // The path is changed before the first write, and the default file must not have been
        // created by then.
        log.logPath = home.filePath("elsewhere.txt");
        log.write("moved");
        QVERIFY(readAll(home.filePath("elsewhere.txt")).endsWith("  moved\r\n"));
        QVERIFY(!QFile::exists(home.filePath("vlog.txt")));
    }

    void unwritableLogIsSilent()
    {
        TempHome home;
        logger log;
        // The folder doesn't exist, and the logger neither creates it nor fails. The same object
        // must then write normally once its path is usable.
        log.logPath = home.filePath("no/such/folder/vlog.txt");
        log.write("lost");
        QVERIFY(!QFile::exists(log.logPath));
        log.logPath = home.filePath("vlog.txt");
        log.write("kept");
        QVERIFY(readAll(log.logPath).endsWith("  kept\r\n"));
    }

    // The general log names the manager's addresses: only its owner reads
    // it, whether it is new, left readable by an older run or begun anew at
    // its limit.
    void generalLogOwnerOnly_data()
    {
        QTest::addColumn<qint64>("before"); // the size of an older log; -1: none
        QTest::newRow("new log") << qint64(-1);
        QTest::newRow("older readable log") << qint64(10);
        QTest::newRow("moved aside past its limit") << logger::generalLimit + 1;
    }
    void generalLogOwnerOnly()
    {
        QFETCH(qint64, before);
        TempHome home;
        logger log;
        if (before >= 0) {
            fill(log.logPath, before);
            // Opened up to group and others on purpose, so the write itself has to narrow the
            // permissions of a file that already exists.
            QVERIFY(QFile::setPermissions(log.logPath, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup
                                                           | QFile::ReadOther));
        }
        log.write("MW manager 192.168.1.5:4250");
        QCOMPARE(storedPermissions(log.logPath), QFile::ReadOwner | QFile::WriteOwner);
        QVERIFY(readAll(log.logPath).endsWith("  MW manager 192.168.1.5:4250\r\n"));
    }

    // The GUI and the network thread write at once: lines never interleave.
    void concurrentLinesStayWhole()
    {
        TempHome home;
        logger log;
        QVector<int> jobs;
        for (int i = 0; i < 400; ++i)
            jobs << i;
        // Runs the lambda on pool threads and returns when all 400 calls are done, so the file is
        // complete when read. The numbers make each line different, which keeps them from being
        // folded as repeats.
        QtConcurrent::blockingMap(jobs, [&](int i) {
            log.write(QStringLiteral("line %1 ").arg(i) + QString(200, QLatin1Char('z')));
        });
        const QList<QByteArray> lines = readAll(log.logPath).split('\n');
        // Each of the 400 lines ends with a newline, so splitting leaves a 401st, empty piece.
        QCOMPARE(lines.size(), 401);
        QVERIFY(lines.last().isEmpty());
        QSet<QByteArray> seen;
        for (int i = 0; i < 400; ++i) {
            const QByteArray &line = lines.at(i);
            QVERIFY2(line.endsWith(QByteArray(200, 'z') + '\r'), line.constData());
            // "  line " is 7 characters long, so start points at the first digit and the number
            // runs to the next space.
            const int start = line.indexOf("  line ") + 7;
            seen.insert(line.mid(start, line.indexOf(' ', start) - start));
        }
        // A set drops duplicates, so 400 distinct numbers in 400 lines means none was lost or
        // written twice.
        QCOMPARE(seen.size(), 400);
    }
};

QTEST_GUILESS_MAIN(tst_Logger)
#include "tst_logger.moc"
