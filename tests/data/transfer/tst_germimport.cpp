/*
 * Runs data imports through the engine on real text files and reads the tables back. A test builds
 * a schema, writes a file, sends the request and compares first the answer and then the stored
 * rows. The answer 13:13 comes from an import that ran to its end but also from a cancelled one,
 * so the rows have to be checked as well. The last test sends other requests from inside the
 * progress hook, while the import is still running. Each data row gets an engine of its own; the
 * temporary folder is shared by them all.
 */
#include "core/uiprefs.h"
#include "data/engine/localrequest.h"
#include "data/schema/projectschema.h"
#include "data/transfer/importrequest.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omnumberfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/omobject.h"
#include "tests/support/data/enginefixture.h"

#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextCodec>
#include <QtTest>

// Orders (object 3: name F1 key, amount F2 with 2 decimals, date F3, note F4
// text, customer link F5 to object 5) and customers (object 5: name F1).
class tst_GermImport : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void importsFile_data();
    void importsFile();
    void encodings_data();
    void encodings();
    void storedAsCardsStoreThem_data();
    void storedAsCardsStoreThem();
    void oneColumnKeepsEmptyLines();
    void decimalComma();
    void duplicateModes_data();
    void duplicateModes();
    void linkObject_data();
    void linkObject();
    void linkObjectCellsUnquoted();
    void cancelWritesNothing();
    void manyLinesWithoutCheck();
    void failureRollsBack_data();
    void failureRollsBack();
    void overlongLineRefused();
    void refusedRequests_data();
    void refusedRequests();
    void noRequestWhileImporting_data();
    void noRequestWhileImporting();

private:
    static void build(EngineFixture &f)
    {
        omObject *orders = f.project.addObject(3, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 1);
        // addField() returns the base type, so the cast is needed to reach decimals. It is set
        // before f.build(), as are all the definitions.
        static_cast<omNumberField *>(f.project.addField(orders, Enums::FT_Number, 2))->decimals = 2;
        f.project.addField(orders, Enums::FT_Date, 3);
        f.project.addField(orders, Enums::FT_Text, 4);
        f.project.addLink(orders, 5, 5);
        omObject *customers = f.project.addObject(5, QStringLiteral("Customers"));
        f.project.addField(customers, Enums::FT_String, 1);
        QVERIFY(f.build());
    }
    // Sales (object 7), a link object between orders (3) and customers (5)
    // with a note F3; its rows live in t3_5.
    static void buildSales(EngineFixture &f)
    {
        omObject *orders = f.project.addObject(3, QStringLiteral("Orders"));
        f.project.addField(orders, Enums::FT_String, 1);
        omObject *customers = f.project.addObject(5, QStringLiteral("Customers"));
        f.project.addField(customers, Enums::FT_String, 1);
        omObject *link = f.project.addObject(7, QStringLiteral("Sales"));
        link->type = 2;
        // Both ends of the link object are marked inLink, and f1 and f2 of t3_5 then hold the ids
        // of the order and the customer.
        f.project.addLink(link, 1, 3)->inLink = true;
        f.project.addLink(link, 2, 5)->inLink = true;
        f.project.addField(link, Enums::FT_String, 3);
        QVERIFY(f.build());
        // The link table is made by a call of its own after f.build(). The check below makes sure
        // that it also got f3, the note, without which the linkObject tests would fail for another
        // reason.
        QVERIFY(projectSchema::createLinkTable(f.project.db(), 3, 5));
        const QStringList columns = f.rows("SELECT name FROM pragma_table_info('t3_5')");
        QVERIFY2(columns.contains("f3"), qPrintable(columns.join(',')));
    }
    // Writes the bytes as they are, with no text mode, so the line ends of a test reach the reader
    // unchanged. The counter gives each file a new name in the shared folder, and the QFile
    // closes, and so flushes, before the caller gets the path.
    QString write(const QByteArray &bytes)
    {
        const QString path = dir.filePath(QStringLiteral("in%1.csv").arg(++files));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    }
    static void import(EngineFixture &f, const QString &path, int mode = 0,
                       const QString &codec = QStringLiteral("UTF-8"),
                       const QString &sep = QStringLiteral(";"))
    {
        // Seven parts: object id, table, duplicate mode, codec, a number that is 10 here whatever
        // the file holds, separator and path. The last arg() fills its three places in one pass,
        // so a percent sign in the separator or path is not taken for a marker.
        f.request(Enums::RC_ImportData, QStringLiteral("3||;t3||;%1||;%2||;10||;%3||;%4")
                                            .arg(mode)
                                            .arg(codec, importRequest::separatorPart(sep), path));
    }
    // Record ids grow as lines are stored, so ordering by f0 gives the order of the file. A row
    // comes back as its values joined by bars, with NULL written out.
    static QStringList orders(EngineFixture &f)
    {
        return f.rows(QStringLiteral("SELECT f1, f2, f3, f4, f5 FROM t3 ORDER BY f0"));
    }

    QTemporaryDir dir;
    int files = 0;
};

