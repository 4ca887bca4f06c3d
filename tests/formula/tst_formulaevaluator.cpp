/*
 * Feeds formulas and date spans written as text to usefulFunctions and compares the text that
 * comes back. The locale given to FormulaEnv decides the date format and the decimal mark, and
 * tests that need one build their own, so settings do not carry over. Failures come in two kinds:
 * some give just an empty result, while reported ones also set the error flag and add a message to
 * the list. The caller passes in both, and the tests start them at known values.
 */
#include "formulaenv.h"

#include <QDate>
#include <QtTest>

// Qt Test runs a slot once per row of the slot named the same plus _data, so the two must be
// renamed together.
class tst_FormulaEvaluator : public QObject
{
    Q_OBJECT
private slots:
    void calculate_data();
    void calculate();
    void reportedMessages_data();
    void reportedMessages();
    void messagesAreTranslated();
    void evalFunctionsSpan();
    void slashDateFormat_data();
    void slashDateFormat();
    void formatChangeTakesEffectAtOnce();
    void periodSpan_data();
    void periodSpan();
    void calcPeriod();
    void calcPeriodWithDashFormat();
    void calcPeriodFailures();
};

void tst_FormulaEvaluator::calculate_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("result");

    QTest::newRow("precedence") << "2+3*4" << 0 << "14";
    QTest::newRow("parentheses") << "(2+3)*4" << 0 << "20";
    // 10-4-3 is (10-4)-3 = 3; grouping from the right would give 10-(4-3) = 9.
    QTest::newRow("left to right") << "10-4-3" << 0 << "3";
    QTest::newRow("leading sign") << "-5+3" << 0 << "-2";
    QTest::newRow("minus minus after parentheses") << "5-(0-3)" << 0 << "8";
    QTest::newRow("negative factor") << "2*-3" << 0 << "-6";
    QTest::newRow("blanks") << "2 * 3" << 0 << "6";
    QTest::newRow("negative product after plus") << "2+3*-1" << 0 << "-1";
    QTest::newRow("negative product after minus") << "10-2*-3" << 0 << "16";
    QTest::newRow("two negative factors") << "-2*-3" << 0 << "6";
    QTest::newRow("quotient then product") << "6/2*3" << 0 << "9";
    // The empty result comes without an error or a message, as calculate() checks. The failure
    // must also pass outwards: read as 0, the argument of POW below would yield 0 instead.
    QTest::newRow("division by zero") << "1/0" << 0 << "";
    QTest::newRow("division by zero in parentheses") << "(1/0)+2" << 0 << "";
    QTest::newRow("division by zero in an argument") << "POW(1/0;2)" << 0 << "";
    QTest::newRow("division by zero in a single argument") << "SQRT(1/0)" << 0 << "";
    QTest::newRow("requested decimals") << "7/2" << 2 << "3.50";
    // The quotient is held as 0.333333333, so three of them give 0.999999999. An unrounded double
    // would print 1.000000000.
    QTest::newRow("intermediate rounding") << "1/3*3" << 9 << "0.999999999";
    QTest::newRow("no negative zero") << "0*-1" << 0 << "0";
    // With nothing to compute, the text comes back as written and the decimals are not applied.
    // The sum below reads the comma as a decimal mark but answers with a point.
    QTest::newRow("locale decimal comma") << "3,5" << 0 << "3,5";
    QTest::newRow("locale comma in a sum") << "1,5+1" << 2 << "2.50";
    QTest::newRow("locale comma in a product") << "0,5*3" << 1 << "1.5";
    // The first and last characters are parentheses but no pair; dropping them both would leave
    // 2+3)*(1+1.
    QTest::newRow("two groups") << "(2+3)*(1+1)" << 0 << "10";
    QTest::newRow("dangling operator") << "5+" << 0 << "";
    QTest::newRow("no value") << "abc" << 0 << "";
    QTest::newRow("plain parentheses with two arguments") << "(1;2)" << 0 << "";
    QTest::newRow("stray closing parenthesis") << "2)+3" << 0 << "";

    QTest::newRow("sqrt lower case") << "sqrt(16)" << 0 << "4";
    QTest::newRow("sqrt argument count") << "SQRT(16;2)" << 0 << "";
    QTest::newRow("sqrt of negative") << "SQRT(-4)" << 0 << "";
    QTest::newRow("ln of zero") << "LN(0)" << 0 << "";
    QTest::newRow("ln of negative") << "LN(-1)" << 0 << "";
    QTest::newRow("ln") << "LN(1)" << 3 << "0.000";
    // Truncation, not floor: -2.7 becomes -2 rather than -3, and -0.5 below becomes 0 without a
    // minus sign.
    QTest::newRow("int towards zero") << "INT(-2.7)" << 0 << "-2";
    QTest::newRow("int of small negative") << "INT(-0.5)" << 0 << "0";
    QTest::newRow("nested calls") << "ABS(1-INT(-2.5))" << 0 << "3";
    QTest::newRow("function of a function") << "INT(SQRT(17))" << 0 << "4";
    // FRAC gives the fraction as a whole number of the asked-for digits: 0.05 is 5 hundredths, and
    // 0.345 below is 34.5 hundredths, rounded to 35.
    QTest::newRow("frac hundredths") << "FRAC(1.05;2)" << 0 << "5";
    QTest::newRow("frac money") << "FRAC(12.345;2)" << 0 << "35";
    QTest::newRow("frac without decimals") << "FRAC(3;0)" << 0 << "";
    QTest::newRow("frac of a whole number") << "FRAC(3;2)" << 0 << "0";
    QTest::newRow("frac unreadable") << "FRAC(a;2)" << 0 << "";
    QTest::newRow("pow") << "POW(2;10)" << 0 << "1024";
    QTest::newRow("pow overflow") << "POW(10;400)" << 0 << "";
    QTest::newRow("unknown function") << "FOO(1)" << 0 << "";

    QTest::newRow("date plus days") << "31.01.2020+1" << 0 << "01.02.2020";
    QTest::newRow("days plus date") << "1+31.01.2020" << 0 << "01.02.2020";
    QTest::newRow("date minus days") << "01.03.2020-1" << 0 << "29.02.2020";
    QTest::newRow("days between dates") << "01.03.2020-01.02.2020" << 0 << "29";
    // Only whole days count: 1.9 adds one day, not two.
    QTest::newRow("date plus fraction of a day") << "31.01.2020+1.9" << 0 << "01.02.2020";
    QTest::newRow("two steps on a date") << "31.01.2020+1+1" << 0 << "02.02.2020";
    QTest::newRow("day that does not exist") << "31.04.2030+1" << 0 << "";
    // The 31st does not exist in February, so the day drops to the last of the month; ADDYEAR does
    // the same from a leap day.
    QTest::newRow("add month") << "ADDMONTH(31.01.2021;1)" << 0 << "28.02.2021";
    QTest::newRow("add day in leap year") << "ADDDAY(28.02.2020;1)" << 0 << "29.02.2020";
    QTest::newRow("add year from leap day") << "ADDYEAR(29.02.2020;1)" << 0 << "28.02.2021";
    // A bare number is taken as a Julian day: 2458880 is 31.01.2020.
    QTest::newRow("add day to day number") << "ADDDAY(2458880;1)" << 0 << "01.02.2020";
    QTest::newRow("add days then arithmetic") << "ADDDAY(30.01.2020;1)+1" << 0 << "01.02.2020";
    QTest::newRow("add day unreadable count") << "ADDDAY(30.01.2020;x)" << 0 << "";

    // A number beside a time means minutes, and a sum wraps at midnight: 23:30 is 1410, plus 60 is
    // 1470, less 1440 leaves 00:30.
    QTest::newRow("time plus minutes") << "10:00+90" << 0 << "11:30";
    QTest::newRow("time past midnight") << "23:30+60" << 0 << "00:30";
    QTest::newRow("minutes plus time") << "30+10:00" << 0 << "10:30";
    QTest::newRow("time plus time") << "10:00+01:30" << 0 << "11:30";
    // Subtraction gives plain minutes, not a time: 600-540 = 60, and 10:00-30 is 570 rather than
    // 09:30.
    QTest::newRow("time minus time") << "10:00-09:00" << 0 << "60";
    QTest::newRow("time minus minutes") << "10:00-30" << 0 << "570";
    QTest::newRow("time in a product") << "10:00*2" << 0 << "0";
}

