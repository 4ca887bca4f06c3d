/*
 * Checks how typed dates and times are brought into the display format, and how a stored date
 * format is taken over. Each test builds a FormulaEnv first: it sets the default locale from which
 * the functions take format and separator, and puts uiPrefs::dateFormat back afterwards, since
 * that is shared by the whole process. Input that cannot be read comes back as a question mark.
 */
#include "formulaenv.h"

#include <QDate>
#include <QtTest>

class tst_DateTimeInput : public QObject
{
    Q_OBJECT
private slots:
    void dayFirst_data();
    void dayFirst();
    void yearlessLeapDay();
    void otherFieldOrders_data();
    void otherFieldOrders();
    void times_data();
    void times();
    void storedForm();
    void storedFormChangesSeparator();
    void storedFormRefused_data();
    void storedFormRefused();
};

static QString thisYear(int day, int month)
{
    return QDate(QDate::currentDate().year(), month, day).toString("dd.MM.yyyy");
}

void tst_DateTimeInput::dayFirst_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // An empty date stays empty, while an empty time in times_data gives a question mark.
    QTest::newRow("empty") << "" << "";
    // Without separators the digits are taken in pairs, 01, 02 and 03, and the short year becomes
    // 2003.
    QTest::newRow("digits only") << "010203" << "01.02.2003";
    QTest::newRow("eight digits") << "01022024" << "01.02.2024";
    QTest::newRow("short fields") << "1.2.24" << "01.02.2024";
    // Two-digit years turn over at 50: 50 is read as 1950, 49 in the next row as 2049.
    QTest::newRow("year 50") << "1.2.50" << "01.02.1950";
    QTest::newRow("year 49") << "1.2.49" << "01.02.2049";
    QTest::newRow("four-digit year") << "1.2.2024" << "01.02.2024";
    QTest::newRow("leap day, short year") << "29.02.24" << "29.02.2024";
    QTest::newRow("slash") << "31/12/2023" << "31.12.2023";
    QTest::newRow("dash") << "5-6-2021" << "05.06.2021";
    QTest::newRow("comma") << "5,6,21" << "05.06.2021";
    QTest::newRow("blank") << "5 6 2021" << "05.06.2021";
    // A missing year is filled with the current one, so the expected text depends on the day of
    // the run.
    QTest::newRow("no year") << "15.3" << thisYear(15, 3);
    QTest::newRow("no year, digits") << "1503" << thisYear(15, 3);
    QTest::newRow("no such day") << "32.01.2020" << "?";
    QTest::newRow("words") << "tomorrow" << "?";
}

void tst_DateTimeInput::dayFirst()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    FormulaEnv env;
    // The typed rows rely on the day-first format of the Russian default locale; this line fails
    // first if the locale gives another.
    QCOMPARE(env.uf()->dateFormat(), QString("dd.MM.yyyy"));
    QCOMPARE(env.uf()->normalizeDateText(typed), result);
}

// 1900 had no 29 February; the current year is tried instead.
void tst_DateTimeInput::yearlessLeapDay()
{
    FormulaEnv env;
    const int year = QDate::currentDate().year();
    // The result depends on the year of the run: 2024 gives 29.02.2024, 2023 gives a question
    // mark.
    const QString expected =
        QDate::isLeapYear(year) ? QStringLiteral("29.02.%1").arg(year) : QStringLiteral("?");
    QCOMPARE(env.uf()->normalizeDateText("29.02"), expected);
    QCOMPARE(env.uf()->normalizeDateText("2902"), expected);
}

void tst_DateTimeInput::otherFieldOrders_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QDate>("date");
    QTest::newRow("month first") << "MM/dd/yyyy" << "02/01/2024" << QDate(2024, 2, 1);
    QTest::newRow("month first, short") << "MM/dd/yyyy" << "2.1.24" << QDate(2024, 2, 1);
    QTest::newRow("year first") << "yyyy-MM-dd" << "2024-02-01" << QDate(2024, 2, 1);
    QTest::newRow("year first, short") << "yyyy-MM-dd" << "24.2.1" << QDate(2024, 2, 1);
    QTest::newRow("year first, digits") << "yyyy-MM-dd" << "240201" << QDate(2024, 2, 1);
    // Without a year field the year-first list is used: yy.MM reads it.
    QTest::newRow("no year field") << "dd.MM" << "24.02" << QDate(2024, 2, 1);
}

