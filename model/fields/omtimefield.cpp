#include "model/fields/omtimefield.h"

#include "core/enums.h"
#include "core/str.h"
#include "model/omkeys.h"

namespace {
const int ViewSteps = 2;
const int ViewList = 3;
const QLatin1Char ListSeparator(',');

void readTime(const QString &text, QTime &member)
{
    member = QTime::fromString(text, Str::timeFormatCompact());
}

int digitAt(const QString &text, int at)
{
    const ushort c = text.at(at).unicode();
    return c >= '0' && c <= '9' ? c - '0' : -1;
}

// "HHmm" or "HH:mm" of ASCII digits, as records hold nearly every time, read
// by hand: Qt's parser asks the system for its time zone on every call, which
// costs a file lookup per value. Null when the text is of neither form.
QTime readPlain(const QString &text)
{
    const int size = text.size();
    if (size != 4 && !(size == 5 && text.at(2) == QLatin1Char(':')))
        return QTime();
    const int h1 = digitAt(text, 0), h2 = digitAt(text, 1);
    const int m1 = digitAt(text, size - 2), m2 = digitAt(text, size - 1);
    if (h1 < 0 || h2 < 0 || m1 < 0 || m2 < 0)
        return QTime();
    const int hours = h1 * 10 + h2, minutes = m1 * 10 + m2;
    return hours < 24 && minutes < 60 ? QTime(hours, minutes) : QTime();
}
}

omTimeField::omTimeField(int id, const QString &name)
    : omField(id, name)
{
    type = Enums::FT_Time;
}

// The keys JSON and the older XML share; the step and the list belong only
// to their view.
template <class Source>
void omTimeField::readChoices(const Source &source)
{
    omKeys::read(source, "v", view);
    QString text;
    if (omKeys::read(source, "min", text))
        readTime(text, minTime);
    if (omKeys::read(source, "max", text))
        readTime(text, maxTime);
    if (view == ViewSteps)
        omKeys::read(source, "ivl", interval);
    if (view == ViewList && omKeys::read(source, "list", text))
        timeList = text.split(ListSeparator, Qt::SkipEmptyParts);
}

void omTimeField::fromJson(const QJsonObject &json)
{
    readChoices(json);
    if (omKeys::read(json, "ini", initialValue))
        initialValue = initialValue.trimmed();
    omKeys::read(json, "copy", copySource);
}

QJsonObject omTimeField::toJson()
{
    QJsonObject json = commonJson(SharedAll);
    omKeys::putInt(json, "f", filter, 0);
    json.insert("v", view);
    // An invalid time is written as an empty text.
    json.insert("min", minTime.toString(Str::timeFormatCompact()));
    json.insert("max", maxTime.toString(Str::timeFormatCompact()));
    omKeys::putText(json, "ini", initialValue);
    if (view == ViewSteps)
        json.insert("ivl", interval);
    if (view == ViewList)
        json.insert("list", timeList.join(ListSeparator));
    omKeys::putText(json, "copy", copySource);
    return json;
}

QTime omTimeField::readStored(const QString &text)
{
    if (text.isEmpty())
        return QTime();
    if (const QTime plain = readPlain(text); plain.isValid())
        return plain;
    const QTime time = QTime::fromString(text, Str::timeFormatCompact());
    return time.isValid() ? time : QTime::fromString(text, Str::timeFormat());
}

void omTimeField::fromXml(const QDomNode &node)
{
    readChoices(node);
}
