#include "sqlite/databasesnapshot.h"
#include "tests/support/vsqliteconnection.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool run(const QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    return query.exec(statement);
}

int count(const QSqlDatabase &db)
{
    QSqlQuery query(db);
    return query.exec(QStringLiteral("SELECT COUNT(*) FROM t")) && query.next() ? query.value(0).toInt() : -1;
}
} // namespace

class tst_DatabaseSnapshot : public QObject
{
    Q_OBJECT
private slots:
    void init()
    {
        QVERIFY(dir.isValid());
        path = dir.filePath(QStringLiteral("Veko6_0.vdb"));
        QFile::remove(path);
        QFile::remove(path + "-journal");
        VSQLiteConnection made(path);
        QVERIFY(run(made.db(), QStringLiteral("CREATE TABLE t (a INTEGER)")));
        QVERIFY(run(made.db(), QStringLiteral("INSERT INTO t VALUES (1)")));
    }

    // The journal of a transaction killed before it wrote to the database.
    void staleJournalGoes()
    {
        QFile journal(path + "-journal");
        QVERIFY(journal.open(QIODevice::WriteOnly) && journal.write(QByteArray(512, '\0')) == 512);
        journal.close();
        VSQLiteConnection connection(path);
        QVERIFY(databaseSnapshot::removeStaleJournal(connection.db()));
        QVERIFY(!QFile::exists(path + "-journal"));
        QCOMPARE(count(connection.db()), 1);
        QVERIFY(run(connection.db(), QStringLiteral("INSERT INTO t VALUES (2)"))); // no transaction left open
        QVERIFY(!databaseSnapshot::removeStaleJournal(connection.db())); // nothing to remove
    }

    // Another connection in the middle of its transaction keeps its journal,
    // and its work; the attempt does not wait for it (the opening connection's
    // own wait would outlast the test's time).
    void writerAtWorkKeepsItsJournal()
    {
        VSQLiteConnection writer(path);
        QVERIFY(writer.db().transaction());
        QVERIFY(run(writer.db(), QStringLiteral("INSERT INTO t VALUES (2)")));
        QVERIFY(QFile::exists(path + "-journal"));

        VSQLiteConnection opening(path, QStringLiteral("QSQLITE_BUSY_TIMEOUT=3600000"));
        QVERIFY(!databaseSnapshot::removeStaleJournal(opening.db()));
        QVERIFY(QFile::exists(path + "-journal"));
        QVERIFY(writer.db().commit());
        QCOMPARE(count(opening.db()), 2);
    }

private:
    QTemporaryDir dir;
    QString path;
};

QTEST_GUILESS_MAIN(tst_DatabaseSnapshot)
#include "tst_databasesnapshot.moc"