void tst_DateTimeInput::otherFieldOrders()
{
    QFETCH(QString, format);
    QFETCH(QString, typed);
    QFETCH(QDate, date);
    FormulaEnv env;
    // Set after FormulaEnv has saved the old value, which its destructor puts back for the next
    // row.
    uiPrefs::dateFormat = format;
    QCOMPARE(env.uf()->normalizeDateText(typed), date.toString(format));
}

void tst_DateTimeInput::times_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("compact");
    QTest::newRow("digits") << "0930" << "09:30" << "0930";
    // Three digits are one for the hour and two for the minutes.
    QTest::newRow("three digits") << "930" << "09:30" << "0930";
    QTest::newRow("colon") << "9:30" << "09:30" << "0930";
    QTest::newRow("one-digit minute") << "9:5" << "09:05" << "0905";
    QTest::newRow("blank") << "9 30" << "09:30" << "0930";
    QTest::newRow("evening") << "23:59" << "23:59" << "2359";
    QTest::newRow("24 hours") << "24:00" << "?" << "?";
    QTest::newRow("60 minutes") << "12:60" << "?" << "?";
    // The dot separates dates but not times.
    QTest::newRow("dot") << "9.30" << "?" << "?";
    QTest::newRow("empty") << "" << "?" << "?";
}

void tst_DateTimeInput::times()
{
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QFETCH(QString, compact);
    FormulaEnv env;
    // The flag leaves out the colon; a question mark is the same in both forms.
    QCOMPARE(env.uf()->normalizeTimeText(typed, false), result);
    QCOMPARE(env.uf()->normalizeTimeText(typed, true), compact);
}

void tst_DateTimeInput::storedForm()
{
    FormulaEnv env(QLocale(QLocale::English, QLocale::UnitedStates));
    usefulFunctions *uf = env.uf();
    QCOMPARE(uf->dateSeparator(), QString("/"));
    // The setting is written with blanks in place of the separator.
    QCOMPARE(uf->dateFormatSetting(), QString("MM dd yyyy"));

    // The blanks stand for the current separator, so with / this becomes dd/MM/yyyy.
    QVERIFY(uf->setDateFormat("dd MM yyyy"));
    QCOMPARE(uf->dateFormat(), QString("dd/MM/yyyy"));
    QCOMPARE(uiPrefs::dateFormat, QString("dd/MM/yyyy"));
    QCOMPARE(uf->formulaDateFormat(), QString("dd\\MM\\yyyy"));
    QCOMPARE(uf->dayMonthFormat(), QString("dd/MM"));
    QCOMPARE(uf->normalizeDateText("02/01/2024"), QString("02/01/2024"));
    QCOMPARE(uf->normalizeDateText("1.2.24"), QString("01/02/2024"));

    QVERIFY(uf->setDateFormat("MM dd yyyy"));
    QCOMPARE(uf->dateFormat(), QString("MM/dd/yyyy"));
    QCOMPARE(uf->formulaDateFormat(), QString("MM\\dd\\yyyy"));
    QCOMPARE(uf->dateFormatSetting(), QString("MM dd yyyy"));
}

// A stored form that carries its own separator brings the separator and the
// day-and-month format along.
void tst_DateTimeInput::storedFormChangesSeparator()
{
    FormulaEnv env;
    usefulFunctions *uf = env.uf();
    QCOMPARE(uf->dateSeparator(), QString("."));
    QVERIFY(uf->setDateFormat("yyyy-MM-dd"));
    QCOMPARE(uf->dateFormat(), QString("yyyy-MM-dd"));
    QCOMPARE(uf->dateSeparator(), QString("-"));
    QCOMPARE(uf->dayMonthFormat(), QString("MM-dd"));
    QCOMPARE(uf->dateFormatSetting(), QString("yyyy MM dd"));

    // This form has no separator of its own, so the dash taken over above stays in force.
    QVERIFY(uf->setDateFormat("yyyy MM dd"));
    QCOMPARE(uf->dateFormat(), QString("yyyy-MM-dd"));
}

void tst_DateTimeInput::storedFormRefused_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("empty") << "";
    // A format lacking day or month is refused, and the one from the locale stays.
    QTest::newRow("year only") << "yyyy";
    QTest::newRow("no day") << "MM yyyy";
}

// A damaged "DF" must not leave every date written as empty text.
void tst_DateTimeInput::storedFormRefused()
{
    QFETCH(QString, stored);
    FormulaEnv env;
    QVERIFY(!env.uf()->setDateFormat(stored));
    QCOMPARE(env.uf()->dateFormat(), QString("dd.MM.yyyy"));
}

QTEST_MAIN(tst_DateTimeInput)
#include "tst_datetimeinput.moc"