// The date format is a global setting that the import reads, so it is fixed before the first test:
// 01.02.2024 has to mean the first of February.
void tst_GermImport::initTestCase() { uiPrefs::dateFormat = QStringLiteral("dd.MM.yyyy"); }

void tst_GermImport::importsFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QString>("sep");
    const QByteArray header = "F1;F2;F3;F4;F5";
    // A date is stored as its Julian day, 2460342 for 01.02.2024, and text that is no date as 0.
    // Ann is made by the first line and found by the second, so both link to record 1.
    QTest::newRow("crlf") << header + "\r\npen;2;01.02.2024;n;Ann\r\ncup;3;x;m;Ann\r\n"
                          << QStringList{"pen|2|2460342|n|1", "cup|3|0|m|1"} << ";";
    // An empty link cell is stored as -1, whereas a link column missing from the file leaves NULL,
    // as the rows with fewer columns show. The last line counts although no line end follows it.
    QTest::newRow("lf without final end") << header + "\npen;2;;n;\ncup;3;;m;Bob"
                                          << QStringList{"pen|2|0|n|-1", "cup|3|0|m|1"} << ";";
    QTest::newRow("quoted separator, quotes and line feed")
        << header + "\n\"a;b\";1;;\"line1\nline2\";\n\"say \"\"hi\"\"\";1;;\"x\ny\";\n"
        << QStringList{"a;b|1|0|line1\nline2|-1", "say \"hi\"|1|0|x\ny|-1"} << ";";
    // F1 is a string field and turns the one line feed into three blanks; the text field F4 above
    // keeps its line feeds.
    QTest::newRow("line feed in a string field becomes blanks")
        << header + "\r\n\"a\nb\";1;;;\r\n" << QStringList{"a   b|1|0||-1"} << ";";
    QTest::newRow("two-byte separator before a quoted line feed")
        << QStringLiteral("F1¦F4\n\"a¦b\"¦\"x\ny\"\n").toUtf8() << QStringList{"a¦b|0|0|x\ny|NULL"}
        << QStringLiteral("¦");
    // In UTF-8 both ¦ and ¢ start with the byte C2, so a reader that looked for the first byte
    // alone would cut ¢x apart.
    QTest::newRow("two-byte separator beside a character of the same first byte")
        << QStringLiteral("F1¦F2\n¢x¦2\n").toUtf8() << QStringList{"¢x|2|0||NULL"}
        << QStringLiteral("¦");
    // the reader takes the file in chunks of 65536 bytes; "¦" starts on the last byte of the first
    const QByteArray head = QStringLiteral("F1¦F4\n").toUtf8();
    // The header takes 7 bytes, ¦ counting as two, so 65528 letters bring the file to 65535 bytes.
    // The first byte of the next ¦ is then number 65536 and its second byte falls into the
    // following chunk.
    const QByteArray pad(65535 - head.size(), 'p');
    QTest::newRow("two-byte separator across the reader's chunks")
        << head + pad + QStringLiteral("¦\"x\ny\"\n").toUtf8()
        << QStringList{QString::fromLatin1(pad) + "|0|0|x\ny|NULL"} << QStringLiteral("¦");
    // The request's own marks are made of bars, which the separator travels apart from.
    QTest::newRow("separator of bars")
        << QByteArray("F1|F4|F2\r\n\"a|\"|\"|b\"|1\r\n") << QStringList{"a||1|0||b|NULL"} << "|";
    QTest::newRow("separator of two bars")
        << QByteArray("F1||F4\r\n\"a|\"||\"|b\"\r\n") << QStringList{"a||0|0||b|NULL"} << "||";
    QTest::newRow("crlf inside a quoted cell kept")
        << QByteArray("F1;F4\r\n\"a\";\"x\r\ny\"\r\n") << QStringList{"a|0|0|x\r\ny|NULL"} << ";";
    // The quotes here stand right before a separator or fill the whole cell: """" is one quote
    // character, and "q""; r" goes on past the doubled quote and the semicolon.
    QTest::newRow("the export's quoting of quotes before the separator")
        << header + "\r\n\"q\"\"; r\";2;;\"He said \"\"hi\"\"; ok, x\";\r\n\"\"\"\";3;;\"\"\"\";\r\n"
        << QStringList{"q\"; r|2|0|He said \"hi\"; ok, x|-1", "\"|3|0|\"|-1"} << ";";
    QTest::newRow("empty quoted cell is empty text")
        << header + "\n\"\";1;;;\n" << QStringList{"|1|0||-1"} << ";";
    // The escape \xFF ends at the semicolon, which is no hex digit, so the separator stays a
    // character of its own.
    QTest::newRow("bytes that are no UTF-8 become replacement characters")
        << QByteArray("F1;F4\npen\xFF;x\n") << QStringList{QStringLiteral("pen\uFFFD|0|0|x|NULL")}
        << ";";
    // The header has three cells, so the line "only" with its single cell is left out and the
    // lines around it are kept. The column Other matches no field and is ignored, and cells go to
    // their fields by header name, not by position.
    QTest::newRow("wrong cell count skipped, header order free")
        << QByteArray("F4;F1;Other\r\nn;pen;z\r\nonly\r\nm;cup;z\r\n")
        << QStringList{"pen|0|0|n|NULL", "cup|0|0|m|NULL"} << ";";
}

