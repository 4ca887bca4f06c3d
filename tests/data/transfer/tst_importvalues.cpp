/*
 * Runs the import's byte-level helpers over tables of small cells and compares the outcome with a
 * fixed expectation, and for UTF-8 and numbers also with the route through QString and QLocale.
 * Slots ending in _data fill the tables; the slot of the same name without the ending runs once
 * for each row. It fetches the columns by name, so names and types must agree on both sides. What
 * a row needs is built inside the slot, so no row leans on an earlier one.
 */
#include "data/transfer/importvalues.h"

#include "core/enums.h"
#include "model/fields/omcombifield.h"
#include "model/fields/omradiofield.h"

#include <QTextCodec>
#include <memory>
#include <QtTest>

// The byte-level import values give what decoding to text and QLocale give.
class tst_ImportValues : public QObject
{
    Q_OBJECT
private slots:
    void plainUtf8_data();
    void plainUtf8();
    void numberText_data();
    void numberText();
    void numberTextReusesItsBuffer();
    void cellCheck_data();
    void cellCheck();
    void offeredChoices_data();
    void offeredChoices();
};

void tst_ImportValues::plainUtf8_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("plain");
    QTest::newRow("empty") << QByteArray() << true;
    // The 21 bytes make two words of eight and a tail of five.
    QTest::newRow("ascii longer than a word") << QByteArray("pen;2;01.02.2024;note") << true;
    QTest::newRow("cyrillic") << QString::fromUtf8("Чай;Пётр").toUtf8() << true;
    // Eight ASCII bytes put the four-byte character exactly on the start of the second word.
    QTest::newRow("four bytes after ascii") << QByteArray("abcdefgh\xF0\x9F\x98\x80") << true;
    // QString::fromUtf8 drops a leading byte order mark, so the way back would lose three bytes.
    // Further inside, as in the next row, the mark is an ordinary character and survives.
    QTest::newRow("byte order mark first") << QByteArray("\xEF\xBB\xBFx") << false;
    QTest::newRow("byte order mark inside") << QByteArray("x\xEF\xBB\xBF") << true;
    // D7 opens a two-byte sequence, but E0 is no continuation byte.
    QTest::newRow("windows-1251 byte") << QByteArray("\xD7\xE0\xE9") << false;
    // C0 AF would spell the slash, U+002F, in two bytes where one is enough.
    QTest::newRow("overlong slash") << QByteArray("a\xC0\xAF") << false;
    QTest::newRow("overlong three bytes") << QByteArray("\xE0\x80\xAF") << false;
    // These bytes would give U+D800, half of a UTF-16 pair.
    QTest::newRow("surrogate") << QByteArray("\xED\xA0\x80") << false;
    // This would be U+110000, one above the last code point U+10FFFF.
    QTest::newRow("above the last code point") << QByteArray("\xF4\x90\x80\x80") << false;
    QTest::newRow("cut at the end") << QByteArray("abcdefghij\xD0") << false;
    QTest::newRow("continuation alone") << QByteArray("\x80") << false;
    // U+FFFE is well-formed UTF-8 and still expected to be refused, so false does not always mean
    // broken bytes.
    QTest::newRow("non-character") << QByteArray("\xEF\xBF\xBE") << false;
}

// Whatever is called plain must come back unchanged from the text route.
void tst_ImportValues::plainUtf8()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, plain);
    QCOMPARE(importValues::plainUtf8(bytes.constData(), bytes.size()), plain);
    // For a row expected false the answer alone counts; nothing is claimed about its round trip.
    if (plain)
        QCOMPARE(QString::fromUtf8(bytes).toUtf8(), bytes);
}