void tst_FormulaEvaluator::calculate()
{
    QFETCH(QString, formula);
    QFETCH(int, decimals);
    QFETCH(QString, result);
    FormulaEnv env;
    bool error = false;
    QStringList messages;
    QCOMPARE(env.uf()->calculate(formula, decimals, error, messages), result);
    QVERIFY(!error);
    QVERIFY(messages.isEmpty());
}

void tst_FormulaEvaluator::reportedMessages_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("message");

    QTest::newRow("field reference left")
        << "[Price]*2" << "Superfluous square brackets: \"[Price]*2\" in Total";
    QTest::newRow("missed bracket") << "(1+2" << "Missed round bracket: \"(1+2\" in Total";
    QTest::newRow("addition of dates")
        << "01.01.2020+01.02.2020" << "Addition of dates: \"01.01.2020+01.02.2020\" in Total";
    QTest::newRow("date from number")
        << "5-01.01.2020" << "Substract date/time from number: \"5-01.01.2020\" in Total";
    QTest::newRow("date from time")
        << "10:00-01.01.2020" << "Substract date/time from number: \"10:00-01.01.2020\" in Total";
    // The text quoted is the one being evaluated at that moment.
    QTest::newRow("inside parentheses")
        << "(01.01.2020+01.02.2020)*2" << "Addition of dates: \"01.01.2020+01.02.2020\" in Total";
    QTest::newRow("inside an argument")
        << "POW(01.01.2020+01.02.2020;2)" << "Addition of dates: \"01.01.2020+01.02.2020\" in Total";
}

