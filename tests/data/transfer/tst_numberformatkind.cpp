// What a number format shows: dates, times and both by the code's real
// parts, built-in formats by their identifier.
#include "data/transfer/numberformatkind.h"

#include <QtTest>

// Lets the enum travel in a test table's column. It has to stand at global scope, before the first
// addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(NumberFormatKind)

class tst_NumberFormatKind : public QObject
{
    Q_OBJECT
private slots:
    void codes_data();
    void codes();
    void builtIn_data();
    void builtIn();
};

void tst_NumberFormatKind::codes_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<NumberFormatKind>("kind");
    const auto number = NumberFormatKind::Number;
    const auto date = NumberFormatKind::Date;
    const auto time = NumberFormatKind::Time;
    const auto both = NumberFormatKind::DateTime;
    QTest::newRow("general") << "General" << number;
    QTest::newRow("decimals") << "#,##0.00" << number;
    QTest::newRow("exponent") << "0.00E+00" << number;
    QTest::newRow("percent") << "0.0%" << number;
    // The D in [RED] is part of a colour and the bracket with the euro sign names a currency, so
    // neither makes this a date.
    QTest::newRow("currency with locale") << "#,##0.00\\ [$€-407];[RED]\\-#,##0.00\\ [$€-407]" << number;
    // Quoted text holds d, h, m and s, none of which counts as a part of the format.
    QTest::newRow("quoted letters") << "0 \"days, hours and ms\"" << number;
    // A backslash makes the following letter literal, so this d and m are plain text.
    QTest::newRow("escaped letters") << "0\\d\\m" << number;
    QTest::newRow("day month year") << "dd/mm/yyyy" << date;
    QTest::newRow("month name") << "mmm yy" << date;
    // The bracketed locale is passed over and capital letters count like small ones.
    QTest::newRow("with a locale") << "[$-407]DD. MMMM YYYY" << date;
    // "m" beside an hour or a second is minutes.
    QTest::newRow("hours and minutes") << "hh:mm" << time;
    QTest::newRow("minutes and seconds") << "mm:ss" << time;
    QTest::newRow("twelve hours") << "h:mm AM/PM" << time;
    QTest::newRow("twelve hours short") << "h:mm A/P" << time;
    QTest::newRow("hours and seconds") << "HH:MM:SS" << time;
    // Brackets can't simply be skipped: around an hour they mean a running total, which has a kind
    // of its own.
    QTest::newRow("elapsed hours") << "[h]:mm:ss" << NumberFormatKind::Elapsed;
    QTest::newRow("date and time") << "dd.mm.yyyy hh:mm" << both;
    QTest::newRow("time and date") << "hh:mm dd/mm/yy" << both;
    // Three m's are a month name even after a time, while the mm right after hh are minutes. Hence
    // both kinds are found.
    QTest::newRow("month after a time") << "hh:mm\\ mmm" << both;
}

void tst_NumberFormatKind::codes()
{
    QFETCH(QString, code);
    QFETCH(NumberFormatKind, kind);
    QCOMPARE(numberFormatKind::ofCode(code), kind);
}

void tst_NumberFormatKind::builtIn_data()
{
    // The row names give the code that an identifier stands for, so 45 and 46 should agree with
    // the same codes in codes_data().
    QTest::addColumn<int>("id");
    QTest::addColumn<NumberFormatKind>("kind");
    QTest::newRow("general") << 0 << NumberFormatKind::Number;
    QTest::newRow("percent") << 10 << NumberFormatKind::Number;
    QTest::newRow("m/d/yyyy") << 14 << NumberFormatKind::Date;
    QTest::newRow("mmm-yy") << 17 << NumberFormatKind::Date;
    QTest::newRow("h:mm AM/PM") << 18 << NumberFormatKind::Time;
    QTest::newRow("h:mm") << 20 << NumberFormatKind::Time;
    QTest::newRow("m/d/yyyy h:mm") << 22 << NumberFormatKind::DateTime;
    QTest::newRow("mm:ss") << 45 << NumberFormatKind::Time;
    QTest::newRow("[h]:mm:ss") << 46 << NumberFormatKind::Elapsed;
    // Text has no kind of its own here and counts as a number, like General.
    QTest::newRow("text") << 49 << NumberFormatKind::Number;
}

void tst_NumberFormatKind::builtIn()
{
    QFETCH(int, id);
    QFETCH(NumberFormatKind, kind);
    QCOMPARE(numberFormatKind::builtIn(id), kind);
}

QTEST_MAIN(tst_NumberFormatKind)
#include "tst_numberformatkind.moc"
