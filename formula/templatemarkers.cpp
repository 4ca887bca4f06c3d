#include "formula/templatemarkers.h"

#include <QSet>

namespace {

const QLatin1String stringFunction("String(");

void appendOnce(QStringList &list, const QString &text)
{
    if (!list.contains(text))
        list << text;
}

// The first of "=", ">" and "<" at or after from; -1 without any.
int firstOperator(const QString &text, int from)
{
    for (int i = from; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('=') || c == QLatin1Char('>') || c == QLatin1Char('<'))
            return i;
    }
    return -1;
}

} // namespace

QStringList TemplateMarkers::markers(const QString &text)
{
    return scan(text, false, true);
}

QStringList TemplateMarkers::collectMarkers(const QString &text, bool unique)
{
    return scan(text, true, unique);
}

QStringList TemplateMarkers::scan(const QString &text, bool brackets, bool unique)
{
    QStringList found;
    QSet<QString> seen;
    int from = 0;
    for (;;) {
        const int open = text.indexOf(QLatin1Char('['), from);
        if (open < 0)
            break;
        const int close = text.indexOf(QLatin1Char(']'), open + 1);
        if (close < 0)
            break;
        const QString marker = brackets ? text.mid(open, close - open + 1) : text.mid(open + 1, close - open - 1);
        if (!unique || !seen.contains(marker)) {
            seen.insert(marker);
            found << marker;
        }
        from = close + 1;
    }
    return found;
}

QString TemplateMarkers::regionFieldName(const QString &marker)
{
    return regionFieldNames(marker, false).value(0);
}

QStringList TemplateMarkers::regionFieldNames(const QString &marker, bool withAlternatives)
{
    QString inner = marker;
    if (inner.startsWith(QLatin1Char('[')))
        inner.remove(0, 1);
    if (inner.endsWith(QLatin1Char(']')))
        inner.chop(1);
    const int open = inner.indexOf(QLatin1Char('('));
    if (open < 0)
        return QStringList{inner};
    const int close = inner.lastIndexOf(QLatin1Char(')'));
    if (close < open)
        return QStringList();
    const QString argument = inner.mid(open + 1, close - open - 1);
    const int equals = argument.indexOf(QLatin1Char('='));
    if (equals < 0)
        return QStringList{argument};
    QStringList names{argument.left(equals)};
    if (!withAlternatives)
        return names;
    const QStringList branches = argument.mid(equals + 1).split(QLatin1Char('?'), Qt::KeepEmptyParts);
    const int colon = branches.size() == 2 ? branches.at(1).indexOf(QLatin1Char(':')) : -1;
    if (colon >= 0)
        names << branches.at(1).left(colon) << branches.at(1).mid(colon + 1);
    return names;
}

QStringList TemplateMarkers::fieldNames(const QString &text, bool withBranches)
{
    QStringList names;
    for (const QString &marker : markers(text)) {
        for (const QString &name : namesOfMarker(marker, withBranches))
            appendOnce(names, name);
    }
    return names;
}

QStringList TemplateMarkers::functionMarkers(const QString &text)
{
    static const QStringList pictures{"Image(", "Barcode(", "Code128(", "Code25("};
    QStringList listed;
    for (const QString &marker : markers(text)) {
        if (!marker.contains(QLatin1Char('(')) || !marker.contains(QLatin1Char(')')))
            continue;
        bool picture = false;
        for (const QString &name : pictures)
            picture = picture || marker.startsWith(name);
        if (!picture)
            listed << marker; // markers() gave each once already
    }
    return listed;
}

QStringList TemplateMarkers::namesOfMarker(const QString &marker, bool withBranches)
{
    const int open = marker.indexOf(QLatin1Char('('));
    if (open < 0)
        return {marker};
    const int close = marker.lastIndexOf(QLatin1Char(')'));
    if (close < open)
        return {};
    const QString after = marker.mid(open + 1);
    const QString argument = marker.mid(open + 1, close - open - 1);

    if (marker.startsWith(stringFunction))
        return conditionNames(marker, open, close, withBranches);
    if (marker.startsWith(QLatin1String("Fill("))
        || marker.startsWith(QLatin1String("Week("), Qt::CaseInsensitive)) {
        const int comma = after.lastIndexOf(QLatin1Char(','));
        return comma < 0 ? QStringList() : QStringList{after.left(comma)};
    }
    if (marker.startsWith(QLatin1String("Split("))) {
        const int comma = after.indexOf(QLatin1String(",\""));
        return comma < 0 ? QStringList() : QStringList{after.left(comma)};
    }
    if (marker.startsWith(QLatin1String("Code128("))) {
        const QStringList pieces = argument.split(QLatin1Char(','));
        if (pieces.size() == 2 && !pieces.at(0).isEmpty() && !pieces.at(1).isEmpty())
            return {pieces.at(0)};
    }
    return {argument};
}

QStringList TemplateMarkers::conditionNames(const QString &marker, int open, int close,
                                            bool withBranches)
{
    const int op = firstOperator(marker, open + 1);
    if (op < 0)
        return {};
    QStringList names{marker.mid(open + 1, op - open - 1)};
    const int question = marker.indexOf(QLatin1Char('?'));
    // The branches are split at the first ":" after the "?", as the filler splits them.
    const int colon = question < 0 ? -1 : marker.indexOf(QLatin1Char(':'), question + 1);
    if (withBranches && colon >= 0) {
        names << marker.mid(question + 1, colon - question - 1);
        if (close > colon)
            names << marker.mid(colon + 1, close - colon - 1);
    }
    return names;
}
