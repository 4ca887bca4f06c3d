/*
 * Checks how SQLiteConnectOptions::parse() turns a connect-option string into typed fields. The
 * data slot builds a table of input strings with the expected fields, and Qt Test runs the test
 * slot once per row to parse the string and compare the fields. No database is opened, so a case
 * is only text in and values out. Where a row does not set a field, it expects the default: 5000
 * for the timeout, false for the flags, KeyNone and an empty key.
 */
#include "sqlite/sqliteconnectoptions.h"

#include <QtTest>

class tst_SQLiteConnectOptions : public QObject
{
    Q_OBJECT

private slots:
    void parse_data()
    {
        QTest::addColumn<QString>("options");
        QTest::addColumn<int>("busy");
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("uri");
        QTest::addColumn<bool>("sharedCache");
        QTest::addColumn<int>("keyMode");
        QTest::addColumn<QString>("newKey");
        // Values streamed into a row must match the columns in order and type, so the enum values
        // go in as int.
        const int none = SQLiteConnectOptions::KeyNone;
        QTest::newRow("empty") << "" << 5000 << false << false << false << none << "";
        QTest::newRow("busy") << "QSQLITE_BUSY_TIMEOUT=1000" << 1000 << false << false << false << none << "";
        // Blanks are dropped inside a name too: "QSQLITE_OPEN_READ ONLY" still sets readOnly.
        QTest::newRow("blanks everywhere")
            << " QSQLITE_BUSY_TIMEOUT = 12 ; QSQLITE_OPEN_READ ONLY ;QSQLITE_OPEN_URI "
            << 12 << true << true << false << none << "";
        QTest::newRow("lower case ignored") << "qsqlite_busy_timeout=10;qsqlite_open_readonly"
                                            << 5000 << false << false << false << none << "";
        QTest::newRow("busy not a number") << "QSQLITE_BUSY_TIMEOUT=abc" << 5000 << false << false << false << none << "";
        // Only decimal digits count: "0x10" is not taken as 16, it fails to parse and the default
        // stays.
        QTest::newRow("busy hex") << "QSQLITE_BUSY_TIMEOUT=0x10" << 5000 << false << false << false << none << "";
        QTest::newRow("busy empty") << "QSQLITE_BUSY_TIMEOUT=" << 5000 << false << false << false << none << "";
        QTest::newRow("busy zero") << "QSQLITE_BUSY_TIMEOUT=0" << 0 << false << false << false << none << "";
        QTest::newRow("busy negative") << "QSQLITE_BUSY_TIMEOUT=-5" << -5 << false << false << false << none << "";
        // A value that does not parse leaves the earlier one in place: 100, then 200, then "x"
        // gives 200.
        QTest::newRow("last busy that parses wins")
            << "QSQLITE_BUSY_TIMEOUT=100;QSQLITE_BUSY_TIMEOUT=200;QSQLITE_BUSY_TIMEOUT=x"
            << 200 << false << false << false << none << "";
        QTest::newRow("shared cache") << "QSQLITE_ENABLE_SHARED_CACHE" << 5000 << false << false << true << none << "";
        // Names must match whole, so the suffix "_X" keeps this item from setting readOnly.
        QTest::newRow("unknown and empty items") << ";;FOO=1;QSQLITE_OPEN_READONLY_X;"
                                                 << 5000 << false << false << false << none << "";
        QTest::newRow("create then remove key") << "QSQLITE_CREATE_KEY;QSQLITE_REMOVE_KEY"
                                                << 5000 << false << false << false
                                                << int(SQLiteConnectOptions::KeyRemove) << "";
        // The dropping of blanks reaches the value as well, so a new key cannot contain blanks
        // when given this way.
        QTest::newRow("update key") << "QSQLITE_UPDATE_KEY = new key" << 5000 << false << false << false
                                    << int(SQLiteConnectOptions::KeyUpdate) << "newkey";
        // Mode and key are kept apart: the later item replaces the mode, while the "k" of the
        // earlier one stays.
        QTest::newRow("update then create") << "QSQLITE_UPDATE_KEY=k;QSQLITE_CREATE_KEY"
                                            << 5000 << false << false << false
                                            << int(SQLiteConnectOptions::KeyCreate) << "k";
    }
    void parse()
    {
        QFETCH(QString, options);
        QFETCH(int, busy);
        QFETCH(bool, readOnly);
        QFETCH(bool, uri);
        QFETCH(bool, sharedCache);
        QFETCH(int, keyMode);
        QFETCH(QString, newKey);
        const SQLiteConnectOptions parsed = SQLiteConnectOptions::parse(options);
        QCOMPARE(parsed.busyTimeout, busy);
        QCOMPARE(parsed.readOnly, readOnly);
        QCOMPARE(parsed.uri, uri);
        QCOMPARE(parsed.sharedCache, sharedCache);
        QCOMPARE(int(parsed.keyMode), keyMode);
        // A null QString equals an empty one here, so the rows need not tell "no key" from "empty
        // key".
        QCOMPARE(parsed.newKey, newKey);
    }
};

QTEST_GUILESS_MAIN(tst_SQLiteConnectOptions)
#include "tst_sqliteconnectoptions.moc"
