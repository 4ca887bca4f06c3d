/*
 * Runs SQL expressions on SQLite connections and compares the results with tables of expected
 * values, covering case mapping, accent removal, LIKE and the NOCASE and LOCALE collations. The
 * data-driven tests open a new in-memory connection per row, hand the expression to select() and
 * compare the QVariant or the error text it gives back. The last two tests look at how long the
 * functions stay registered: past the close of another connection, and between a load and an
 * unload of the automatic extension. That last case opens raw sqlite3 handles and reads them
 * through rawSelect().
 */
#include "sqlite/unicodeextension.h"
#include "tests/support/vsqliteconnection.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sqlite3.h>

// The collations and Unicode SQL functions that every "VSQLITE" connection carries.
class tst_SqlFunctions : public QObject
{
    Q_OBJECT

private:
    // The single value of a one-row SELECT, or the error's database text.
    static QVariant select(const QSqlDatabase &db, const QString &expression, QString *error = nullptr)
    {
        QSqlQuery query(db);
        if (!query.exec(QStringLiteral("SELECT ") + expression) || !query.next()) {
            // Written only on failure, so after a successful SELECT the caller's string is still
            // empty and can be tested with isEmpty().
            if (error)
                *error = query.lastError().databaseText();
            // A statement that runs but gives no row ends here too; collations() relies on that to
            // recognise a false condition.
            return QVariant();
        }
        return query.value(0);
    }

    // Runs a SELECT on a raw SQLite handle; the first column as text.
    static QString rawSelect(sqlite3 *db, const char *sql)
    {
        sqlite3_stmt *stmt = nullptr;
        QString value;
        // The text pointer belongs to the statement, so it is copied into a QString before the
        // statement is finalized.
        if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) == SQLITE_OK && sqlite3_step(stmt) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
        // Finalizing a null statement does nothing, so a failed prepare may pass here. A statement
        // left alive would make the caller's sqlite3_close() return SQLITE_BUSY.
        sqlite3_finalize(stmt);
        return value;
    }