void tst_FormulaEvaluator::reportedMessages()
{
    QFETCH(QString, formula);
    QFETCH(QString, message);
    FormulaEnv env;
    bool error = false;
    // The entry already in the list must survive: messages are appended, and one failure adds
    // exactly one.
    QStringList messages{"earlier"};
    QCOMPARE(env.uf()->calculate(formula, 2, error, messages, " in Total"), QString());
    QVERIFY(error);
    QCOMPARE(messages, QStringList({"earlier", message}));
}

void tst_FormulaEvaluator::messagesAreTranslated()
{
    // Locale and message language are separate arguments. The language also brings its own
    // quotation marks, and without a suffix nothing follows the closing one.
    FormulaEnv env(QLocale(QLocale::Russian, QLocale::Russia), "ru");
    bool error = false;
    QStringList messages;
    env.uf()->calculate("01.01.2020+01.02.2020", 0, error, messages);
    QCOMPARE(messages, QStringList{QString::fromUtf8("Сложение дат: «01.01.2020+01.02.2020»")});
}

void tst_FormulaEvaluator::evalFunctionsSpan()
{
    FormulaEnv env;
    int start = -1;
    QString result;
    // Positions 5 and 9 are the two parentheses, counted from 0. The call answers with the start
    // of the name, 2, so the result "2" stands for characters 2 to 9.
    const QString formula = "1+int(2.5)";
    QVERIFY(env.uf()->evalFunctions(formula, 5, 9, start, result));
    QCOMPARE(start, 2);
    QCOMPARE(result, QString("2"));

    // Plain parentheses: accepted, nothing produced.
    start = -1;
    QVERIFY(env.uf()->evalFunctions("1+(2)", 2, 4, start, result));
    QCOMPARE(result, QString());
    QCOMPARE(start, -1);

    // A name ends at a digit, "_" or a blank.
    QVERIFY(env.uf()->evalFunctions("MY_SQRT(4)", 7, 9, start, result));
    QCOMPARE(start, 3);
    QVERIFY(!env.uf()->evalFunctions("XSQRT(4)", 5, 7, start, result));
}

