// Number, money, date and time words over a synthetic dictionary in which every
// word names its table and index ("th234" is the thousand word of classes 2..4,
// "f2" the feminine two, "g22" the genitive ordinal of 22).
#include "core/translator.h"
#include "formula/textfunc.h"

#include <QLocale>
#include <QtTest>
#include <memory>

// Each test makes its own TextFunc without arguments, so the dictionary and the interface language
// have to be set up once, in initTestCase, before the first of them.
class tst_TextFunc : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void pluralIndex_data();
    void pluralIndex();
    void spelledNumbers_data();
    void spelledNumbers();
    void spellBelowThousandSpacing();
    void yearWords_data();
    void yearWords();
    void englishOrdinalSuffix_data();
    void englishOrdinalSuffix();
    void unknownAndEmptyLanguage();

    void formatNumber_data();
    void formatNumber();
    void padNumber_data();
    void padNumber();
    void functionTable();
    void predicates_data();
    void predicates();

    void dateInWords_data();
    void dateInWords();
    void timeInWords_data();
    void timeInWords();
    void monthNames();
    void periodText_data();
    void periodText();

private:
    // A member and not a local of initTestCase, so the translator lives as long as the tests that
    // use its words.
    std::unique_ptr<Translator> translator;
};

void tst_TextFunc::initTestCase()
{
    // Fixes the default locale, so that grouped digits such as "1,234" come out the same on a
    // machine with other settings.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Russian becomes the interface language. unknownAndEmptyLanguage relies on it when it passes
    // an empty code.
    translator = std::make_unique<Translator>(QStringLiteral("ru"));
    translator->setLanguages();
}

// The index is the slot of the word form in a unit's table: 1 goes with "rub1", 2 and 4 with
// "rub234", 5 with "rub5" and 0 with "rub0".
void tst_TextFunc::pluralIndex_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<int>("index");
    // The last two digits decide: 11 to 19 give 5, otherwise the last digit chooses. So 111 gives
    // 5 but 101 gives 1. 20 and 100 give 0, while 10 gives 5. The sign is ignored, and the last
    // case does not fit in 32 bits.
    const QList<QPair<qint64, int>> cases = {
        {0, 0},   {1, 1},   {2, 2},   {4, 4},   {5, 5},   {10, 5},  {11, 5},
        {14, 5},  {19, 5},  {20, 0},  {21, 1},  {22, 2},  {24, 4},  {25, 5},
        {29, 5},  {30, 0},  {100, 0}, {101, 1}, {111, 5}, {114, 5}, {-21, 1},
        {Q_INT64_C(5000000000001), 1}};
    for (const auto &c : cases)
        QTest::addRow("ru %lld", c.first) << "ru" << c.first << c.second;
    // For esl and es2 the singular sits in slot 0, while es keeps it in slot 1. Mixing the codes
    // up would pick a wrong word for one.
    QTest::newRow("esl one") << "esl" << qint64(1) << 0;
    QTest::newRow("esl zero") << "esl" << qint64(0) << 5;
    QTest::newRow("esl 21") << "esl" << qint64(21) << 5;
    QTest::newRow("es2 one") << "es2" << qint64(1) << 0;
    QTest::newRow("es one") << "es" << qint64(1) << 1;

    // One singular, every other count plural; Romanian adds "de" from twenty on.
    const QList<qint64> counts{0, 1, 2, 5, 11, 21, 22, 25, 101, 111, 120, -1};
    // Position i in each list answers counts.at(i), so a new count needs a new entry in every
    // list. In the ro list 21 and 120 give 0, as their last two digits are 20 or more, while 101
    // and 111 give 5.
    const QMap<QString, QList<int>> classes{
        {"en", {5, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1}},
        {"de", {5, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1}},
        {"fr", {5, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1}},
        {"es", {5, 1, 5, 5, 5, 5, 5, 5, 5, 5, 5, 1}},
        {"esl", {5, 0, 5, 5, 5, 5, 5, 5, 5, 5, 5, 0}},
        {"ro", {5, 1, 5, 5, 5, 0, 0, 0, 5, 5, 0, 1}},
        {"ua", {0, 1, 2, 5, 5, 1, 2, 5, 1, 5, 0, 1}},
        {"by", {0, 1, 2, 5, 5, 1, 2, 5, 1, 5, 0, 1}},
        {"pl", {0, 1, 2, 5, 5, 1, 2, 5, 1, 5, 0, 1}},
        {"lt", {0, 1, 2, 5, 5, 1, 2, 5, 1, 5, 0, 1}},
    };
    // The row name joins language and count, as in "ro 120", so a failure shows which entry is
    // wrong.
    for (auto it = classes.cbegin(); it != classes.cend(); ++it)
        for (int i = 0; i < counts.size(); ++i)
            QTest::addRow("%s %lld", qPrintable(it.key()), counts.at(i))
                << it.key() << counts.at(i) << it.value().at(i);
}

