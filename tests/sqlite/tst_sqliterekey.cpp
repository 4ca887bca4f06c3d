#include "sqlite/rekeycopy.h"
#include "tests/support/filecontents.h"
#include "tests/support/killedchild.h"
#include "tests/support/rawsqlite.h"
#include "tests/support/vsqliteconnection.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString password = QStringLiteral("secret");

int unixMode(const QString &path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 07777) : -1;
}

QStringList folderEntries(const QString &path)
{
    return QFileInfo(path).dir().entryList(QDir::Files | QDir::Hidden | QDir::System);
}

bool isPlain(const QString &path)
{
    return RawSQLite::fileBytes(path).startsWith(RawSQLite::headerText());
}

// The child's work: removes the key of the database.
int removeKey(const QString &path)
{
    registerVSQLite();
    killedChild::sayReady();
    VSQLiteConnection removal(path, QStringLiteral("QSQLITE_REMOVE_KEY"), password);
    return removal.isOpen() ? 0 : 1;
}

}

class tst_SQLiteRekey : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir dir;
    int counter = 0;
    QString encryptedTemplate;
    QString rows;

    // A copy of the encrypted database in a folder of its own.
    QString freshDatabase()
    {
        const QString folder = dir.filePath(QString::number(++counter));
        QDir().mkpath(folder);
        const QString path = folder + "/Veko6_0.vdb";
        return QFile::copy(encryptedTemplate, path) ? path : QString();
    }

    static QString digestOf(const QString &path, const QString &key)
    {
        VSQLiteConnection db(path, QString(), key);
        QSqlQuery query(db.db());
        return db.isOpen() && query.exec("SELECT count(*) || ':' || group_concat(f1, '|') FROM "
                                         "(SELECT f1 FROM t1 ORDER BY f0)")
                       && query.next()
                   ? query.value(0).toString()
                   : QString();
    }

    static bool writeFile(const QString &path, const QByteArray &bytes)
    {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

private slots:
    void initTestCase()
    {
        QVERIFY(dir.isValid());
        registerVSQLite();
        // Big enough that a removal takes a while to copy.
        encryptedTemplate = dir.filePath("template.vdb");
        {
            RawSQLite plain(encryptedTemplate);
            QVERIFY(plain.fillSecretRows(60000));
            rows = plain.secretDigest();
        }
        VSQLiteConnection create(encryptedTemplate, "QSQLITE_CREATE_KEY", password);
        QVERIFY(create.isOpen());
    }

    // A copy left by a removal that died is emptied before it goes, so that a
    // second name of the file shows nothing of the rows either.
    void staleCopyEmptiedAndRemovedAtOpen()
    {
        const QString path = freshDatabase();
        const QString copy = rekeyCopy::copyPath(path);
        QVERIFY(writeFile(copy, QByteArray(RawSQLite::secretMarker()).repeated(1000)));
        const QString witness = dir.filePath(QString("witness%1").arg(counter));
        QVERIFY(::link(QFile::encodeName(copy).constData(), QFile::encodeName(witness).constData()) == 0);

        QCOMPARE(digestOf(path, password), rows);
        QCOMPARE(folderEntries(path), QStringList{"Veko6_0.vdb"});
        QCOMPARE(QFileInfo(witness).size(), qint64(0));
    }

    // A link at the copy's name goes; the file it points at stays as it is.
    void linkAtTheCopysNameRemoved()
    {
        const QString path = freshDatabase();
        const QString target = dir.filePath(QString("target%1").arg(counter));
        QVERIFY(writeFile(target, "not ours"));
        QVERIFY(QFile::link(target, rekeyCopy::copyPath(path)));
        QCOMPARE(digestOf(path, password), rows);
        QCOMPARE(folderEntries(path), QStringList{"Veko6_0.vdb"});
        QCOMPARE(fileContents(target), QByteArray("not ours"));
    }

    // A copy that a running change of the key holds is neither removed nor used.
    void lockedCopyLeftAlone()
    {
        const QString path = freshDatabase();
        const QString copy = rekeyCopy::copyPath(path);
        QVERIFY(writeFile(copy, "being written"));
        const int holder = ::open(QFile::encodeName(copy).constData(), O_RDWR);
        QVERIFY(holder >= 0 && ::flock(holder, LOCK_EX) == 0);

        QCOMPARE(digestOf(path, password), rows);
        {
            VSQLiteConnection removal(path, "QSQLITE_REMOVE_KEY", password);
            QVERIFY(!removal.isOpen());
            QCOMPARE(removal.db().lastError().driverText(), QString("Unable to change the database key"));
            QVERIFY2(removal.db().lastError().databaseText().contains(copy),
                     qPrintable(removal.db().lastError().databaseText()));
        }
        QCOMPARE(fileContents(copy), QByteArray("being written"));
        QVERIFY(!isPlain(path));
        ::close(holder);

        QCOMPARE(digestOf(path, password), rows);
        QCOMPARE(folderEntries(path), QStringList{"Veko6_0.vdb"});
    }

    // The removed key gives a database with the old permissions and nothing beside it.
    void removalKeepsThePermissions()
    {
        const QString path = freshDatabase();
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0640) == 0);
        {
            VSQLiteConnection removal(path, "QSQLITE_REMOVE_KEY", password);
            QVERIFY(removal.isOpen());
        }
        QVERIFY(isPlain(path));
        QCOMPARE(unixMode(path), 0640);
        QCOMPARE(folderEntries(path), QStringList{"Veko6_0.vdb"});
    }

    // A removal killed at random moments leaves the database encrypted or, when it
    // got that far, plain; a copy it leaves is the owner's alone, and the next open
    // removes it. While the database needs its key, no file holds a row in the clear.
    void killedRemoval()
    {
        // Kills land anywhere in the time of a whole removal, the shortest of three.
        qint64 span = 0;
        for (int i = 0; i < 3; ++i) {
            const killedChild whole = killedChild::run({"--remove-key", freshDatabase()}, -1);
            QVERIFY2(whole.ready && whole.finished, qPrintable(whole.errors));
            span = i == 0 ? whole.microseconds : qMin(span, whole.microseconds);
        }
        QRandomGenerator random(20261215);
        int finished = 0;
        int copiesLeft = 0;
        for (int round = 0; round < 25; ++round) {
            const QString path = freshDatabase();
            const qint64 delay = random.bounded(int(span));
            const killedChild child = killedChild::run({"--remove-key", path}, delay);
            QVERIFY2(child.ready, qPrintable(child.errors));
            finished += child.finished ? 1 : 0;

            const QString copy = rekeyCopy::copyPath(path);
            const QStringList before = folderEntries(path);
            for (const QString &name : before)
                QVERIFY2(name == "Veko6_0.vdb" || name == "Veko6_0.vdb-rekey", qPrintable(name));
            if (QFileInfo::exists(copy)) {
                ++copiesLeft;
                QCOMPARE(unixMode(copy), 0600);
            }

            const bool plain = isPlain(path);
            QVERIFY(!child.finished || plain);
            QCOMPARE(digestOf(path, plain ? QString() : password), rows);
            const QStringList after = folderEntries(path);
            for (const QString &name : after)
                QVERIFY2(name == "Veko6_0.vdb" || name == "Veko6_0.vdb-journal", qPrintable(name));
            if (!plain) {
                for (const QString &name : after) {
                    const QByteArray bytes = fileContents(QFileInfo(path).dir().filePath(name));
                    QVERIFY2(!bytes.contains(RawSQLite::secretMarker()), qPrintable(name));
                }
            }
        }
        qInfo("whole removal %lld us; of 25 kills %d came after the end, %d left a copy", span, finished,
              copiesLeft);
        QVERIFY(copiesLeft > 0);
    }
};

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc == 3 && qstrcmp(argv[1], "--remove-key") == 0)
        return removeKey(QString::fromLocal8Bit(argv[2]));
    tst_SQLiteRekey test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_sqliterekey.moc"
