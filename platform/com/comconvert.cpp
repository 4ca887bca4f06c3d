/*
 * Converts texts, dates and typed values between Qt's forms and those of the automation runtime,
 * with an automationResult code as the answer. DATE numbers count days from 1899-12-30; file times
 * and broken-down times reach them through 100 ns units since 1601, while time_t goes through the
 * C library's local time. comChangeType rests on the helpers just above it, which bring a value to
 * a number or a text. The functions outside the unnamed namespaces write their result only on
 * success, so a failed call leaves the caller's value as it was.
 */
#include "platform/com/comconvert.h"

#include <QDate>
#include <QDateTime>
#include <QLocale>
#include <QTextCodec>

#include <cmath>
#include <limits>

namespace {
// 86,400 seconds of ten million units of 100 ns.
constexpr qint64 unitsPerDay = 864000000000LL;
// 1601-01-01 to 1899-12-30, in 100 ns units: 109,205 days.
constexpr quint64 dateEpochUnits = 94353120000000000ULL;
constexpr qint64 daysBeforeDateEpoch = 109205;
// The FILETIME of the first moment of the year 10000 less the rounding.
constexpr quint64 lastFileTime = 2650467743999999999ULL;
// Days from 1899-12-30 to 1970-01-01.
constexpr double unixEpochDate = 25569;
constexpr double lastTimeDate = 50424.1348; // 2038-01-19 03:14:07
constexpr qint64 fileTimeJulianDay = 2305814; // QDate(1601, 1, 1).toJulianDay()

qint32 convertText(const QByteArray &in, QString *out)
{
    // No byte-order mark is read or written: ANSI texts carry none.
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QString text = QTextCodec::codecForLocale()->toUnicode(in.constData(), in.size(), &state);
    // remainingChars tells of a character cut off at the end, invalidChars of bytes that form
    // none; either fails the whole text.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return automationResult::noUnicodeTranslation;
    *out = text.isNull() ? QString(QLatin1String("")) : text;
    return automationResult::ok;
}
}

qint32 comAnsiToBstr(const QByteArray &text, QString *bstr)
{
    if (!bstr)
        return automationResult::invalidArgument;
    // Null and empty stay apart: null gives null, while an empty text gives one that is empty but
    // not null.
    if (text.isNull()) {
        *bstr = QString();
        return automationResult::ok;
    }
    return convertText(text, bstr);
}

qint32 comBstrToAnsi(const QString &text, QByteArray *ansi)
{
    if (!ansi)
        return automationResult::invalidArgument;
    if (text.isNull()) {
        *ansi = QByteArray();
        return automationResult::ok;
    }
    QTextCodec::ConverterState state(QTextCodec::IgnoreHeader);
    const QByteArray bytes = QTextCodec::codecForLocale()->fromUnicode(text.constData(), text.size(), &state);
    // A character the locale's encoding lacks counts as invalid, so the call fails instead of
    // returning a substitute.
    if (state.invalidChars > 0 || state.remainingChars > 0)
        return automationResult::noUnicodeTranslation;
    *ansi = bytes.isNull() ? QByteArray("") : bytes;
    return automationResult::ok;
}

qint32 comFileTimeToDate(const comFileTime *fileTime, double *date)
{
    if (!fileTime || !date || fileTime->value > lastFileTime - 500)
        return automationResult::invalidArgument;
    // The 500 units are 50 microseconds of lead: a double may land slightly low, and
    // comDateToSystemTime cuts off below the millisecond, so a whole millisecond survives the
    // round trip. The sum becomes long double before the epoch is taken off, as unsigned numbers
    // would wrap for moments before 1899-12-30.
    const long double linear = (static_cast<long double>(fileTime->value + 500) - dateEpochUnits) / unitsPerDay;
    if (linear < 0) {
        // A negative DATE names its day in the integer part, and its fraction still runs forwards:
        // linear -1.25, 1899-12-28 18:00, has the floor -2 and becomes -2.75.
        const long double whole = std::floor(linear);
        *date = static_cast<double>(whole + (whole - linear));
    } else {
        *date = static_cast<double>(linear);
    }
    return automationResult::ok;
}