void tst_TextFunc::pluralIndex()
{
    QFETCH(QString, language);
    QFETCH(qint64, count);
    QFETCH(int, index);
    TextFunc words;
    QCOMPARE(words.pluralIndex(count, language), index);
}

// Whole numbers through NumW / numW (code 0, lower-case start).
void tst_TextFunc::spelledNumbers_data()
{
    // An empty expected text means the value cannot be spelled or holds nothing. Code picks the
    // function, as the row names in formatNumber_data show: 1 is MoneyW, 8 is EuroW, 11 is NumW3.
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("words");

    QTest::newRow("zero") << "ru" << 0 << "0" << "nil";
    QTest::newRow("five") << "ru" << 0 << "5" << "u5";
    QTest::newRow("21") << "ru" << 0 << "21" << "t2 m1";
    QTest::newRow("101") << "ru" << 0 << "101" << "h1 m1";
    // Numbers from 11 to 19 are one word, so 115 is a hundred and "u15", with no word for the ten.
    QTest::newRow("115") << "ru" << 0 << "115" << "h1 u15";
    // The count of thousands uses the feminine one and two, while the millions below use the
    // masculine "m1".
    QTest::newRow("1000 feminine") << "ru" << 0 << "1000" << "f1 th1";
    QTest::newRow("2000 feminine") << "ru" << 0 << "2000" << "f2 th234";
    QTest::newRow("5000") << "ru" << 0 << "5000" << "u5 th5";
    QTest::newRow("11000") << "ru" << 0 << "11000" << "u11 th5";
    // The thousand word follows its own count: 20 gives class 0, 21 class 1, 22 class 2 and 11
    // class 5.
    QTest::newRow("20000") << "ru" << 0 << "20000" << "t2 th0";
    QTest::newRow("21000") << "ru" << 0 << "21000" << "t2 f1 th1";
    QTest::newRow("22000") << "ru" << 0 << "22000" << "t2 f2 th234";
    QTest::newRow("111000") << "ru" << 0 << "111000" << "h1 u11 th5";
    // Groups of three digits that are zero leave no words, so neither a thousand word nor "nil"
    // follows the million.
    QTest::newRow("one million only") << "ru" << 0 << "1000000" << "m1 mil1";
    QTest::newRow("three billion, beyond 32 bits") << "ru" << 0 << "3000000000" << "u3 bil234";
    // Four full groups, the longest number that can be spelled. One more, a trillion, gives an
    // empty text, as does a number too long for 64 bits.
    QTest::newRow("largest")
        << "ru" << 0 << "999999999999"
        << "h9 t9 u9 bil5 h9 t9 u9 mil5 h9 t9 u9 th5 h9 t9 u9";
    QTest::newRow("a trillion cannot be spelled") << "ru" << 0 << "1000000000000" << "";
    QTest::newRow("beyond 64 bits") << "ru" << 0 << "99999999999999999999" << "";
    QTest::newRow("minus") << "ru" << 0 << "-5" << "neg u5";
    QTest::newRow("not a number reads as zero") << "ru" << 0 << "abc" << "nil";
    // A separator with digits after it means a whole part of zero. A separator alone is treated
    // like an empty value and gives no words.
    QTest::newRow("leading separator is a fraction") << "ru" << 0 << ".5" << "nil";
    QTest::newRow("fraction ignored") << "ru" << 0 << "21.75" << "t2 m1";
    QTest::newRow("nothing") << "ru" << 0 << "" << "";
    QTest::newRow("only a separator") << "ru" << 0 << "." << "";

    // Code 6 is the feminine count: one and two change their form, while zero has no gender.
    QTest::newRow("feminine two") << "ru" << 6 << "2" << "f2";
    QTest::newRow("feminine 22") << "ru" << 6 << "22" << "t2 f2";
    QTest::newRow("feminine zero") << "ru" << 6 << "0" << "nil";

    QTest::newRow("lt thousands masculine") << "lt" << 0 << "2000" << "m2 th234";
    QTest::newRow("lt 25 thousand") << "lt" << 0 << "25000" << "t2 u5 th5";
    QTest::newRow("lt 21 thousand") << "lt" << 0 << "21000" << "t2 m1 th1";

    // An exact 100 has a word of its own, while 120 starts with the usual hundred "h1".
    QTest::newRow("es 100") << "es" << 0 << "100" << "cien";
    // In this row the twenty and the one are joined into one word. 35 is written with "y" between
    // its parts, and 20 stands alone.
    QTest::newRow("es 21") << "es" << 0 << "21" << "veintim1";
    QTest::newRow("es 20") << "es" << 0 << "20" << "t2";
    QTest::newRow("es 35") << "es" << 0 << "35" << "t3 y u5";
    QTest::newRow("es 120") << "es" << 0 << "120" << "h1 t2";
    QTest::newRow("es thousands masculine") << "es" << 0 << "2000" << "m2 th5";
    // After a hundred, 21 is written with "y" and is not joined as in the es row above.
    QTest::newRow("esl follows Spanish") << "esl" << 0 << "121" << "h1 t2 y m1";
    QTest::newRow("esl thousand of one") << "esl" << 0 << "1000" << "m1 th0";
    QTest::newRow("esl thousands plural") << "esl" << 0 << "3000" << "u3 th5";

    // Romanian puts its "&" between tens and ones. With no tens, or with a bare hundred, there is
    // nothing to join.
    QTest::newRow("ro 25") << "ro" << 0 << "25" << "t2 & u5";
    QTest::newRow("ro 5 has no and") << "ro" << 0 << "5" << "u5";
    QTest::newRow("ro 100 has no and") << "ro" << 0 << "100" << "h1";
    QTest::newRow("ro 22 thousand") << "ro" << 0 << "22000" << "t2 & f2 th0";
    QTest::newRow("ro 2 thousand") << "ro" << 0 << "2000" << "f2 th5";

    // Code 1 writes the main unit in words and the coins as two digits, so a missing fraction
    // becomes "00". The gender of the unit decides between m2 and f2.
    QTest::newRow("ru main unit masculine") << "ru" << 1 << "2" << "m2 rub234 00 K";
    QTest::newRow("ua main unit feminine") << "ua" << 1 << "2" << "f2 rub234 00 K";
    // Code 2 spells the coins too. Both units are feminine here, so the two is "f2" on either
    // side.
    QTest::newRow("ua coins feminine") << "ua" << 2 << "2.02" << "f2 rub234 f2 kop234";
    // 101 ends in one, but for esl just the count of one itself is singular, so the unit is
    // "rub5".
    QTest::newRow("esl 101 units plural") << "esl" << 1 << "101" << "h1 m1 rub5 00 K";
    QTest::newRow("esl one unit") << "esl" << 1 << "1" << "m1 rub0 00 K";
    // With euros 15 takes slot 0 here, although the teens give 5 in pluralIndex. The ru row "EuroW
    // teens" keeps the same rule.
    QTest::newRow("lt euro teens") << "lt" << 8 << "115" << "h1 u15 eur0 00 cnt0";
    // The unit agrees with the whole count, not only with its last three digits.
    QTest::newRow("en 21 units") << "en" << 1 << "21" << "t2 m1 rub5 00 K";
    // The last group is 001 and would pick "rub1" by itself. The whole count 1001 is plural in
    // English, so "rub5" follows.
    QTest::newRow("en 1001 units") << "en" << 1 << "1001" << "f1 th1 m1 rub5 00 K";
    QTest::newRow("en 1001 euros") << "en" << 8 << "1001" << "f1 th1 m1 eur5 00 cnt5";
    QTest::newRow("en 2001 whole") << "en" << 11 << "2001.5" << "f2 th5 f1 whole5 u5 tnth5";
    // The counterpart to the English row: in Russian 1001 takes the form of one.
    QTest::newRow("ru 1001 units") << "ru" << 1 << "1001" << "f1 th1 m1 rub1 00 K";
    // Zero takes the plural where class 0 is no plural of its own.
    QTest::newRow("esl zero units") << "esl" << 2 << "0.00" << "nil rub5 nil kop5";
    QTest::newRow("esl no cents") << "esl" << 8 << "15" << "u15 eur5 00 cnt5";
    QTest::newRow("ro zero units") << "ro" << 1 << "0" << "nil rub5 00 K";
    // Russian has a form of its own for zero, "rub0", where the esl and ro rows take the plural
    // "rub5".
    QTest::newRow("ru zero units") << "ru" << 2 << "0.00" << "nil rub0 nil kop0";
    // The count 1000 is not zero but ends in 00, so it takes slot 0 while a plain zero takes slot
    // 5.
    QTest::newRow("ro round thousand") << "ro" << 1 << "1000" << "f1 th1 rub0 00 K";
    // From twenty on, "de" stands between the number and the coin. Five coins, in the next row,
    // need neither "de" nor slot 0.
    QTest::newRow("ro 25 coins") << "ro" << 2 << "0.25" << "nil rub5 t2 & u5 de kop0";
    QTest::newRow("ro 5 coins") << "ro" << 2 << "0.05" << "nil rub5 u5 kop5";
    QTest::newRow("ro 20 coins") << "ro" << 2 << "1.20" << "m1 rub1 t2 de kop0";
    QTest::newRow("ro 25 hundredths") << "ro" << 11 << "0.25" << "nil whole5 t2 & u5 de hth0";
}