// Each doubled backslash is a single one in the formula. Results come back with "/", which a
// formula would read as division.
void tst_FormulaEvaluator::slashDateFormat_data()
{
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("result");
    QTest::newRow("date plus days") << "31\\01\\2020+1" << "01/02/2020";
    QTest::newRow("two steps") << "31\\01\\2020+1+1" << "02/02/2020";
    // The date from the parentheses goes into another sum, so it must not be read there as
    // 01/02/2020, two divisions.
    QTest::newRow("in parentheses") << "(31\\01\\2020+1)+1" << "02/02/2020";
    QTest::newRow("add day") << "ADDDAY(31\\01\\2020;1)" << "01/02/2020";
    QTest::newRow("days between") << "01\\03\\2020-01\\02\\2020" << "29";
}

// With "/" in the date format, dates inside formulas are written with "\".
void tst_FormulaEvaluator::slashDateFormat()
{
    QFETCH(QString, formula);
    QFETCH(QString, result);
    FormulaEnv env(QLocale(QLocale::English, QLocale::UnitedKingdom));
    QCOMPARE(env.uf()->dateFormat(), QString("dd/MM/yyyy"));
    bool error = false;
    QStringList messages;
    QCOMPARE(env.uf()->calculate(formula, 0, error, messages), result);
    QVERIFY(!error);
}

void tst_FormulaEvaluator::formatChangeTakesEffectAtOnce()
{
    FormulaEnv env;
    bool error = false;
    QStringList messages;
    // The object was set up with the locale's format, so the change has to reach whatever was
    // derived from that. Blanks in the new format turn into dots.
    QVERIFY(env.uf()->setDateFormat("yyyy MM dd"));
    QCOMPARE(env.uf()->calculate("2020.01.31+1", 0, error, messages), QString("2020.02.01"));
    QCOMPARE(env.uf()->calculate("31.01.2020+1", 0, error, messages), QString());
}

void tst_FormulaEvaluator::periodSpan_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QDate>("to");
    QTest::addColumn<int>("years");
    QTest::addColumn<int>("months");
    // The day counts are written as qint64(0) because the column is qint64; a plain 0 would be an
    // int and not match.
    QTest::addColumn<qint64>("days");

    QTest::newRow("two months") << QDate(2020, 1, 15) << QDate(2020, 3, 15) << 0 << 2 << qint64(0);
    QTest::newRow("same month") << QDate(2020, 1, 15) << QDate(2020, 1, 20) << 0 << 0 << qint64(5);
    // The 10th is before the 20th, so no full month has passed: 11 days to the end of January plus
    // 10 make 21.
    QTest::newRow("short span over a month end")
        << QDate(2020, 1, 20) << QDate(2020, 2, 10) << 0 << 0 << qint64(21);
    QTest::newRow("over the year end")
        << QDate(2019, 12, 10) << QDate(2020, 1, 5) << 0 << 0 << qint64(26);
    QTest::newRow("month and days") << QDate(2020, 2, 20) << QDate(2020, 3, 25) << 0 << 1
                                    << qint64(5);
    // Eleven months lead to 20.12.2020; 11 days left in December plus 10 in January give 21.
    QTest::newRow("borrow into the year")
        << QDate(2020, 1, 20) << QDate(2021, 1, 10) << 0 << 11 << qint64(21);
    QTest::newRow("later month of the next year")
        << QDate(2019, 11, 10) << QDate(2020, 1, 15) << 0 << 2 << qint64(5);
    QTest::newRow("years") << QDate(2019, 3, 15) << QDate(2021, 5, 20) << 2 << 2 << qint64(5);
    QTest::newRow("whole year") << QDate(2019, 3, 15) << QDate(2020, 3, 15) << 1 << 0
                                << qint64(0);
}

