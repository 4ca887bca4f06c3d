/*
 * Checks the conversions between ANSI and wide text, between time_t, FILETIME, SYSTEMTIME and
 * DATE, and from one automation value type to another. A table-driven test comes as a pair: the
 * _data function fills the rows, and the function of the same name runs once per row and compares
 * the returned automationResult code first, then the output. The text and time_t conversions
 * depend on process-wide state, the locale codec and the TZ variable. Two scope objects set that
 * state for one row and must live until the conversion has returned.
 */
#include "platform/com/comconvert.h"

#include <QTextCodec>
#include <QtTest>

#include <cstdlib>

namespace {
// A FILETIME counts units of 100 ns, so a day is 86400 * 10,000,000 of them.
constexpr quint64 unitsPerDay = 864000000000ULL;
// Equals 109205 * unitsPerDay, the days from 1601-01-01 to 1899-12-30. The "first FILETIME day"
// row uses the same distance as DATE -109205.
constexpr quint64 dateEpoch = 94353120000000000ULL; // 1899-12-30 as a FILETIME

// The zone fixed for one test, put back afterwards.
class fixedZone
{
public:
    // Both members are read before the body overwrites TZ. The flag is needed because qgetenv
    // gives an empty array for an unset variable as well as for an empty one.
    explicit fixedZone(const char *zone) : before(qgetenv("TZ")), had(qEnvironmentVariableIsSet("TZ"))
    {
        qputenv("TZ", zone);
        // The C library keeps the zone it has parsed; tzset makes it read the changed variable.
        tzset();
    }
    // Restoring in a destructor matters because a failing QCOMPARE returns from the test function
    // at once, and the next row would otherwise run in this row's zone.
    ~fixedZone()
    {
        if (had)
            qputenv("TZ", before);
        else
            qunsetenv("TZ");
        tzset();
    }

private:
    QByteArray before;
    bool had;
};

// Replaces the locale codec of the whole process for one scope, so that "ANSI" means a known
// encoding whatever the machine's locale is.
class localeCodec
{
public:
    explicit localeCodec(const char *name) : before(QTextCodec::codecForLocale())
    {
        QTextCodec::setCodecForLocale(QTextCodec::codecForName(name));
    }
    ~localeCodec() { QTextCodec::setCodecForLocale(before); }

private:
    // Not owned: QTextCodec objects belong to Qt, so the pointer is only put back and not deleted.
    QTextCodec *before;
};
}