void tst_TextFunc::spelledNumbers()
{
    QFETCH(QString, language);
    QFETCH(int, code);
    QFETCH(QString, value);
    QFETCH(QString, words);
    TextFunc text;
    // The last argument asks for a lower-case start, so the rows compare bare dictionary words.
    QCOMPARE(text.formatNumber(code, language, value, false), words);
}

// Looks at the raw text of one group of three digits, before the blanks are tidied. The exact
// blanks matter to the code that joins the groups.
void tst_TextFunc::spellBelowThousandSpacing()
{
    TextFunc text;
    // Each word is preceded by a blank; callers tidy the blanks.
    QCOMPARE(text.spellBelowThousand("ru", 21, TextFunc::UnitNone, false, false),
             QStringLiteral("  t2 m1"));
    // A zero group without a unit must stay empty. Otherwise 1000000 would be followed by a "nil"
    // for each empty group.
    QCOMPARE(text.spellBelowThousand("ru", 0, TextFunc::UnitNone, false, false), QString());
    // For these kinds a zero has to be spoken, as in "nil whole0 u5 tnth5", so the text starts
    // with "nil".
    const QList<int> zeroKinds = {TextFunc::UnitFraction, TextFunc::UnitInteger,
                                  TextFunc::UnitTenths, TextFunc::UnitHundredths};
    for (int kind : zeroKinds)
        QVERIFY(text.spellBelowThousand("ru", 0, kind, false, false).startsWith(" nil "));
    // 1000 no longer fits one group, and the answer is an empty text.
    QCOMPARE(text.spellBelowThousand("ru", 1000, TextFunc::UnitNone, false, false), QString());
    QCOMPARE(text.zeroWithUnit("ru", TextFunc::UnitCent), QStringLiteral(" nil cnt0"));
    // For this kind the result is the zero word alone, whereas UnitCent brings its unit word
    // along.
    QCOMPARE(text.zeroWithUnit("ru", TextFunc::UnitInteger), QStringLiteral(" nil"));
}