void tst_GermImport::importsFile()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, stored);
    QFETCH(QString, sep);
    EngineFixture f;
    build(f);
    import(f, write(file), 0, QStringLiteral("UTF-8"), sep);
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    QCOMPARE(orders(f), stored);
}

void tst_GermImport::encodings_data()
{
    QTest::addColumn<QString>("codec");
    QTest::addColumn<QByteArray>("file");
    // Both lines name the same customer, so one record in t5 and link 1 in both orders show that
    // the value was decoded alike each time. In UTF-16 separators and line ends take two bytes, so
    // cutting the file at single bytes would fail here.
    const QString text = QStringLiteral("F1;F5\r\nЧай;Пётр\r\nкофе;Пётр\r\n");
    QTest::newRow("windows-1251") << "windows-1251"
                                  << QTextCodec::codecForName("windows-1251")->fromUnicode(text);
    QTest::newRow("utf-16 with bom") << "UTF-16" << QTextCodec::codecForName("UTF-16")->fromUnicode(text);
    QByteArray le = QTextCodec::codecForName("UTF-16LE")->fromUnicode(text);
    QTest::newRow("utf-16le without bom") << "UTF-16LE" << le;
}

void tst_GermImport::encodings()
{
    QFETCH(QString, codec);
    QFETCH(QByteArray, file);
    EngineFixture f;
    build(f);
    import(f, write(file), 0, codec);
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    QCOMPARE(f.rows(QStringLiteral("SELECT f1, f5 FROM t3 ORDER BY f0")),
             (QStringList{"Чай|1", "кофе|1"}));
    QCOMPARE(f.rows(QStringLiteral("SELECT f0, f1 FROM t5")), QStringList{"1|Пётр"});
}