qint32 comDateToFileTime(double date, comFileTime *fileTime)
{
    if (!fileTime || !std::isfinite(date))
        return automationResult::invalidArgument;
    long double linear = date;
    // Before 1899-12-30 the fraction counts forwards from the day the integer
    // part names: -1.25 is -1 day less 0.25 back, 1899-12-29 06:00.
    if (linear < 0) {
        const long double whole = std::ceil(linear);
        // -1.25 has the ceiling -1 and becomes -0.75 on the straight scale.
        linear = whole + (whole - linear);
    }
    if (linear < -daysBeforeDateEpoch)
        return automationResult::invalidArgument;
    const long double units = std::round(linear * unitsPerDay + dateEpochUnits);
    // The cast below is defined only for values that fit, so a huge finite date has to stop here.
    if (units < 0 || units > static_cast<long double>(std::numeric_limits<quint64>::max()))
        return automationResult::invalidArgument;
    fileTime->value = static_cast<quint64>(units);
    return automationResult::ok;
}

qint32 comSystemTimeToDate(const comSystemTime *systemTime, double *date)
{
    if (!systemTime || !date)
        return automationResult::invalidArgument;
    const QDate day(systemTime->year, systemTime->month, systemTime->day);
    // Years below 1601 would make the unsigned day count wrap. Years from 10000 on pass here but
    // are refused by comFileTimeToDate. dayOfWeek is not looked at.
    if (!day.isValid() || systemTime->year < 1601 || systemTime->year > 30827 || systemTime->hour > 23
        || systemTime->minute > 59 || systemTime->second > 59 || systemTime->milliseconds > 999)
        return automationResult::invalidArgument; // SystemTimeToFileTime's ERROR_INVALID_PARAMETER
    const quint64 ms = ((systemTime->hour * 60ULL + systemTime->minute) * 60 + systemTime->second) * 1000
                       + systemTime->milliseconds;
    comFileTime fileTime;
    // 1601-01-02 00:00:01 is 1 day and 1000 ms: 864,000,000,000 + 10,000,000 units.
    fileTime.value = quint64(day.toJulianDay() - fileTimeJulianDay) * unitsPerDay + ms * 10000;
    return comFileTimeToDate(&fileTime, date);
}

qint32 comDateToSystemTime(double date, comSystemTime *systemTime)
{
    if (!systemTime)
        return automationResult::invalidArgument;
    comFileTime fileTime;
    const qint32 result = comDateToFileTime(date, &fileTime);
    if (!automationResult::succeeded(result))
        return result;
    if (fileTime.value > quint64(std::numeric_limits<qint64>::max()))
        return automationResult::invalidArgument; // FileTimeToSystemTime's limit
    const quint64 days = fileTime.value / unitsPerDay;
    // Parts of a millisecond are cut off, not rounded, so nothing can carry into the next day.
    quint64 ms = (fileTime.value % unitsPerDay) / 10000;
    const QDate day = QDate::fromJulianDay(qint64(days) + fileTimeJulianDay);
    systemTime->year = quint16(day.year());
    systemTime->month = quint16(day.month());
    systemTime->day = quint16(day.day());
    // Qt counts Monday as 1 and Sunday as 7; the remainder makes Sunday 0.
    systemTime->dayOfWeek = quint16(day.dayOfWeek() % 7);
    systemTime->milliseconds = quint16(ms % 1000);
    ms /= 1000;
    systemTime->second = quint16(ms % 60);
    ms /= 60;
    systemTime->minute = quint16(ms % 60);
    systemTime->hour = quint16(ms / 60);
    return automationResult::ok;
}