// The last part of the year becomes an ordinal and the parts before it stay ordinary numbers: 1905
// is "f1 th1 h9" and then "g5".
void tst_TextFunc::yearWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<int>("year");
    QTest::addColumn<QString>("words");
    // 2000 has one ordinal word of its own. The other round thousands, 1000 and 3000, are spelled
    // as plain numbers.
    QTest::newRow("2000") << "ru" << 2000 << "g2000";
    // With nothing after the hundreds, the hundreds themselves become the ordinal, "g900" in place
    // of "h9".
    QTest::newRow("1900") << "ru" << 1900 << "f1 th1 g900";
    QTest::newRow("1905") << "ru" << 1905 << "f1 th1 h9 g5";
    QTest::newRow("1920") << "ru" << 1920 << "f1 th1 h9 g20";
    QTest::newRow("2024") << "ru" << 2024 << "f2 th234 t2 g4";
    QTest::newRow("3000") << "ru" << 3000 << "u3 th234";
    QTest::newRow("1000") << "ru" << 1000 << "f1 th1";
    QTest::newRow("lt 2024") << "lt" << 2024 << "m2 th234 t2 g4";
}

void tst_TextFunc::yearWords()
{
    QFETCH(QString, language);
    QFETCH(int, year);
    QFETCH(QString, words);
    TextFunc text;
    // The words come with extra blanks, so simplified() reduces them to single ones before the
    // comparison.
    QCOMPARE(text.yearWords(language, year).simplified(), words);
}

