#include "formula/usefulfunctions.h"

#include "core/uiprefs.h"
#include "formula/painteater.h"
#include "formula/wheeleater.h"

#include <QLocale>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <utility>

const QStringList usefulFunctions::dateSeparators{"", "-", "/", ".", ",", " "};

usefulFunctions::usefulFunctions(QObject *parent)
    : QObject(parent)
{
    uiPrefs::dateFormat = dateFormatFromLocale(QLocale().dateFormat(QLocale::ShortFormat));
    wheelGuard = new wheelEater(this);
    paintGuard = new paintEater(this);
    uiPrefs::fontSize = 10;
    uiPrefs::rowHeight = 10;
    uiPrefs::density = 2;
}

usefulFunctions::~usefulFunctions() = default;

QString usefulFunctions::dateFormat() const
{
    return uiPrefs::dateFormat;
}

QString usefulFunctions::formulaDateFormat() const
{
    return QString(uiPrefs::dateFormat).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

QString usefulFunctions::dayMonthFormat() const
{
    return dayMonthOfFormat(uiPrefs::dateFormat);
}

QString usefulFunctions::dateSeparator() const
{
    return separatorOfFormat(uiPrefs::dateFormat);
}

QString usefulFunctions::dateFormatFromLocale(const QString &shortFormat)
{
    QString format = shortFormat;
    for (const char *name : {"dddd", "ddd", "MMMM", "MMM"})
        format.remove(QLatin1String(name));
    format = format.trimmed();
    if (!format.contains(QLatin1String("yyyy"), Qt::CaseInsensitive))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));

    QString day, month;
    for (const QChar c : qAsConst(format)) {
        if (c == QLatin1Char('d') || c == QLatin1Char('D'))
            day += c;
        else if (c == QLatin1Char('m') || c == QLatin1Char('M'))
            month += c;
    }
    if (day.isEmpty() || month.isEmpty())
        return QStringLiteral("dd.MM.yyyy");
    if (day.size() != 2)
        format.replace(day, QLatin1String("dd"));
    if (month.size() != 2)
        format.replace(month, QLatin1String("MM"));
    return format;
}

QString usefulFunctions::separatorOfFormat(const QString &format)
{
    QString rest = format;
    rest.remove(QRegularExpression(QStringLiteral("[dmy]"),
                                   QRegularExpression::CaseInsensitiveOption));
    if (rest.isEmpty())
        return QStringLiteral(".");
    const QString first = rest.left(1);
    return dateSeparators.contains(first) ? first : QStringLiteral(".");
}

QString usefulFunctions::dayMonthOfFormat(const QString &format)
{
    const QString separator = separatorOfFormat(format);
    QString result = format;
    result.remove(QLatin1Char('y'));
    if (result.startsWith(separator))
        result.remove(0, 1);
    else if (result.endsWith(separator))
        result.chop(1);
    return result;
}

QString usefulFunctions::styleSheet() const { return uiPrefs::styleSheet; }
void usefulFunctions::setStyleSheet(const QString &sheet) { uiPrefs::styleSheet = sheet; }
quint8 usefulFunctions::fontSize() const { return quint8(uiPrefs::fontSize); }
void usefulFunctions::setFontSize(quint8 size) { uiPrefs::fontSize = size; }
QSize usefulFunctions::iconSize() const { return uiPrefs::iconSize; }
void usefulFunctions::setIconSize(const QSize &size) { uiPrefs::iconSize = size; }
int usefulFunctions::toolButtonStyle() const { return uiPrefs::iconStyle; }
void usefulFunctions::setToolButtonStyle(int style) { uiPrefs::iconStyle = style; }
int usefulFunctions::density() const { return uiPrefs::density; }
void usefulFunctions::setDensity(int density) { uiPrefs::density = density; }
int usefulFunctions::rowHeight() const { return uiPrefs::rowHeight; }
void usefulFunctions::setRowHeight(int height) { uiPrefs::rowHeight = height; }
quint16 usefulFunctions::udpChunkSize() const { return uiPrefs::datagramChunk; }
void usefulFunctions::setUdpChunkSize(quint16 size) { uiPrefs::datagramChunk = size; }

bool usefulFunctions::setScramblerKey(const QString &setting)
{
    const QString text = setting.trimmed();
    if (text.isEmpty())
        return true;
    bool ok = false;
    const quint64 key = text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)
                            ? text.mid(2).toULongLong(&ok, 16)
                            : text.toULongLong(&ok, 10);
    if (ok)
        scrambler.setKey(key);
    return ok;
}

int usefulFunctions::randomInt(int a, int b)
{
    if (a > b)
        std::swap(a, b);
    // The span of two ints always fits in 32 unsigned bits.
    const quint64 span = quint64(qint64(b) - qint64(a)) + 1;
    return int(qint64(a) + qint64(QRandomGenerator::global()->generate64() % span));
}