qint32 comTimeToDate(time_t time, double *date)
{
    if (!date)
        return automationResult::invalidArgument;
    struct tm local;
    struct tm universal;
    if (!localtime_r(&time, &local) || !gmtime_r(&time, &universal))
        return automationResult::failed;
    // The result is local time. Both broken-down times are read back as standard time, so their
    // difference is the zone's offset, summer hour included. In a zone one hour ahead of UTC,
    // 86400 reads back as 86400 and 82800; adding the 3600 between them gives 90000 s, which is
    // 25570 + 1/24, or 1970-01-02 01:00.
    local.tm_isdst = 0;
    universal.tm_isdst = 0;
    const time_t localBack = mktime(&local);
    const time_t universalBack = mktime(&universal);
    if (localBack == time_t(-1) || universalBack == time_t(-1))
        return automationResult::failed;
    *date = double(localBack + time - universalBack) / 86400.0 + unixEpochDate;
    return automationResult::ok;
}

qint32 comDateToTime(double date, time_t *time)
{
    // Written as a negation so that NaN, which fails both comparisons, is refused too.
    if (!time || !(date >= unixEpochDate && date <= lastTimeDate))
        return automationResult::invalidArgument;
    // The date is local time: its seconds, rounded to the nearest, are split as if they were UTC,
    // and mktime then reads the fields as local. In a zone one hour ahead, 25570 + 1/24 gives
    // 90000 s, 01:00, and so 86400.
    const time_t seconds = time_t(std::floor((date - unixEpochDate) * 86400.0 + 0.5));
    struct tm broken;
    if (!gmtime_r(&seconds, &broken))
        return automationResult::failed;
    // -1 lets the C library decide whether summer time applies at that moment.
    broken.tm_isdst = -1;
    const time_t local = mktime(&broken);
    if (local == time_t(-1))
        return automationResult::failed;
    *time = local;
    return automationResult::ok;
}

namespace {
bool isNumeric(int vt)
{
    switch (vt) {
    case automationValue::Int16: case automationValue::Int32: case automationValue::UInt32:
    case automationValue::Byte: case automationValue::Double: case automationValue::Date:
    case automationValue::Currency:
        return true;
    default:
        return false;
    }
}

// A date value as a DATE number, whether it travels as a number or a Qt date.
double dateNumber(const QVariant &value)
{
    if (value.userType() == QMetaType::QDateTime || value.userType() == QMetaType::QDate) {
        const QDateTime moment = value.toDateTime();
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
        const qint64 ms = epoch.msecsTo(moment);
        // 1899-12-29 06:00 is -18 hours: the floor gives day -1, the fraction is 0.25, and the
        // result is -1.25.
        const double days = std::floor(double(ms) / 86400000.0);
        const double fraction = (double(ms) - days * 86400000.0) / 86400000.0;
        return days < 0 ? days - fraction : days + fraction;
    }
    return value.toDouble();
}

// The number a value holds; false for none (text that is no number, objects).
bool numberOf(const automationValue &value, double *number)
{
    if (value.vt == automationValue::Empty) {
        *number = 0;
        return true;
    }
    // The runtime's True is -1, not 1.
    if (value.vt == automationValue::Bool) {
        *number = value.value.toBool() ? -1 : 0;
        return true;
    }
    if (value.vt == automationValue::Date) {
        *number = dateNumber(value.value);
        return true;
    }
    if (isNumeric(value.vt)) {
        *number = value.value.toDouble();
        return true;
    }
    // The system's number format comes first, the C format only for a text the first refuses, so a
    // text valid in both has the system's meaning.
    if (value.vt == automationValue::Text) {
        const QString text = value.value.toString().trimmed();
        bool ok = false;
        *number = QLocale::system().toDouble(text, &ok);
        if (!ok)
            *number = QLocale::c().toDouble(text, &ok);
        return ok;
    }
    return false;
}

qint32 toInteger(const automationValue &value, double low, double high, qint64 *integer)
{
    double number = 0;
    if (!numberOf(value, &number))
        return automationResult::typeMismatch;
    // The runtime rounds halves to even.
    const double rounded = std::nearbyint(number);
    // Checked after rounding: for Int16, 32767.4 becomes 32767 and fits, 32767.5 becomes 32768 and
    // overflows. NaN is refused here as well.
    if (!(rounded >= low && rounded <= high))
        return automationResult::overflow;
    *integer = qint64(rounded);
    return automationResult::ok;
}

QString textOf(const automationValue &value)
{
    switch (value.vt) {
    case automationValue::Bool: return value.value.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    // 15 digits hide a double's binary remainder: 0.1 + 0.2 reads "0.3".
    case automationValue::Double: case automationValue::Currency:
        return QString::number(value.value.toDouble(), 'g', 15);
    case automationValue::Date: {
        const double days = dateNumber(value.value);
        // Truncated, not floored, to match the DATE form: -1.25 is day -1 plus 6 hours.
        const double whole = std::trunc(days);
        const double ms = std::round(std::fabs(days - whole) * 86400000.0);
        const QDateTime moment = QDateTime(QDate(1899, 12, 30).addDays(qint64(whole)), QTime(0, 0)).addMSecs(qint64(ms));
        return QLocale::system().toString(moment, QLocale::ShortFormat);
    }
    default: return value.value.toString();
    }
}
}