void tst_TextFunc::englishOrdinalSuffix_data()
{
    QTest::addColumn<int>("day");
    QTest::addColumn<QString>("suffix");
    // 11, 12 and 13 take "th" in spite of their last digit, while 21, 22 and 23 follow it. 32 is
    // past the last day of a month and gets "th", not "nd".
    const QList<QPair<int, QString>> cases = {{1, "st"},  {2, "nd"},  {3, "rd"},  {4, "th"},
                                              {11, "th"}, {12, "th"}, {13, "th"}, {21, "st"},
                                              {22, "nd"}, {23, "rd"}, {31, "st"}, {32, "th"}};
    for (const auto &c : cases)
        QTest::addRow("%d", c.first) << c.first << c.second;
}

void tst_TextFunc::englishOrdinalSuffix()
{
    QFETCH(int, day);
    QFETCH(QString, suffix);
    QCOMPARE(TextFunc::englishOrdinalSuffix(day), suffix);
}

void tst_TextFunc::unknownAndEmptyLanguage()
{
    TextFunc text;
    // Outside the fifteen codes the tables hold the English keys themselves.
    QCOMPARE(text.formatNumber(0, "ru_x", "21", false), QStringLiteral("twenty one"));
    // The capital flag also works on the English keys, turning "zero" into "Zero".
    QCOMPARE(text.formatNumber(0, "ru_x", "0", true), QStringLiteral("Zero"));
    QCOMPARE(text.monthName("ru_x", 5), QStringLiteral("May"));
    // An empty code is the interface language.
    QCOMPARE(text.formatNumber(0, QString(), "2000", false), QStringLiteral("f2 th234"));
}

void tst_TextFunc::formatNumber_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("capital");
    QTest::addColumn<QString>("result");

    // The capital falls on the first letter of the finished text, so it lands on the minus word
    // and not on the number.
    QTest::newRow("NumW capital minus") << 0 << "-5" << true << "Neg u5";
    // The number of decimals picks the unit: two digits are hundredths, one digit is tenths.
    QTest::newRow("NumW3 hundredths") << 11 << "21.75" << false << "t2 f1 whole1 t7 u5 hth5";
    QTest::newRow("NumW3 tenths") << 11 << "3.5" << false << "u3 whole234 u5 tnth5";
    // Three decimals have no unit word here, so the fraction is left out and the whole part stands
    // alone.
    QTest::newRow("NumW3 long fraction") << 11 << "3.125" << false << "u3 whole234";
    QTest::newRow("NumW3 zero") << 11 << "0.5" << false << "nil whole0 u5 tnth5";
    QTest::newRow("NumW3 round thousand") << 11 << "1000.5" << false << "f1 th1 whole0 u5 tnth5";
    // The whole part is zero and has no sign of its own, so the minus must be taken from the value
    // itself.
    QTest::newRow("NumW3 below zero") << 11 << "-0.5" << false << "neg nil whole0 u5 tnth5";

    // A single decimal counts as tens of coins: ".5" is written "50", and in words ".3" becomes
    // "t3 kop0".
    QTest::newRow("MoneyW") << 1 << "1234.5" << true << "F1 th1 h2 t3 u4 rub234 50 K";
    QTest::newRow("MoneyW zero") << 1 << "0.99" << false << "nil rub0 99 K";
    QTest::newRow("MoneyW round thousand") << 1 << "1000" << false << "f1 th1 rub0 00 K";
    QTest::newRow("MoneyW below zero") << 1 << "-0.50" << false << "neg nil rub0 50 K";
    QTest::newRow("MoneyW2 no coins") << 2 << "12.00" << false << "u12 rub5 nil kop0";
    // The coin is feminine, hence "f1", although the main unit of this language takes the
    // masculine "m2".
    QTest::newRow("MoneyW2 one coin") << 2 << "12.01" << false << "u12 rub5 f1 kop1";
    QTest::newRow("MoneyW2 one digit") << 2 << "2.3" << false << "m2 rub234 t3 kop0";

    QTest::newRow("EuroW") << 8 << "21.3" << false << "t2 m1 eur1 30 cnt0";
    QTest::newRow("EuroW teens") << 8 << "15" << false << "u15 eur0 00 cnt0";
    // Each unit agrees with its own count: 3 euros and 22 cents both take the 234 form here.
    QTest::newRow("EuroW cents class") << 8 << "3.22" << false << "u3 eur234 22 cnt234";
    QTest::newRow("EuroW zero") << 8 << "0.05" << false << "nil eur0 05 cnt5";
    QTest::newRow("EuroW2") << 9 << "0.05" << false << "nil eur0 u5 cnt5";
    QTest::newRow("EuroW2 no cents") << 9 << "1.00" << false << "m1 eur1 nil cnt0";

    // Code 3 keeps digits, grouped by the default locale, with the minus sign in front and the
    // coins padded to two digits.
    QTest::newRow("Money digits keep minus") << 3 << "-1234.5" << false << "-1,234 R 50 K";
    QTest::newRow("Money big") << 3 << "3000000000.1" << false << "3,000,000,000 R 10 K";
    // Code 7 puts EUR before the value as given: "12.5" is neither padded to two decimals nor
    // grouped.
    QTest::newRow("Euro") << 7 << "12.5" << true << "EUR 12.5";
    QTest::newRow("Group decimals") << 4 << "1234567.891" << false << "1,234,567.891";
    QTest::newRow("Group whole") << 4 << "1234" << false << "1,234";

    // Code 12 returns the currency word alone, chosen by the whole part: 21 gives "rub1".
    QTest::newRow("currency") << 12 << "21.30" << false << "rub1";
    QTest::newRow("currency beyond 32 bits") << 12 << "3000000000" << false << "rub0";
    QTest::newRow("coin thirty") << 13 << "21.30" << false << "kop0";
    // "21.3" means 30 coins and gives "kop0", whereas "21.03" means three and gives "kop234".
    QTest::newRow("coin of one digit is tens") << 13 << "21.3" << false << "kop0";
    QTest::newRow("coin three") << 13 << "21.03" << false << "kop234";
    QTest::newRow("coin none") << 13 << "21" << false << "kop0";
}