void tst_FormulaEvaluator::periodSpan()
{
    QFETCH(QDate, from);
    QFETCH(QDate, to);
    QFETCH(int, years);
    QFETCH(int, months);
    QFETCH(qint64, days);
    // Starting at -1 shows that outputs which end as 0 were really written.
    int y = -1, m = -1;
    qint64 d = -1;
    // The earlier date comes first, the reverse of the text calcPeriod() takes.
    usefulFunctions::periodSpan(from, to, y, m, d);
    QCOMPARE(y, years);
    QCOMPARE(m, months);
    QCOMPARE(d, days);
}

// The expected text comes from the same textFunc, so these checks cover the split, the counts, the
// language and the kind passed on, not the wording.
void tst_FormulaEvaluator::calcPeriod()
{
    FormulaEnv env;
    usefulFunctions *uf = env.uf();
    bool error = false;
    QStringList messages;
    QCOMPARE(uf->calcPeriod("en", "15.03.2020 - 15.01.2020", 1, "-", error, messages),
             uf->textFunc.periodText("en", 0, 2, 0, 1));
    QCOMPARE(uf->calcPeriod("en", "20.01.2020-15.01.2020", 4, "-", error, messages),
             uf->textFunc.periodText("en", 0, 0, 5, 4));
    // Kind 3 counts days only.
    QCOMPARE(uf->calcPeriod("de", "15.03.2020 - 15.01.2020", 3, "-", error, messages),
             uf->textFunc.periodText("de", 0, 0, 60, 3));
    // The earlier date first gives the caller's fallback.
    QCOMPARE(uf->calcPeriod("en", "15.01.2020 - 15.03.2020", 1, "n/a", error, messages),
             QString("n/a"));
    QVERIFY(!error);
    QVERIFY(messages.isEmpty());
}

// The dates contain the separator themselves, so the text cannot simply be cut at its first dash.
void tst_FormulaEvaluator::calcPeriodWithDashFormat()
{
    FormulaEnv env(QLocale(QLocale::Swedish, QLocale::Sweden));
    usefulFunctions *uf = env.uf();
    QCOMPARE(uf->dateFormat(), QString("yyyy-MM-dd"));
    bool error = false;
    QStringList messages;
    QCOMPARE(uf->calcPeriod("en", "2020-03-15 - 2020-01-15", 1, "-", error, messages),
             uf->textFunc.periodText("en", 0, 2, 0, 1));
    // Of the five dashes the third one parts the dates. From 20.01 to 15.03.2020 there are
    // 11+29+15 = 55 days.
    QCOMPARE(uf->calcPeriod("en", "2020-03-15-2020-01-20", 3, "-", error, messages),
             uf->textFunc.periodText("en", 0, 0, 55, 3));
    QVERIFY(!error);
}

void tst_FormulaEvaluator::calcPeriodFailures()
{
    FormulaEnv env;
    usefulFunctions *uf = env.uf();
    bool error = false;
    QStringList messages;
    // An unreadable date gives an empty text and no report. It does not give the "-" fallback,
    // which answers a reversed order.
    QCOMPARE(uf->calcPeriod("en", "abc - 15.01.2020", 1, "-", error, messages), QString());
    QCOMPARE(uf->calcPeriod("en", "15.03.2020 - x", 1, "-", error, messages), QString());
    QVERIFY(!error);
    QVERIFY(messages.isEmpty());

    QCOMPARE(uf->calcPeriod("en", "15.03.2020 15.01.2020", 1, "-", error, messages, " (Age)"),
             QString());
    QVERIFY(error);
    QCOMPARE(messages, QStringList{"Invalid expression: \"15.03.2020 15.01.2020\" (Age)"});

    // The list is compared as a whole, so both are reset to check the next failure alone.
    error = false;
    messages.clear();
    QCOMPARE(uf->calcPeriod("en", "[Start] - 15.01.2020", 1, "-", error, messages), QString());
    QVERIFY(error);
    QCOMPARE(messages, QStringList{"Superfluous square brackets: \"[Start] - 15.01.2020\""});
}

QTEST_MAIN(tst_FormulaEvaluator)
#include "tst_formulaevaluator.moc"