void tst_ImportValues::numberText_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QByteArray>("stored");
    // Large values show the limits of a double. Near 10^14 neighbours lie 1/64 apart, so
    // 99999999999999.99 becomes ...99.984375 and is stored as .98. 9007199254740993 is 2^53 + 1
    // and falls to the even neighbour ending in 992.
    const struct {
        const char *locale;
        const char *cell;
        // A negative count means no decimals: "5" with -3 stays "5".
        int decimals;
        // Halves go away from zero: 2.5 gives 3, 0.125 gives 0.13 and -0.5 gives -1. A zero loses
        // its sign, and text the locale can't read is stored as zero, such as "1.5" in German,
        // where the point separates groups.
        const char *stored;
    } rows[] = {
        {"C", "12", 2, "12.00"},
        {"C", "12.3", 2, "12.30"},
        {"C", "12.35", 2, "12.35"},
        {"C", "12.345", 2, "12.35"},
        {"C", "-1.5", 2, "-1.50"},
        {"C", "0", 0, "0"},
        {"C", "0.5", 0, "1"},
        {"C", "2.5", 0, "3"},
        {"C", "0.125", 2, "0.13"},
        {"C", "-0", 2, "0.00"},
        {"C", "-0.5", 0, "-1"},
        {"C", "007", 0, "7"},
        {"C", "1e3", 1, "1000.0"},
        {"C", " 12", 0, "12"},
        {"C", "+5", 0, "5"},
        {"C", "12.", 1, "12.0"},
        {"C", ".5", 1, "0.5"},
        {"C", "", 2, "0.00"},
        {"C", "abc", 2, "0.00"},
        {"C", "1,5", 1, "0.0"},
        {"C", "5", -3, "5"},
        {"C", "999999999999999", 0, "999999999999999"},
        {"C", "9999999999999.99", 2, "9999999999999.99"},
        {"C", "99999999999999.99", 2, "99999999999999.98"},
        {"C", "9007199254740993", 0, "9007199254740992"},
        {"de_DE", "1,5", 2, "1.50"},
        {"de_DE", "1.5", 2, "0.00"},
        {"de_DE", "1.234,5", 1, "1234.5"},
        {"de_DE", "zz", 0, "0"},
        {"fr_FR", "3,25", 1, "3.3"},
        {"ar_EG", "12", 0, "12"}, // other digits: always the long way
    };
    // The cell is wrapped because its column holds a QByteArray; Qt Test takes a bare const char *
    // as a QString, which suits the locale column.
    for (const auto &row : rows)
        QTest::addRow("%s %s (%d)", row.locale, row.cell, row.decimals)
            << row.locale << QByteArray(row.cell) << row.decimals << QByteArray(row.stored);
}

// Each cell is checked against the text route as well as against its expected text.
void tst_ImportValues::numberText()
{
    QFETCH(QString, locale);
    QFETCH(QByteArray, cell);
    QFETCH(int, decimals);
    QFETCH(QByteArray, stored);
    const QLocale numbers(locale);
    bool ok = false;
    const double value = numbers.toDouble(QString::fromUtf8(cell), &ok);
    const QByteArray textRoute = QString::number(ok ? value : 0.0, 'f', qMax(0, decimals)).toLatin1();
    // The buffer starts filled, so a write that appended to it would show.
    QByteArray out("left over");
    importValues::NumberText(numbers).write(cell.constData(), cell.size(), decimals, &out);
    QCOMPARE(out, textRoute);
    QCOMPARE(out, stored);
}

// The first result has eight characters and the second one, so any remainder of the first would be
// seen.
void tst_ImportValues::numberTextReusesItsBuffer()
{
    const importValues::NumberText numbers{QLocale::c()};
    QByteArray out;
    numbers.write("1234.5", 6, 3, &out);
    QCOMPARE(out, QByteArray("1234.500"));
    numbers.write("7", 1, 0, &out);
    QCOMPARE(out, QByteArray("7"));
}