void tst_TextFunc::formatNumber()
{
    QFETCH(int, code);
    QFETCH(QString, value);
    QFETCH(bool, capital);
    QFETCH(QString, result);
    TextFunc text;
    QCOMPARE(text.formatNumber(code, "ru", value, capital), result);
}

// Width is the least length of the result. Longer values are not cut, and the fraction is dropped
// before padding.
void tst_TextFunc::padNumber_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("result");
    QTest::newRow("fraction dropped") << "7.9" << 4 << "0007";
    QTest::newRow("long enough") << "123" << 2 << "123";
    QTest::newRow("as long as width") << "12" << 2 << "12";
    QTest::newRow("padded") << "42" << 5 << "00042";
    QTest::newRow("empty") << "" << 3 << "";
    QTest::newRow("separator only") << "." << 3 << "";
    // The minus counts towards the width and stays in front of the zeros, so width 4 leaves room
    // for "005".
    QTest::newRow("sign inside the width") << "-5" << 4 << "-005";
    // Text that is no number reads as zero, so it is filled with zeros and not left empty like a
    // missing value.
    QTest::newRow("no number") << "x7" << 3 << "000";
    QTest::newRow("widest") << "42" << 10000 << QString(9998, '0') + "42";
    // 10000 is the widest padding. Beyond it the result is empty, which keeps a width typed into a
    // template from asking for gigabytes of zeros.
    QTest::newRow("wider than a document") << "42" << 10001 << "";
    QTest::newRow("two billion") << "42" << 2000000000 << "";
    QTest::newRow("long value, huge width") << QString(20, '9') << 2000000000 << "";
}

void tst_TextFunc::padNumber()
{
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, result);
    QCOMPARE(TextFunc::padNumber(value, width), result);
}

void tst_TextFunc::functionTable()
{
    TextFunc text;
    const QMap<QString, NumberFunction> table = text.functionTable();
    // 20 plain names and 19 language forms for each of the 15 languages.
    QCOMPARE(table.size(), 20 + 19 * 15);

    // The keys include the opening bracket, so "NumW(" cannot be mistaken for the start of
    // "NumW2(" or "NumW_ru(".
    const NumberFunction numW = table.value("NumW(");
    QCOMPARE(numW.code, 0);
    QVERIFY(numW.capital);
    // An empty language here means the interface language when it is passed on to formatNumber.
    QVERIFY(numW.language.isEmpty());

    // Money has its capital flag set in the plain form but not in the language form, so the flag
    // cannot be worked out from the first letter of the name.
    const NumberFunction moneyDe = table.value("Money_de(");
    QCOMPARE(moneyDe.code, 3);
    QVERIFY(!moneyDe.capital);
    QCOMPARE(moneyDe.language, QStringLiteral("de"));
    QVERIFY(table.value("Money(").capital);

    QCOMPARE(table.value("NumW3_uzl(").code, 11);
    QCOMPARE(table.value("coin_cn(").code, 13);
    QVERIFY(!table.value("euroW2_lt(").capital);
    QVERIFY(table.contains("Fill("));
    QCOMPARE(table.value("Fill(").code, 10);
    QVERIFY(!table.contains("Fill_ru("));
    QVERIFY(!table.contains("NumW_xx("));
    // pluralIndex knows es2, but it is not among the fifteen languages that form function names.
    QVERIFY(!table.contains("NumW_es2("));
}