// Times, switches and combinations are stored as cards store them, from
// what the export writes and cards show.
void tst_GermImport::storedAsCardsStoreThem_data()
{
    QTest::addColumn<QByteArray>("line"); // under "Name;At;Kind;Tags"
    QTest::addColumn<QString>("stored");
    // A time is stored as four digits without the colon, and each chosen value of a combination
    // between two hash signs.
    QTest::newRow("as the export writes them") << QByteArray("a;14:05;low;green, blue") << "a|1405|low|#green##blue#";
    QTest::newRow("as cards store them") << QByteArray("a;1405;high;#red##blue#") << "a|1405|high|#red##blue#";
    // The hour is filled up to two digits, so 9:05 becomes 0905 and not 905.
    QTest::newRow("a time with one hour digit") << QByteArray("a;9:05;low;red") << "a|0905|low|#red#";
    QTest::newRow("a time with blanks around it") << QByteArray("a; 9:05 ;low;red") << "a|0905|low|#red#";
    // The stored order is that of the field's variants, red before blue, and the repeated blue is
    // stored once.
    QTest::newRow("combination in the field's order")
        << QByteArray("a;;low;blue,red, blue") << "a||low|#red##blue#";
    // The comma usually parts the values of a combination, but here the whole text is one of the
    // variants and must not be split.
    QTest::newRow("a value with a comma") << QByteArray("a;;low;\"dark, deep\"") << "a||low|#dark, deep#";
    QTest::newRow("empty") << QByteArray("a;;;") << "a|||";
}

void tst_GermImport::storedAsCardsStoreThem()
{
    QFETCH(QByteArray, line);
    QFETCH(QString, stored);
    EngineFixture f;
    omObject *items = f.project.addObject(3, QStringLiteral("Items"));
    f.project.addField(items, Enums::FT_String, 1, QStringLiteral("Name"));
    f.project.addField(items, Enums::FT_Time, 2, QStringLiteral("At"));
    // The variants have to be set on the fields: they give the order of the stored combination and
    // tell a value with a comma from two values.
    static_cast<omRadioField *>(f.project.addField(items, Enums::FT_Radio, 3, QStringLiteral("Kind")))->variants =
        QStringList{"low", "high"};
    static_cast<omCombiField *>(f.project.addField(items, Enums::FT_Combi, 4, QStringLiteral("Tags")))->variants =
        QStringList{"red", "green", "blue", "dark, deep"};
    QVERIFY(f.build());
    import(f, write("Name;At;Kind;Tags\r\n" + line + "\r\n"));
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    QCOMPARE(f.rows(QStringLiteral("SELECT f1, f2, f3, f4 FROM t3")), QStringList{stored});
}

// With a single column an empty line has the right number of cells, one empty one, and so makes a
// record. Mode -1 adds each line without looking for duplicates.
void tst_GermImport::oneColumnKeepsEmptyLines()
{
    EngineFixture f;
    build(f);
    import(f, write("F4\r\na\r\n\r\nb\r\n"), -1);
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    QCOMPARE(f.rows(QStringLiteral("SELECT f4 FROM t3 ORDER BY f0")), (QStringList{"a", "", "b"}));
}

void tst_GermImport::decimalComma()
{
    // The default locale is shared by the whole process. It is put back before the comparison,
    // because a failing QCOMPARE returns at once and would leave the German one to the tests that
    // follow.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EngineFixture f;
    build(f);
    import(f, write("F1;F2\r\na;1,5\r\nb;zz\r\n"));
    QLocale::setDefault(before);
    // The comma is read by the default locale, giving 1.5, and text that is no number is stored as
    // 0.
    QCOMPARE(f.rows(QStringLiteral("SELECT f2 FROM t3 ORDER BY f0")), (QStringList{"1.5", "0"}));
}