void tst_ImportValues::cellCheck_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<int>("type");
    QTest::addColumn<QByteArray>("cell");
    QTest::addColumn<bool>("readable");
    const int number = Enums::FT_Number, date = Enums::FT_Date, time = Enums::FT_Time;
    const struct {
        const char *locale;
        int type;
        const char *cell;
        // An empty or blank number cell is readable, and a number may have a space in front; a
        // date with a leading space is refused.
        bool readable;
    } rows[] = {
        {"C", number, "12", true},          {"C", number, "-1.5", true},      {"C", number, "12.", true},
        {"C", number, "1e3", true},         {"C", number, " 12", true},       {"C", number, "", true},
        {"C", number, "  ", true},          {"C", number, "abc", false},      {"C", number, "1,5", false},
        {"C", number, "12 pcs", false},     {"C", number, "1.2.3", false},    {"de_DE", number, "1,5", true},
        {"de_DE", number, "1.234,5", true}, {"de_DE", number, "1.5", false},  {"C", time, "0930", true},
        {"C", time, "09:30", true},         {"C", time, "2400", false},       {"C", time, "0960", false},
        {"C", time, "9:30", true},         {"C", time, "noon", false},       {"C", date, "05.03.2024", true},
        {"C", date, "2024-03-05", false},   {"C", date, "31.02.2024", false}, {"C", date, " 05.03.2024", false},
        {"C", Enums::FT_String, "anything", true},
    };
    for (const auto &row : rows)
        QTest::addRow("%s %d \"%s\"", row.locale, row.type, row.cell)
            << row.locale << row.type << QByteArray(row.cell) << row.readable;
}

// The bytes of a cell read as its text does, each also a second time, as the
// dates are kept once read.
void tst_ImportValues::cellCheck()
{
    QFETCH(QString, locale);
    QFETCH(int, type);
    QFETCH(QByteArray, cell);
    QFETCH(bool, readable);
    importValues::CellCheck check(QStringLiteral("dd.MM.yyyy"), QLocale(locale));
    QTextCodec *codec = QTextCodec::codecForName("UTF-8");
    for (int pass = 0; pass < 2; ++pass) {
        // An answer must not change once given: 31.02.2024 has to stay unreadable in the second
        // pass.
        QCOMPARE(check.readable(type, QString::fromUtf8(cell)), readable);
        QCOMPARE(check.readable(type, cell.constData(), cell.size(), codec), readable);
    }
}

// A switch or combination cell is offered when the field lists each of its
// values; a field that lists none takes any.
void tst_ImportValues::offeredChoices_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QStringList>("variants");
    QTest::addColumn<QString>("cell");
    QTest::addColumn<bool>("offered");
    const QStringList colours{"red", "green", "blue"};
    // The cast to int matches the column type; an enum streamed as it is would not.
    QTest::newRow("switch, listed") << int(Enums::FT_Radio) << colours << "red" << true;
    QTest::newRow("switch, not listed") << int(Enums::FT_Radio) << colours << "ultra" << false;
    QTest::newRow("switch without choices") << int(Enums::FT_Radio) << QStringList() << "ultra" << true;
    QTest::newRow("combination, listed") << int(Enums::FT_Combi) << colours << "red, blue" << true;
    // One value outside the list is enough to refuse the whole cell.
    QTest::newRow("combination, one not listed") << int(Enums::FT_Combi) << colours << "red, purple" << false;
    QTest::newRow("combination without choices") << int(Enums::FT_Combi) << QStringList() << "red, purple" << true;
}

void tst_ImportValues::offeredChoices()
{
    QFETCH(int, type);
    QFETCH(QStringList, variants);
    QFETCH(QString, cell);
    QFETCH(bool, offered);
    std::unique_ptr<omField> field(omField::create(type, 1, QStringLiteral("Choice")));
    QVERIFY(field);
    // The cast must follow the type given to create(), as variants is reached through the concrete
    // class and static_cast checks nothing at run time.
    if (type == Enums::FT_Radio)
        static_cast<omRadioField *>(field.get())->variants = variants;
    else
        static_cast<omCombiField *>(field.get())->variants = variants;
    QCOMPARE(importValues::offered(field.get(), cell), offered);
}

QTEST_GUILESS_MAIN(tst_ImportValues)
#include "tst_importvalues.moc"