// The number in the first column is a position in the predicates array below. "keep" means that
// the language passed in must be left as it was.
void tst_TextFunc::predicates_data()
{
    QTest::addColumn<int>("predicate");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("match");
    QTest::addColumn<QString>("language");

    QTest::newRow("Date") << 0 << "Date(" << true << "keep";
    QTest::newRow("Date_ru") << 0 << "Date_ru(" << true << "ru";
    // An unknown language code is no match and must not be written to the caller's variable.
    QTest::newRow("Date_xx") << 0 << "Date_xx(" << false << "keep";
    QTest::newRow("DateW") << 1 << "DateW(" << true << "keep";
    QTest::newRow("DateW_de") << 1 << "DateW_de(" << true << "de";
    // The names share a beginning, so the test has to compare up to the bracket.
    QTest::newRow("DateW is not DateW2") << 1 << "DateW2(" << false << "keep";
    QTest::newRow("DateW2_lt") << 2 << "DateW2_lt(" << true << "lt";
    QTest::newRow("TimeW") << 3 << "TimeW(" << true << "keep";
    QTest::newRow("TimeW2_uzl") << 4 << "TimeW2_uzl(" << true << "uzl";
    QTest::newRow("MonthW") << 5 << "MonthW(" << true << "keep";
    QTest::newRow("MonthW not lower") << 5 << "monthW(" << false << "keep";
    QTest::newRow("monthW_fr") << 6 << "monthW_fr(" << true << "fr";
    QTest::newRow("monthW2_cn") << 7 << "monthW2_cn(" << true << "cn";
    QTest::newRow("inside a longer text") << 0 << "xDate(" << false << "keep";
}

void tst_TextFunc::predicates()
{
    QFETCH(int, predicate);
    QFETCH(QString, name);
    QFETCH(bool, match);
    QFETCH(QString, language);
    using Predicate = bool (*)(const QString &, QString &);
    // The order is tied to the numbers in predicates_data, from 0 for hasDate to 7 for hasMonthW2.
    // A new predicate belongs at the end.
    const Predicate predicates[] = {&TextFunc::hasDate,     &TextFunc::hasDateW,
                                    &TextFunc::hasDateW2,   &TextFunc::hasTimeW,
                                    &TextFunc::hasTimeW2,   &TextFunc::hasMonthW,
                                    &TextFunc::hasMonthWLower, &TextFunc::hasMonthW2};
    // Filled beforehand, so a plain name such as "Date(" shows that it leaves the caller's
    // language alone.
    QString code = QStringLiteral("keep");
    QCOMPARE(predicates[predicate](name, code), match);
    QCOMPARE(code, language);
}

void tst_TextFunc::dateInWords_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("date");
    QTest::addColumn<bool>("words");
    QTest::addColumn<bool>("genitive");
    QTest::addColumn<QString>("result");

    // Without words the day and year stay digits, but the month is still a word from the genitive
    // table.
    QTest::newRow("digits") << "ru" << "22.12.2024" << false << false << "22/mon12G/2024";
    // The genitive flag changes the day, from "O22" to "G22". The month and the year are the same
    // in both rows.
    QTest::newRow("words") << "ru" << "22.12.2024" << true << false
                           << "O22 mon12G f2 th234 t2 g4 YEAR";
    QTest::newRow("genitive") << "ru" << "22.12.2024" << true << true
                              << "G22 mon12G f2 th234 t2 g4 YEAR";
    QTest::newRow("year 2000") << "ru" << "01.01.2000" << true << false << "O1 mon1G g2000 YEAR";
    QTest::newRow("round hundreds") << "ru" << "05.03.1900" << true << true
                                    << "G5 mon3G f1 th1 g900 YEAR";
    QTest::newRow("ro has no year word") << "ro" << "22.12.2024" << true << true
                                         << "G22 mon12G f2 th5 t2 g4";
    // The Lithuanian order is year, month, day, so the capital falls on the year's first word, and
    // the day has a word after it.
    QTest::newRow("lt") << "lt" << "22.12.2024" << true << false
                        << "M2 th234 t2 g4 YEAR mon12G g22 DAY";
    // English writes the day as digits with its suffix and the year as digits. The genitive flag
    // is set here and not in the next row, yet the pattern is the same.
    QTest::newRow("en 22nd") << "en" << "22.12.2024" << true << true << "22nd day of mon12G, 2024";
    QTest::newRow("en 11th") << "en" << "11.12.2024" << true << false << "11th day of mon12G, 2024";
    // The 31st of February does not exist, so the date cannot be read and the result is empty.
    QTest::newRow("unreadable") << "ru" << "31.02.2024" << true << false << "";
}