void tst_GermImport::duplicateModes_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("stored");
    // Two records named pen exist before the import. Mode 0 leaves both alone, mode 1 gives both
    // the new amount without adding a third, and -1 adds the line as a new record. Another number,
    // here 7, acts like 0.
    QTest::newRow("skip") << 0 << QStringList{"pen|1", "pen|1", "cup|3", "ink|4"};
    QTest::newRow("replace") << 1 << QStringList{"pen|2", "pen|2", "cup|3", "ink|4"};
    QTest::newRow("no check") << -1 << QStringList{"pen|1", "pen|1", "pen|2", "cup|3", "ink|4"};
    QTest::newRow("other number skips") << 7 << QStringList{"pen|1", "pen|1", "cup|3", "ink|4"};
}

void tst_GermImport::duplicateModes()
{
    QFETCH(int, mode);
    QFETCH(QStringList, stored);
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("INSERT INTO t3 (f1, f2) VALUES ('pen', 1), ('pen', 1)"));
    QVERIFY(f.exec("INSERT INTO t5 (f1) VALUES ('Ann')"));
    import(f, write("F1;F2;F5\npen;2;Ann\ncup;3;Bob\nink;4;Bob\n"), mode);
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    // The pens are sorted to the top because under -1 the new one has a later id than the old ones
    // but is listed right behind them. The cast drops any decimals.
    QCOMPARE(f.rows(QStringLiteral("SELECT f1, CAST(f2 AS INTEGER) FROM t3 ORDER BY f1 = 'pen' DESC, f0")),
             stored);
    // a missing customer is made once and reused
    QCOMPARE(f.rows(QStringLiteral("SELECT f1 FROM t5 ORDER BY f0")), (QStringList{"Ann", "Bob"}));
}

void tst_GermImport::linkObject_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("stored");
    // For a link object the pair of links decides what a duplicate is: pen and Ann, stored as 1
    // and 1, are already joined. Mode 0 keeps the note "old", mode 1 overwrites it with "again"
    // and -1 adds a second row for the pair.
    QTest::newRow("skip") << 0 << QStringList{"1|1|old", "2|2|new"};
    QTest::newRow("replace") << 1 << QStringList{"1|1|again", "2|2|new"};
    QTest::newRow("no check") << -1 << QStringList{"1|1|old", "1|1|again", "2|2|new"};
}

void tst_GermImport::linkObject()
{
    QFETCH(int, mode);
    QFETCH(QStringList, stored);
    EngineFixture f;
    buildSales(f);
    QVERIFY(f.exec("INSERT INTO t3 (f1) VALUES ('pen')"));
    QVERIFY(f.exec("INSERT INTO t5 (f1) VALUES ('Ann')"));
    QVERIFY(f.exec("INSERT INTO t3_5 (f1, f2, f3) VALUES (1, 1, 'old')"));
    f.request(Enums::RC_ImportData,
              QStringLiteral("7||;t3_5||;%1||;UTF-8||;2||;;||;%2")
                  .arg(mode)
                  .arg(write("F1;F2;F3\npen;Ann;again\ncup;Bob;new\n")));
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    QCOMPARE(f.rows("SELECT f1, f2, f3 FROM t3_5 ORDER BY f1, f0"), stored);
    // pen and Ann are found by their names, while cup and Bob do not exist yet and are added,
    // which gives the new row the links 2 and 2.
    QCOMPARE(f.rows("SELECT f1 FROM t3 ORDER BY f0"), (QStringList{"pen", "cup"}));
    QCOMPARE(f.rows("SELECT f1 FROM t5 ORDER BY f0"), (QStringList{"Ann", "Bob"}));
}