class tst_ComConvert : public QObject
{
    Q_OBJECT
private slots:
    void ansiToBstr_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QByteArray>("ansi");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QString>("text");
        // Six bytes become four characters, since ü and ß take two bytes each in UTF-8.
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QByteArray("gr\xc3\xbc\xc3\x9f") << automationResult::ok
                               << QString::fromUtf8("grüß");
        // 0xff occurs nowhere in valid UTF-8. The whole text is refused; the readable "a" before
        // it does not make a partial success.
        QTest::newRow("unreadable byte") << QByteArray("UTF-8") << QByteArray("a\xff") << automationResult::noUnicodeTranslation
                                         << QString();
        // 0xc3 announces a second byte that never comes, so a decoder that merely waits for more
        // input must still report the failure at the end.
        QTest::newRow("cut sequence") << QByteArray("UTF-8") << QByteArray("a\xc3") << automationResult::noUnicodeTranslation
                                      << QString();
        QTest::newRow("8-bit code page") << QByteArray("ISO-8859-1") << QByteArray("caf\xe9") << automationResult::ok
                                         << QString::fromUtf8("café");
        // An empty text that is not null; nullTexts covers the null one.
        QTest::newRow("empty stays empty") << QByteArray("UTF-8") << QByteArray("") << automationResult::ok
                                           << QString("");
    }
    void ansiToBstr()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QByteArray, ansi);
        QFETCH(qint32, result);
        QFETCH(QString, text);
        localeCodec locale(codec.constData());
        QString bstr = QStringLiteral("untouched");
        QCOMPARE(comAnsiToBstr(ansi, &bstr), result);
        if (result == automationResult::ok) {
            QCOMPARE(bstr, text);
            // QCOMPARE takes a null and an empty QString as equal, so only this line tells them
            // apart in the empty row.
            QVERIFY(!bstr.isNull());
        }
    }

    void bstrToAnsi_data()
    {
        QTest::addColumn<QByteArray>("codec");
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QByteArray>("ansi");
        QTest::newRow("UTF-8") << QByteArray("UTF-8") << QString::fromUtf8("grüß") << automationResult::ok
                               << QByteArray("gr\xc3\xbc\xc3\x9f");
        QTest::newRow("8-bit code page") << QByteArray("ISO-8859-1") << QString::fromUtf8("café") << automationResult::ok
                                         << QByteArray("caf\xe9");
        // The euro sign is U+20AC, beyond the 256 characters of ISO-8859-1. It must fail instead
        // of turning into a replacement such as "?".
        QTest::newRow("not in the code page") << QByteArray("ISO-8859-1") << QString::fromUtf8("€")
                                              << automationResult::noUnicodeTranslation << QByteArray();
        // 0xd800 is the first half of a surrogate pair. Without its second half it names no
        // character, so even UTF-8 has no bytes for it.
        QTest::newRow("lone surrogate") << QByteArray("UTF-8") << QString(QChar(0xd800))
                                        << automationResult::noUnicodeTranslation << QByteArray();
    }
    void bstrToAnsi()
    {
        QFETCH(QByteArray, codec);
        QFETCH(QString, text);
        QFETCH(qint32, result);
        QFETCH(QByteArray, ansi);
        localeCodec locale(codec.constData());
        QByteArray out;
        QCOMPARE(comBstrToAnsi(text, &out), result);
        if (result == automationResult::ok)
            QCOMPARE(out, ansi);
    }

    // Null in gives null out and counts as success. Both outputs start with "x" so that an output
    // left unwritten would fail the isNull checks. A null output pointer is an argument error.
    void nullTexts()
    {
        QString bstr = QStringLiteral("x");
        QCOMPARE(comAnsiToBstr(QByteArray(), &bstr), automationResult::ok);
        QVERIFY(bstr.isNull());
        QByteArray ansi("x");
        QCOMPARE(comBstrToAnsi(QString(), &ansi), automationResult::ok);
        QVERIFY(ansi.isNull());
        QCOMPARE(comAnsiToBstr("a", nullptr), automationResult::invalidArgument);
        QCOMPARE(comBstrToAnsi("a", nullptr), automationResult::invalidArgument);
    }

    // The local time of an instant: 0 is 1970-01-01 00:00 UTC plus the zone's
    // offset ("XXX-3" is three hours east of UTC).
    void timeToDate_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<qint64>("time");
        QTest::addColumn<double>("date");
        // 25569 is the number of days from 1899-12-30 to 1970-01-01.
        QTest::newRow("UTC") << QByteArray("UTC") << qint64(0) << 25569.0;
        QTest::newRow("three hours east") << QByteArray("XXX-3") << qint64(0) << 25569.0 + 3.0 / 24;
        // 25569 - 5/24 is about 25568.79, which is 19:00 on the evening before.
        QTest::newRow("five hours west") << QByteArray("XXX+5") << qint64(0) << 25569.0 - 5.0 / 24;
        // 86400 + 43200 seconds are 1.5 days, hence 25569 + 1.5.
        QTest::newRow("noon a day later") << QByteArray("UTC") << qint64(86400 + 43200) << 25570.5;
    }
    void timeToDate()
    {
        QFETCH(QByteArray, zone);
        QFETCH(qint64, time);
        QFETCH(double, date);
        fixedZone fixed(zone.constData());
        double out = 0;
        QCOMPARE(comTimeToDate(time_t(time), &out), automationResult::ok);
        // 1e-9 of a day is about 0.09 ms: wide enough for rounding in the double, far too narrow
        // to hide a wrong second.
        QVERIFY2(qAbs(out - date) < 1e-9, qPrintable(QString::number(out, 'f', 10)));
        QCOMPARE(comTimeToDate(0, nullptr), automationResult::invalidArgument);
    }

    void dateToTime_data()
    {
        QTest::addColumn<QByteArray>("zone");
        QTest::addColumn<double>("date");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<qint64>("time");
        QTest::newRow("first accepted") << QByteArray("UTC") << 25569.0 << automationResult::ok << qint64(0);
        // 25569.125 is 03:00 on the local clock, and three hours east of UTC that is midnight UTC,
        // time 0.
        QTest::newRow("read as local time") << QByteArray("XXX-3") << 25569.125 << automationResult::ok << qint64(0);
        // 1.6 seconds give 2; cutting the fraction off would give 1.
        QTest::newRow("to the nearest second") << QByteArray("UTC") << 25569.0 + 1.6 / 86400
                                               << automationResult::ok << qint64(2);
        // 24855.1348 days after 1970 are 2147483646.72 seconds, which round to 2147483647, the
        // largest signed 32-bit value. The "after 2038" row lies 0.0001 day later, at
        // 2147483655.36, and is refused.
        QTest::newRow("last accepted") << QByteArray("UTC") << 50424.1348 << automationResult::ok
                                       << qint64(2147483647);
        QTest::newRow("before 1970") << QByteArray("UTC") << 25568.5 << automationResult::invalidArgument << qint64(-1);
        QTest::newRow("after 2038") << QByteArray("UTC") << 50424.1349 << automationResult::invalidArgument
                                    << qint64(-1);
    }
    void dateToTime()
    {
        QFETCH(QByteArray, zone);
        QFETCH(double, date);
        QFETCH(qint32, result);
        QFETCH(qint64, time);
        fixedZone fixed(zone.constData());
        // The refused rows expect -1 too, so they pass whether the conversion leaves the output
        // alone or writes -1.
        time_t out = -1;
        QCOMPARE(comDateToTime(date, &out), result);
        QCOMPARE(qint64(out), time);
    }

    // FILETIME and DATE both ways; before 1899-12-30 the DATE's fraction
    // counts forwards from the day its integer part names.
    void fileTimes_data()
    {
        QTest::addColumn<double>("date");
        QTest::addColumn<QDateTime>("moment");
        // Built in UTC, so no zone or summer time shifts the expected moments.
        const auto at = [](int y, int m, int d, int h) { return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC); };
        QTest::newRow("epoch") << 0.0 << at(1899, 12, 30, 0);
        QTest::newRow("noon after") << 1.5 << at(1899, 12, 31, 12);
        // The integer part -1 names 1899-12-29 and the fraction adds a quarter day, giving 06:00.
        // Read as a plain number it would be 18:00 on the 28th.
        QTest::newRow("-1.25") << -1.25 << at(1899, 12, 29, 6);
        QTest::newRow("-2.5") << -2.5 << at(1899, 12, 28, 12);
        QTest::newRow("whole day before") << -1.0 << at(1899, 12, 29, 0);
        QTest::newRow("1970") << 25569.0 << at(1970, 1, 1, 0);
        QTest::newRow("first FILETIME day") << -109205.0 << at(1601, 1, 1, 0);
    }
    void fileTimes()
    {
        QFETCH(double, date);
        QFETCH(QDateTime, moment);
        const QDateTime start(QDate(1601, 1, 1), QTime(0, 0), Qt::UTC);
        // One millisecond is 10,000 units of 100 ns. The cast to unsigned needs a moment not
        // before 1601, which holds for each row.
        const quint64 units = quint64(start.msecsTo(moment)) * 10000;
        comFileTime fileTime;
        QCOMPARE(comDateToFileTime(date, &fileTime), automationResult::ok);
        QCOMPARE(fileTime.value, units);
        // Far from each row's date, so a conversion that writes nothing cannot pass.
        double back = 1e9;
        QCOMPARE(comFileTimeToDate(&fileTime, &back), automationResult::ok);
        QVERIFY2(qAbs(back - date) < 1e-8, qPrintable(QString::number(back, 'f', 10)));
        comSystemTime systemTime;
        QCOMPARE(comDateToSystemTime(date, &systemTime), automationResult::ok);
        QCOMPARE(QDate(systemTime.year, systemTime.month, systemTime.day), moment.date());
        QCOMPARE(int(systemTime.hour), moment.time().hour());
        // Qt numbers Monday 1 to Sunday 7, SYSTEMTIME numbers Sunday 0 to Saturday 6. The
        // remainder changes only Sunday: 1899-12-31 gives 7 % 7 = 0.
        QCOMPARE(int(systemTime.dayOfWeek), moment.date().dayOfWeek() % 7);
        QCOMPARE(comSystemTimeToDate(&systemTime, &back), automationResult::ok);
        QVERIFY2(qAbs(back - date) < 1e-8, qPrintable(QString::number(back, 'f', 10)));
    }

    void fileTimeBounds()
    {
        // 2958466 is 10000-01-01, the first DATE no FILETIME reaches.
        comFileTime last;
        // The two directions have different upper bounds: 2958466.0 converts to a FILETIME, but
        // the very FILETIME it yields is refused on the way back.
        QCOMPARE(comDateToFileTime(2958466.0, &last), automationResult::ok);
        QCOMPARE(last.value, 2958466ULL * unitsPerDay + dateEpoch);
        double date = 0;
        QCOMPARE(comFileTimeToDate(&last, &date), automationResult::invalidArgument);
        // 501 units are 50.1 microseconds. Doubles of this size lie about 40 microseconds apart,
        // so this is just over one step below the bound.
        last.value -= 501;
        QCOMPARE(comFileTimeToDate(&last, &date), automationResult::ok);
        QVERIFY(qAbs(date - 2958466.0) < 1e-6);
        comFileTime before;
        // One day before 1601-01-01 the count would be negative, which the unsigned FILETIME value
        // cannot hold.
        QCOMPARE(comDateToFileTime(-109206.0, &before), automationResult::invalidArgument);
        // NaN compares false with every bound, so a check written as "below the minimum or above
        // the maximum" would let it through.
        QCOMPARE(comDateToFileTime(qQNaN(), &before), automationResult::invalidArgument);
        // Must be refused before the cast to an integer, which is undefined for a double out of
        // range.
        QCOMPARE(comDateToFileTime(1e30, &before), automationResult::invalidArgument);
        QCOMPARE(comFileTimeToDate(nullptr, &date), automationResult::invalidArgument);
        QCOMPARE(comFileTimeToDate(&last, nullptr), automationResult::invalidArgument);
        QCOMPARE(comDateToFileTime(1, nullptr), automationResult::invalidArgument);
    }

    void systemTimeChecks_data()
    {
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<int>("hour");
        QTest::addColumn<qint32>("result");
        // 2024 is a leap year and 2023 is not, so the same 29 February is valid here and refused
        // in the next row.
        QTest::newRow("valid") << 2024 << 2 << 29 << 23 << automationResult::ok;
        QTest::newRow("no such day") << 2023 << 2 << 29 << 0 << automationResult::invalidArgument;
        QTest::newRow("month 13") << 2023 << 13 << 1 << 0 << automationResult::invalidArgument;
        QTest::newRow("hour 24") << 2023 << 1 << 1 << 24 << automationResult::invalidArgument;
        QTest::newRow("before 1601") << 1600 << 12 << 31 << 0 << automationResult::invalidArgument;
    }
    void systemTimeChecks()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(int, hour);
        QFETCH(qint32, result);
        // No dayOfWeek is set to match the date, and the "valid" row must succeed all the same.
        comSystemTime st;
        st.year = quint16(year);
        st.month = quint16(month);
        st.day = quint16(day);
        st.hour = quint16(hour);
        double date = 0;
        QCOMPARE(comSystemTimeToDate(&st, &date), result);
        QCOMPARE(comSystemTimeToDate(nullptr, &date), automationResult::invalidArgument);
    }

    void changeType_data()
    {
        QTest::addColumn<int>("fromType");
        QTest::addColumn<QVariant>("from");
        QTest::addColumn<int>("toType");
        QTest::addColumn<qint32>("result");
        QTest::addColumn<QVariant>("to");
        // The column type is int, and QTest checks a cell's type exactly. Enum values therefore go
        // through an int constant or an int() cast.
        const int text = automationValue::Text, i4 = automationValue::Int32, b = automationValue::Bool;
        QTest::newRow("text to int") << text << QVariant("42") << i4 << automationResult::ok << QVariant(42);
        QTest::newRow("no number") << text << QVariant("abc") << i4 << automationResult::typeMismatch << QVariant();
        // A half goes to the even neighbour: 2.5 gives 2 and, in the next row, 3.5 gives 4.
        // Rounding halves up would give 3 here.
        QTest::newRow("half to even") << int(automationValue::Double) << QVariant(2.5) << i4 << automationResult::ok
                                      << QVariant(2);
        QTest::newRow("half to even up") << int(automationValue::Double) << QVariant(3.5) << i4
                                         << automationResult::ok << QVariant(4);
        QTest::newRow("too big") << int(automationValue::Double) << QVariant(1e10) << i4 << automationResult::overflow
                                 << QVariant();
        // Automation stores true as -1, all bits set, not as 1.
        QTest::newRow("true to int") << b << QVariant(true) << i4 << automationResult::ok << QVariant(-1);
        // Reported as overflow instead of wrapping round to 4294967295.
        QTest::newRow("negative to unsigned") << i4 << QVariant(-1) << int(automationValue::UInt32)
                                              << automationResult::overflow << QVariant();
        QTest::newRow("int to text") << i4 << QVariant(5) << text << automationResult::ok << QVariant("5");
        QTest::newRow("bool to text") << b << QVariant(true) << text << automationResult::ok << QVariant("True");
        QTest::newRow("text to bool") << text << QVariant("False") << b << automationResult::ok << QVariant(false);
        QTest::newRow("number to bool") << i4 << QVariant(3) << b << automationResult::ok << QVariant(true);
        QTest::newRow("empty to int") << int(automationValue::Empty) << QVariant() << i4 << automationResult::ok
                                      << QVariant(0);
        QTest::newRow("int to object") << i4 << QVariant(1) << int(automationValue::Object)
                                       << automationResult::typeMismatch << QVariant();
        // Null is not Empty: Empty turns into 0 above, while Null has no text form and is refused.
        QTest::newRow("null to text") << int(automationValue::Null) << QVariant() << text
                                      << automationResult::typeMismatch << QVariant();
    }
    void changeType()
    {
        QFETCH(int, fromType);
        QFETCH(QVariant, from);
        QFETCH(int, toType);
        QFETCH(qint32, result);
        QFETCH(QVariant, to);
        automationValue value;
        value.vt = fromType;
        value.value = from;
        // The conversion works in place, so one object is both input and output, and a failure
        // must leave its type alone.
        QCOMPARE(comChangeType(&value, toType), result);
        if (result == automationResult::ok) {
            QCOMPARE(value.vt, toType);
            QCOMPARE(value.value, to);
        } else {
            QCOMPARE(value.vt, fromType); // left as it was
        }
    }

    // Apart from the changeType table because the outcome is in the object member, not in value.
    // An integer cannot become an object, but an empty value becomes one that points to nothing.
    void emptyBecomesANullObject()
    {
        automationValue value;
        QCOMPARE(comChangeType(&value, automationValue::Object), automationResult::ok);
        QCOMPARE(value.vt, int(automationValue::Object));
        QVERIFY(!value.object);
    }
};

// Supplies main with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(tst_ComConvert)
#include "tst_comconvert.moc"