void tst_TextFunc::dateInWords()
{
    QFETCH(QString, language);
    QFETCH(QString, date);
    QFETCH(bool, words);
    QFETCH(bool, genitive);
    QFETCH(QString, result);
    TextFunc text;
    QCOMPARE(text.dateInWords(language, date, "dd.MM.yyyy", words, genitive), result);
}

void tst_TextFunc::timeInWords_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("hoursTable");
    QTest::addColumn<QString>("result");
    // Hours and minutes keep both digits, while the hour word is chosen by the number: 09 gives
    // "hr5". The minute word has a single form.
    QTest::newRow("compact") << "0930" << false << "09 hr5 30 mn";
    QTest::newRow("with colon") << "09:30" << false << "09 hr5 30 mn";
    QTest::newRow("dot is unreadable") << "9.30" << false << "";
    QTest::newRow("21 hours") << "2101" << false << "21 hr1 01 mn";
    // The flag switches to a second table of hour words, "hrs" in place of "hr". The class is
    // found in the same way.
    QTest::newRow("hours table") << "21:01" << true << "21 hrs1 01 mn";
    QTest::newRow("midnight") << "00:00" << true << "00 hrs0 00 mn";
}

void tst_TextFunc::timeInWords()
{
    QFETCH(QString, time);
    QFETCH(bool, hoursTable);
    QFETCH(QString, result);
    TextFunc text;
    QCOMPARE(text.timeInWords("ru", time, hoursTable), result);
}

void tst_TextFunc::monthNames()
{
    TextFunc text;
    QCOMPARE(text.monthName("ru", 1), QStringLiteral("Mon1"));
    QCOMPARE(text.monthName("ru", 12), QStringLiteral("Mon12"));
    QCOMPARE(text.monthNameGenitive("ru", 12), QStringLiteral("mon12G"));
    // Months run from 1 to 12. A number outside that range gives an empty text.
    QCOMPARE(text.monthName("ru", 0), QString());
    QCOMPARE(text.monthNameGenitive("ru", 13), QString());
}

// Kind picks the parts: 0 and 1 list years, months and days, 2 gives years, 3 gives days, and 4
// gives years and months.
void tst_TextFunc::periodText_data()
{
    QTest::addColumn<qint64>("years");
    QTest::addColumn<qint64>("months");
    QTest::addColumn<qint64>("days");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("result");
    QTest::newRow("all parts") << qint64(1) << qint64(2) << qint64(21) << 1
                               << "1 yr1 2 mo234 21 dy1";
    // With kinds 0 and 1 a part that is zero is left out, so a period of nothing gives an empty
    // text.
    QTest::newRow("zero parts left out") << qint64(0) << qint64(7) << qint64(0) << 0 << "7 mo5";
    QTest::newRow("nothing") << qint64(0) << qint64(0) << qint64(0) << 1 << "";
    // When days alone are asked for, a zero is written out, and the years and months are not
    // converted into days.
    QTest::newRow("days only") << qint64(3) << qint64(1) << qint64(0) << 3 << "0 dy0";
    // The count does not fit in 32 bits, so the days must stay 64 bits wide all the way to the
    // text.
    QTest::newRow("many days") << qint64(0) << qint64(0) << qint64(5000000000LL) << 3
                               << "5000000000 dy0";
    QTest::newRow("years only") << qint64(0) << qint64(4) << qint64(9) << 2 << "0 yr0";
    QTest::newRow("years and months") << qint64(11) << qint64(1) << qint64(9) << 4
                                      << "11 yr5 1 mo1";
}

void tst_TextFunc::periodText()
{
    QFETCH(qint64, years);
    QFETCH(qint64, months);
    QFETCH(qint64, days);
    QFETCH(int, kind);
    QFETCH(QString, result);
    TextFunc text;
    QCOMPARE(text.periodText("ru", years, months, days, kind), result);
}

QTEST_GUILESS_MAIN(tst_TextFunc)
#include "tst_textfunc.moc"