// The cells of a link object's line are values as an object's are: quotes
// and doubled quotes are not stored, and the link found by the value.
void tst_GermImport::linkObjectCellsUnquoted()
{
    EngineFixture f;
    buildSales(f);
    f.request(Enums::RC_ImportData,
              QStringLiteral("7||;t3_5||;-1||;UTF-8||;1||;;||;%1")
                  .arg(write("F1;F2;F3\r\n\"pen\";\"Ann; Lee\";\"say \"\"hi\"\"\"\r\n")));
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    QCOMPARE(f.rows("SELECT f1 FROM t3 ORDER BY f0"), QStringList{"pen"});
    // The separator inside the quotes belongs to the name, so one customer is made, and without
    // quotes around it.
    QCOMPARE(f.rows("SELECT f1 FROM t5 ORDER BY f0"), QStringList{"Ann; Lee"});
    QCOMPARE(f.rows("SELECT f1, f2, f3 FROM t3_5 ORDER BY f0"), QStringList{"1|1|say \"hi\""});
}

void tst_GermImport::cancelWritesNothing()
{
    EngineFixture f;
    build(f);
    // The cancel signal is sent from the progress hook, in the middle of the import's own call.
    // The answer is still the ordinary one, so the empty tables are the only proof, and the
    // customers made for the links must be gone too.
    f.host.onEndProgress = [&f]() { emit f.host.ProgressCancel(); };
    import(f, write("F1;F5\npen;Ann\ncup;Bob\n"));
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    QCOMPARE(orders(f), QStringList());
    QCOMPARE(f.rows(QStringLiteral("SELECT f1 FROM t5")), QStringList());
}

// More lines than one statement takes, without a duplicate check: each line
// once, in file order, its values and its link where they belong.
void tst_GermImport::manyLinesWithoutCheck()
{
    EngineFixture f;
    build(f);
    // The link comes first in the header, so values given to fields by position would end up in
    // the wrong columns.
    QByteArray file = "F5;F1;F2;F3\n";
    QStringList stored;
    const int lines = 150;
    for (int i = 0; i < lines; ++i) {
        file += "c" + QByteArray::number(i % 7) + ";n" + QByteArray::number(i) + ";" + QByteArray::number(i)
                + ";" + (i % 2 ? "02.01.2000" : "") + "\n";
        stored << QStringLiteral("%1|n%2|%2|%3|c%4").arg(i + 1).arg(i).arg(i % 2 ? 2451546 : 0).arg(i % 7);
    }
    import(f, write(file), -1);
    QCOMPARE(f.answer(), QStringLiteral("13:13"));
    // The join replaces the link id by the customer's name, so a line linked to the wrong customer
    // would show.
    QCOMPARE(f.rows(QStringLiteral("SELECT t3.f0, t3.f1, t3.f2, t3.f3, t5.f1 FROM t3 JOIN t5 ON t5.f0 = t3.f5 "
                                   "ORDER BY t3.f0")),
             stored);
    // i % 7 gives seven names, and each customer is made once however many lines use it.
    QCOMPARE(f.rows(QStringLiteral("SELECT COUNT(*) FROM t5")), QStringList{"7"});
}

void tst_GermImport::failureRollsBack_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("linesBefore");
    QTest::newRow("statements run after reading") << 0 << 1;
    QTest::newRow("statements run while reading") << -1 << 1;
    // With 70 lines ahead of it the refused line does not stand in the first few of the file, and
    // 70 more follow it.
    QTest::newRow("while reading, in a statement of many lines") << -1 << 70;
}