qint32 comChangeType(automationValue *value, int type)
{
    if (!value)
        return automationResult::invalidArgument;
    // Comes before the refusals, so a Null or an Array already of the wanted type succeeds.
    if (value->vt == type)
        return automationResult::ok;
    const automationValue &from = *value;
    if (from.vt == automationValue::Null || from.vt == automationValue::Error || (from.vt & automationValue::Array))
        return automationResult::typeMismatch;
    const bool fromObject = from.vt == automationValue::Object || from.vt == automationValue::Unknown;
    // The result is built aside, since `from` refers to the caller's value and must stay readable
    // until the end.
    automationValue to;
    to.vt = type;
    switch (type) {
    case automationValue::Object:
    case automationValue::Unknown:
        // An Empty value becomes a null object; other values that hold no object are refused.
        if (from.vt == automationValue::Empty) {
            to.object.clear();
            break;
        }
        if (!fromObject)
            return automationResult::typeMismatch;
        to.object = from.object;
        break;
    case automationValue::Int16: case automationValue::Int32: case automationValue::UInt32:
    case automationValue::Byte: {
        if (fromObject)
            return automationResult::typeMismatch;
        const double low = type == automationValue::Int16 ? -32768.0
                           : type == automationValue::Int32 ? -2147483648.0 : 0.0;
        const double high = type == automationValue::Int16 ? 32767.0
                            : type == automationValue::Int32 ? 2147483647.0
                            : type == automationValue::Byte ? 255.0 : 4294967295.0;
        qint64 integer = 0;
        const qint32 result = toInteger(from, low, high, &integer);
        if (!automationResult::succeeded(result))
            return result;
        // An int cannot hold the upper half of UInt32's range.
        to.value = type == automationValue::UInt32 ? QVariant(uint(integer)) : QVariant(int(integer));
        break;
    }
    case automationValue::Double: case automationValue::Date: case automationValue::Currency: {
        double number = 0;
        if (fromObject || !numberOf(from, &number))
            return automationResult::typeMismatch;
        // A Date is stored as its number, not as a Qt date.
        to.value = number;
        break;
    }
    case automationValue::Bool: {
        if (fromObject)
            return automationResult::typeMismatch;
        // The words are tried before numbers: "TRUE" and "2" give true, "0" gives false, "yes" is
        // a type mismatch.
        if (from.vt == automationValue::Text) {
            const QString text = from.value.toString().trimmed();
            if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) {
                to.value = true;
                break;
            }
            if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) {
                to.value = false;
                break;
            }
        }
        double number = 0;
        if (!numberOf(from, &number))
            return automationResult::typeMismatch;
        to.value = number != 0;
        break;
    }
    case automationValue::Text:
        if (fromObject)
            return automationResult::typeMismatch;
        to.value = from.vt == automationValue::Empty ? QString(QLatin1String("")) : textOf(from);
        break;
    case automationValue::Variant:
    case automationValue::Empty:
        // Returns before the write below, so the value keeps its type.
        return automationResult::ok;
    default:
        return automationResult::typeMismatch;
    }
    *value = to;
    return automationResult::ok;
}