private slots:
    void functions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QVariant>("expected");
        // The second column is declared as QVariant and QTest checks the streamed type against it,
        // so a plain QString has to be wrapped first.
        auto text = [](const char *utf8) { return QVariant(QString::fromUtf8(utf8)); };
        QTest::newRow("upper io") << "upper('ё')" << text("Ё");
        QTest::newRow("upper e acute") << "upper('é')" << text("É");
        QTest::newRow("upper Cyrillic word") << "upper('ёлка йод щука')" << text("ЁЛКА ЙОД ЩУКА");
        QTest::newRow("lower Cyrillic word") << "lower('ЁЛКА ЙОД ЩУКА')" << text("ёлка йод щука");
        // The mapping goes from one character to one character, so ß stays as it is and does not
        // grow to SS.
        QTest::newRow("upper sharp s") << "upper('ß')" << text("ß");
        QTest::newRow("title every letter") << "title('abc')" << text("ABC");
        // Position in the word plays no part: the last Σ becomes σ as well, not the word-final ς.
        QTest::newRow("fold sigma") << "fold('ΣΑΣ')" << text("σασ");
        QTest::newRow("unaccent ligature") << "unaccent('Æon')" << text("AEon");
        QTest::newRow("unaccent Cyrillic") << "unaccent('Ёлка Йод Қазақ')" << text("Елка Иод Казак");
        // One input character turns into 18, so the size of the result cannot be taken from the
        // number of characters that came in.
        QTest::newRow("unaccent longest") << "length(unaccent('ﷺ'))" << QVariant(qlonglong(18));
        QTest::newRow("upper ASCII") << "upper('abc_Z1 x')" << text("ABC_Z1 X");
        QTest::newRow("lower ASCII") << "lower('AbC_Z1')" << text("abc_z1");
        QTest::newRow("fold ASCII") << "fold('KELVIN')" << text("kelvin");
        // The accented letter follows a run of plain ASCII and must still be mapped.
        QTest::newRow("upper ASCII then accent") << "upper('abcé')" << text("ABCÉ");
        QTest::newRow("upper stops at a zero") << "length(upper(char(97, 0, 98)))" << QVariant(qlonglong(1));
        QTest::newRow("upper number") << "upper(12)" << text("12");
        QTest::newRow("upper empty") << "upper('')" << text("");
        // NULL is tested inside SQL, so the row compares the integer 1 and does not depend on how
        // a QVariant presents NULL.
        QTest::newRow("upper NULL") << "upper(NULL) IS NULL" << QVariant(qlonglong(1));
        QTest::newRow("unaccent NULL") << "unaccent(NULL) IS NULL" << QVariant(qlonglong(1));
        QTest::newRow("version") << "unicode_version()" << text("5.1.0.12");

        // LIKE ignores case and accents alike: Ё matches е here, and й matches и in the next row.
        QTest::newRow("like io any case") << "'Ёлка' LIKE '%елк%'" << QVariant(qlonglong(1));
        QTest::newRow("like short i") << "'Йод' LIKE 'иод'" << QVariant(qlonglong(1));
        QTest::newRow("like accent") << "'Café' LIKE 'CAFE'" << QVariant(qlonglong(1));
        QTest::newRow("like one char") << "'abc' LIKE 'a_c'" << QVariant(qlonglong(1));
        QTest::newRow("like one char missing") << "'ac' LIKE 'a_c'" << QVariant(qlonglong(0));
        // й takes two bytes in UTF-8, yet a single underscore covers it.
        QTest::newRow("like one char is a whole character") << "'aйc' LIKE 'a_c'" << QVariant(qlonglong(1));
        // The % takes "ab" and the underscore takes "c". In the next row the text is just "d",
        // which leaves nothing for the underscore, so the match fails.
        QTest::newRow("like run then one") << "'abcd' LIKE '%_d'" << QVariant(qlonglong(1));
        QTest::newRow("like run then one, too short") << "'d' LIKE '%_d'" << QVariant(qlonglong(0));
        QTest::newRow("like different") << "'abc' LIKE 'abd'" << QVariant(qlonglong(0));
        QTest::newRow("like escaped percent") << "'a%b' LIKE 'a!%b' ESCAPE '!'" << QVariant(qlonglong(1));
        QTest::newRow("like escaped percent, other") << "'axb' LIKE 'a!%b' ESCAPE '!'" << QVariant(qlonglong(0));
        QTest::newRow("like escaped escape") << "'a!b' LIKE 'a!!b' ESCAPE '!'" << QVariant(qlonglong(1));
        QTest::newRow("like escape after run") << "'xx_' LIKE '%!_' ESCAPE '!'" << QVariant(qlonglong(1));
        // An escape character with nothing after it has two outcomes: behind a % the match fails,
        // while behind an ordinary character the pattern simply ends, so 'a!' matches 'a' in the
        // next row.
        QTest::newRow("like escape ends pattern after run") << "'ab' LIKE 'a%!' ESCAPE '!'" << QVariant(qlonglong(0));
        QTest::newRow("like escape ends pattern") << "'a' LIKE 'a!' ESCAPE '!'" << QVariant(qlonglong(1));
        // LIKE and IS have the same precedence and group from the left, so this reads (NULL LIKE
        // 'a') IS NULL.
        QTest::newRow("like NULL text") << "NULL LIKE 'a' IS NULL" << QVariant(qlonglong(1));
        QTest::newRow("like NULL pattern") << "'a' LIKE NULL IS NULL" << QVariant(qlonglong(1));
        QTest::newRow("like NULL escape") << "'a' LIKE 'a' ESCAPE NULL IS NULL" << QVariant(qlonglong(1));
        // 50000 bytes is the longest pattern accepted; errors_data() goes one byte further and
        // expects a refusal.
        QTest::newRow("like pattern at the limit")
            << QStringLiteral("'abc' LIKE '%1'").arg(QString(50000, QLatin1Char('%')))
            << QVariant(qlonglong(1));
        // The pattern is "%a" forty times and then "b", against 20000 letters "a" with no "b" at
        // the end. A matcher that returned to every earlier % after a mismatch would try an
        // enormous number of splits before giving up.
        QTest::newRow("like many runs stays quick")
            << QStringLiteral("'%1' LIKE '%2b'").arg(QString(20000, QLatin1Char('a')),
                                                     QString(40, QLatin1Char('%')).replace(
                                                         QLatin1String("%"), QLatin1String("%a")))
            << QVariant(qlonglong(0));
    }
    void functions()
    {
        QFETCH(QString, expression);
        QFETCH(QVariant, expected);
        VSQLiteConnection connection(QStringLiteral(":memory:"));
        QVERIFY(connection.isOpen());
        QString error;
        const QVariant value = select(connection.db(), expression, &error);
        // Checked before the value, so a refused expression shows SQLite's message and not just a
        // mismatch.
        QVERIFY2(error.isEmpty(), qPrintable(error));
        QCOMPARE(value, expected);
    }

    void errors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("message");
        QTest::newRow("escape of two characters") << "'a' LIKE 'a' ESCAPE '!!'"
                                                  << "ESCAPE expression must be a single character";
        // An empty escape is an error, whereas ESCAPE NULL in functions_data() makes the whole
        // result NULL.
        QTest::newRow("empty escape") << "'a' LIKE 'a' ESCAPE ''"
                                      << "ESCAPE expression must be a single character";
        QTest::newRow("pattern over the limit")
            << QStringLiteral("'abc' LIKE '%1'").arg(QString(50001, QLatin1Char('%')))
            << "LIKE or GLOB pattern too complex";
        // The limit counts bytes: 25001 Cyrillic letters of two bytes each make 50002, over 50000
        // although the character count is far below it.
        QTest::newRow("pattern over the limit in bytes")
            << QStringLiteral("'abc' LIKE '%1'").arg(QString(25001, QChar(0x0439)))
            << "LIKE or GLOB pattern too complex";
    }
    void errors()
    {
        QFETCH(QString, expression);
        QFETCH(QString, message);
        VSQLiteConnection connection(QStringLiteral(":memory:"));
        QString error;
        // The value is dropped on purpose: had the expression succeeded, error would stay empty
        // and the comparison below would fail.
        select(connection.db(), expression, &error);
        QCOMPARE(error, message);
    }

    // COLLATE binds to the right operand alone, which is enough, because SQLite applies an
    // explicit collation on either side to the whole comparison.
    void collations_data()
    {
        QTest::addColumn<QString>("encoding");
        QTest::addColumn<QString>("expression");
        QTest::addColumn<qlonglong>("expected");
        // UTF-8: the extension's comparison by character keys.
        QTest::newRow("utf8 nocase Cyrillic") << "UTF-8" << "'ЁЛКА' = 'елка' COLLATE NOCASE" << 1LL;
        // Plain byte order would put é after f, since its first UTF-8 byte is above the ASCII
        // range.
        QTest::newRow("utf8 nocase e acute before f") << "UTF-8" << "'é' < 'f' COLLATE NOCASE" << 1LL;
        // Both letters have the base e but are not equal: the two-byte é sorts after the one-byte
        // e. In the Ё row above, both sides have the same byte length.
        QTest::newRow("utf8 nocase longer last") << "UTF-8" << "'e' < 'é' COLLATE NOCASE" << 1LL;
        QTest::newRow("utf8 nocase empty first") << "UTF-8" << "'' < 'a' COLLATE NOCASE" << 1LL;
        // UTF-16: the driver's case-insensitive comparison, which keeps accents.
        QTest::newRow("utf16 nocase case") << "UTF-16" << "'ЁЛКА' = 'ёлка' COLLATE NOCASE" << 1LL;
        // The same pair is equal under UTF-8 in the first row, so the database encoding decides
        // which comparison NOCASE uses.
        QTest::newRow("utf16 nocase accent counts") << "UTF-16" << "'ЁЛКА' = 'елка' COLLATE NOCASE" << 0LL;
        QTest::newRow("locale empty first") << "UTF-8" << "'' < 'a' COLLATE LOCALE" << 1LL;
        QTest::newRow("locale empty equal") << "UTF-8" << "'' = '' COLLATE LOCALE" << 1LL;
        QTest::newRow("locale different") << "UTF-8" << "'a' = 'b' COLLATE LOCALE" << 0LL;
        QTest::newRow("locale accent counts") << "UTF-16" << "'e' = 'é' COLLATE LOCALE" << 0LL;
    }
    void collations()
    {
        QFETCH(QString, encoding);
        QFETCH(QString, expression);
        QFETCH(qlonglong, expected);
        VSQLiteConnection connection(QStringLiteral(":memory:"));
        QSqlQuery pragma(connection.db());
        QVERIFY(pragma.exec(QStringLiteral("PRAGMA encoding = '%1'").arg(encoding)));
        // The comparison becomes a WHERE clause: a true one yields the row 1 and a valid QVariant,
        // a false one yields no row and an invalid QVariant.
        QCOMPARE(select(connection.db(), QStringLiteral("1 WHERE ") + expression).isValid(),
                 expected == 1);
    }

    // One statement matches every row against one pattern; the escape may
    // change from row to row.
    void likeOverManyRows()
    {
        VSQLiteConnection connection(QStringLiteral(":memory:"));
        QSqlQuery query(connection.db());
        QVERIFY(query.exec("CREATE TABLE t (n INTEGER, x TEXT, e TEXT)"));
        // The doubled backslash is C++ escaping; the column receives a single one.
        QVERIFY(query.exec("INSERT INTO t VALUES (1, 'a%', '!'), (2, 'a%', '\\'), "
                           "(3, 'a!b', '\\'), (4, 'a!b', '!'), (5, 'A%', '!'), (6, 'ä%', '!')"));
        QVERIFY(query.prepare("SELECT n FROM t WHERE x LIKE ? ESCAPE e ORDER BY n"));
        query.addBindValue(QStringLiteral("a!%"));
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
        QStringList matched;
        while (query.next())
            matched << query.value(0).toString();
        // With '!' as the escape the pattern means the literal text "a%", which rows 1, 5 and 6
        // match without regard to case or accent, and row 4 does not. With a backslash it means
        // "a!" followed by anything, which fits row 3 but not row 2.
        QCOMPARE(matched, QStringList() << "1" << "3" << "5" << "6");
    }

    void localeOrdersAnIndexedColumn()
    {
        VSQLiteConnection connection(QStringLiteral(":memory:"));
        QSqlQuery query(connection.db());
        QVERIFY(query.exec("CREATE TABLE t1 (f0 INTEGER PRIMARY KEY AUTOINCREMENT, f1 TEXT)"));
        QVERIFY(query.exec("CREATE INDEX IF NOT EXISTS index_1_1 ON t1(f1 COLLATE LOCALE)"));
        QVERIFY(query.exec("INSERT INTO t1 (f1) VALUES ('b'), (''), ('a'), ('c')"));
        // The ORDER BY names the same collation as the index, so SQLite can take the order from
        // the index that the out-of-order inserts above have built.
        QVERIFY(query.exec("SELECT f1 FROM t1 ORDER BY f1 COLLATE LOCALE ASC"));
        QStringList order;
        while (query.next())
            order << query.value(0).toString();
        QCOMPARE(order, QStringList() << "" << "a" << "b" << "c");
    }

    // A close elsewhere must not strip the functions from connections opened later.
    void functionsSurviveAnotherConnectionsClose()
    {
        // Declared before the connections, so it is destroyed after them and the files are closed
        // when the directory is removed.
        QTemporaryDir dir;
        VSQLiteConnection first(dir.filePath("a.vdb"));
        VSQLiteConnection second(dir.filePath("b.vdb"));
        first.db().close();
        VSQLiteConnection third(dir.filePath("c.vdb"));
        QCOMPARE(select(second.db(), "upper('ё')").toString(), QString::fromUtf8("Ё"));
        QCOMPARE(select(third.db(), "upper('ё')").toString(), QString::fromUtf8("Ё"));
    }

    void automaticExtensionLoadAndUnload()
    {
        // Loading again while already loaded also returns SQLITE_OK, and the single unload below
        // is enough to undo both calls.
        QCOMPARE(unicodeExtensionLoad(), SQLITE_OK);
        QCOMPARE(unicodeExtensionLoad(), SQLITE_OK);
        sqlite3 *loaded = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &loaded), SQLITE_OK);
        QCOMPARE(rawSelect(loaded, "SELECT upper('ё')"), QString::fromUtf8("Ё"));
        sqlite3_close(loaded);

        unicodeExtensionUnload();
        sqlite3 *plain = nullptr;
        QCOMPARE(sqlite3_open(":memory:", &plain), SQLITE_OK);
        // SQLite's built-in upper() changes ASCII letters only, so an unchanged ё shows that the
        // new connection did not get the extension.
        QCOMPARE(rawSelect(plain, "SELECT upper('ё')"), QString::fromUtf8("ё"));
        sqlite3_close(plain);
    }
};

// Creates a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_SqlFunctions)
#include "tst_sqlfunctions.moc"