void tst_GermImport::failureRollsBack()
{
    QFETCH(int, mode);
    QFETCH(int, linesBefore);
    EngineFixture f;
    build(f);
    // RAISE(ABORT) undoes just the statement that fired the trigger and leaves the transaction
    // open. Lines stored earlier disappear only if the import itself rolls back.
    QVERIFY(f.exec("CREATE TRIGGER no_ink BEFORE INSERT ON t3 WHEN NEW.f1 = 'ink' "
                   "BEGIN SELECT RAISE(ABORT, 'ink refused'); END"));
    QByteArray file = "F1;F5\n";
    for (int i = 0; i < linesBefore; ++i)
        file += "pen;Ann\n";
    import(f, write(file + "ink;Bob\ncup;Cid\n" + file.mid(6)), mode);
    // the failure is the one answer
    QCOMPARE(f.host.answers.size(), 1);
    QCOMPARE(f.host.answers.at(0).code, int(Enums::RC_ImportError));
    QVERIFY(f.host.answers.at(0).data.startsWith("Database operation failed\n"));
    QVERIFY(f.host.answers.at(0).data.contains("ink refused"));
    QCOMPARE(orders(f), QStringList());
    // Ann was needed by lines before the failure; her record belongs to the same transaction and
    // must vanish with the orders.
    QCOMPARE(f.rows(QStringLiteral("SELECT f1 FROM t5")), QStringList());
}

void tst_GermImport::overlongLineRefused()
{
    EngineFixture f;
    build(f);
    import(f, write("F4\nshort\n" + QByteArray(16 * 1024 * 1024 + 10, 'a') + "\nlast\n"));
    QCOMPARE(f.host.answers.size(), 1);
    QCOMPARE(f.host.answers.at(0).code, int(Enums::RC_ImportError));
    QCOMPARE(orders(f), QStringList());
}

void tst_GermImport::refusedRequests_data()
{
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QString>("message");
    // The path is missing here. The next row has all seven parts, but its sixth, the separator, is
    // empty, and the message is the same.
    QTest::newRow("six parts") << "3||;t3||;0||;UTF-8||;1||;;" << "Wrong request format";
    QTest::newRow("empty separator") << "3||;t3||;0||;UTF-8||;1||;||;%1" << "Wrong request format";
    QTest::newRow("no object") << "9||;t9||;0||;UTF-8||;1||;;||;%1" << "Object not found";
    QTest::newRow("no file") << "3||;t3||;0||;UTF-8||;1||;;||;/nonexistent/x.csv"
                             << "Unable to open file /nonexistent/x.csv";
    QTest::newRow("unknown codec") << "3||;t3||;0||;no-such-codec||;1||;;||;%1"
                                   << "Unknown text encoding: no-such-codec";
}

void tst_GermImport::refusedRequests()
{
    QFETCH(QString, payload);
    QFETCH(QString, message);
    EngineFixture f;
    build(f);
    const QString path = write("F1\na\n");
    // Rows without %1 are sent as they stand, because arg() warns when it finds no place for its
    // value.
    f.request(Enums::RC_ImportData, payload.contains(QLatin1String("%1")) ? payload.arg(path) : payload);
    QCOMPARE(f.host.answers.size(), 1);
    QCOMPARE(f.host.answers.at(0).code, int(Enums::RC_ImportError));
    QCOMPARE(QString::fromUtf8(f.host.answers.at(0).data), message);
    QCOMPARE(orders(f), QStringList());
}

void tst_GermImport::noRequestWhileImporting_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("payload");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("refusal");
    QTest::addColumn<QByteArray>("refusalText");
    const QByteArray busy("A data import is running. Wait until it ends or cancel it.");
    // Each kind of request is refused in its own form: a record write with its own code and no
    // text, a deletion with -106, a second import and document data with an error code and the
    // busy text.
    QTest::newRow("record write, import succeeds")
        << int(Enums::RC_AddRecord) << "5||;t5||;1||,Zed||;||;" << QByteArray("F1;F5\npen;Ann\ncup;Bob\n")
        << int(Enums::RC_AddRecord) << QByteArray();
    QTest::newRow("second import") << int(Enums::RC_ImportData) << "5||;t5||;0||;UTF-8||;1||;;||;%1"
                                   << QByteArray("F1;F5\npen;Ann\ncup;Bob\n")
                                   << int(Enums::RC_ImportError) << busy;
    // The line with ink sets off the trigger, so this row also shows that a failed import no
    // longer counts as running.
    QTest::newRow("direct code, import fails")
        << int(Enums::RC_TagList) << "t5||;1" << QByteArray("F1;F5\npen;Ann\nink;Bob\n")
        << int(Enums::RC_TagList) << QByteArray();
    QTest::newRow("deletion")
        << int(Enums::RC_DeleteRecords) << "5||;t5||;1||;||;||;" << QByteArray("F1;F5\npen;Ann\ncup;Bob\n")
        << int(Enums::RC_DeleteRecords) << QByteArray("-106");
    QTest::newRow("document data")
        << int(Enums::RC_DocList) << "1||;1||.1||;||;" << QByteArray("F1;F5\npen;Ann\ncup;Bob\n")
        << int(Enums::RC_OfficeExportError) << busy;
}

// The host's progress lets events through; a request arriving then is refused
// and writes nothing into the import's open transaction.
void tst_GermImport::noRequestWhileImporting()
{
    QFETCH(int, code);
    QFETCH(QString, payload);
    QFETCH(QByteArray, file);
    QFETCH(int, refusal);
    QFETCH(QByteArray, refusalText);
    EngineFixture f;
    build(f);
    QVERIFY(f.exec("CREATE TRIGGER no_ink BEFORE INSERT ON t3 WHEN NEW.f1 = 'ink' "
                   "BEGIN SELECT RAISE(ABORT, 'ink refused'); END"));
    // Only the second import has a place for this path; the other payloads come out of arg()
    // unchanged.
    const QString inner = payload.arg(write("F1\nZed\n"));
    int tried = 0;
    // Stands in for an event handler that starts a request while the import reports progress. The
    // refusals come from localRequest::run(), called again inside the import's own call.
    f.host.onEndProgress = [&]() {
        QVERIFY(localRequest::importRunning());
        ++tried;
        localRequest::run(&f.host, Enums::RCode(code), inner.toUtf8());
    };
    const bool fails = file.contains("ink");
    import(f, write(file));
    // Without this check the test would pass even if the hook had never been called and nothing
    // had been refused.
    QVERIFY(tried > 0);
    QVERIFY(!localRequest::importRunning());
    // The user is told once for each refused request.
    QCOMPARE(f.host.messages.size(), tried);
    QCOMPARE(f.host.messages.first(),
             QStringLiteral("A data import is running. Wait until it ends or cancel it."));
    // each refused request got its refusal as its one answer, the import its own
    // last, and only the import wrote
    QCOMPARE(f.host.answers.size(), tried + 1);
    for (int i = 0; i < tried; ++i) {
        QCOMPARE(f.host.answers.at(i).code, refusal);
        QCOMPARE(f.host.answers.at(i).data, refusalText);
    }
    QCOMPARE(f.host.answers.last().code,
             int(fails ? Enums::RC_ImportError : Enums::RC_ImportData));
    const QStringList customers = fails ? QStringList() : QStringList{"Ann", "Bob"};
    // Zed, the name in the refused record write and in the second import's file, must not appear,
    // and the refused deletion must not have removed anyone. After a failed import the table is
    // empty.
    QCOMPARE(f.rows(QStringLiteral("SELECT f1 FROM t5 ORDER BY f0")), customers);

    // once the import is over the same request runs
    f.host.onEndProgress = nullptr;
    f.host.answers.clear();
    localRequest::run(&f.host, Enums::RCode(code), inner.toUtf8());
    QVERIFY(!f.host.answers.isEmpty());
    // No message was added, so this time the request was not turned away as busy.
    QCOMPARE(f.host.messages.size(), tried);
}

QTEST_GUILESS_MAIN(tst_GermImport)
#include "tst_germimport.moc"
