/*
 * Works out list settings, request parts and texts from plain arguments, without any state of its
 * own. On the totals side, totalsPart writes the request, splitTotals divides the answer and
 * totalText formats each item. The reference functions rewrite column paths by exchanging or
 * dropping separators, and addGoto uses one of them while filling lists its caller owns. The last
 * functions prepare a template sub-folder name and check it against its root folder.
 */
#include "runtime/linklists/linklistparts.h"

#include "core/str.h"

#include <QDir>
#include <QRegularExpression>

namespace linkListParts {

QString sectionTag(int viewMode, bool groupValues, bool tableTabCurrent)
{
    if (viewMode == 1)
        return QStringLiteral("L");
    if (!groupValues)
        return QStringLiteral("T");
    return tableTabCurrent ? QStringLiteral("T") : QStringLiteral("L");
}

ViewLayout viewLayout(int viewMode, bool groupValues)
{
    ViewLayout layout;
    // Only view mode 2 with group values keeps both tabs. Without group values it keeps the table
    // tab alone, yet both button bars are switched on.
    if (viewMode == 2)
        layout.removeListTab = !groupValues;
    else
        layout.removeTableTab = true;
    layout.tableBar = !groupValues;
    layout.listBar = viewMode == 1 || viewMode == 2 || groupValues;
    return layout;
}

QString totalsPart(const QList<QPair<int, int>> &fieldDecimals)
{
    QStringList items;
    for (const auto &item : fieldDecimals)
        items << QString::number(item.first) + QLatin1Char(':') + QString::number(item.second);
    return items.join(Str::sepList());
}

bool splitTotals(const QString &part, int lineCount, QStringList *items)
{
    // Empty items are dropped before counting, so "10,,5" gives two items and fits two lines. On a
    // mismatch *items is left untouched.
    const QStringList split = part.split(QLatin1Char(','), Qt::SkipEmptyParts);
    if (split.size() != lineCount)
        return false;
    *items = split;
    return true;
}

QString totalText(const QString &item, int decimals, const QLocale &locale)
{
    bool ok = false;
    // The neutral reading comes first, so "1.234" is one and a fraction even in a locale where "."
    // groups thousands.
    double value = item.trimmed().toDouble(&ok);
    if (!ok)
        value = locale.toDouble(item.trimmed(), &ok);
    if (!ok)
        return item;
    QLocale plain = locale;
    plain.setNumberOptions(plain.numberOptions() | QLocale::OmitGroupSeparator);
    return plain.toString(value, 'f', qMax(0, decimals));
}

QString rawLinkRef(const QString &columnRef)
{
    // A reference of a single step becomes empty.
    QStringList steps = columnRef.split(Str::sepPair());
    if (!steps.isEmpty())
        steps.removeLast();
    return steps.join(Str::sepPair());
}

void addGoto(int fieldId, int target, const QString &columnRef, QList<int> &fieldIds, QStringList &refs,
             QHash<int, int> &targets)
{
    // The first target noted for a field wins. Field ids and references are appended together, so
    // equal positions in both lists belong to the same field.
    if (target == -1 || targets.contains(fieldId))
        return;
    targets.insert(fieldId, target);
    fieldIds << fieldId;
    refs << rawLinkRef(columnRef);
}

QString exportPathRef(const QString &exportRef)
{
    QString ref = exportRef;
    // The order matters: done the other way round, the separators just written for the sub steps
    // would be replaced again by this line.
    ref.replace(Str::sepRef(), Str::sepPair());
    ref.replace(Str::sepSub(), Str::sepRef());
    return ref;
}

QString markerName(const QString &marker)
{
    QString name = marker;
    name.remove(QLatin1Char('['));
    name.remove(QLatin1Char(']'));
    return name;
}

QString folderCellText(const QString &cell)
{
    QString text = cell;
    text.replace(QStringLiteral("##"), QStringLiteral(", "));
    text.remove(QLatin1Char('#'));
    return text;
}

QString safeSubFolder(const QString &text, const QString &templateDir)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return QString();
    // Both separators count: a value may come from another system.
    static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:"));
    // The forms of both systems are tested by hand because isAbsolutePath knows only those of the
    // running platform. The drive pattern also rejects "C:docs", which has no separator.
    if (trimmed.startsWith(QLatin1Char('/')) || trimmed.startsWith(QLatin1Char('\\'))
        || drive.match(trimmed).hasMatch() || QDir::isAbsolutePath(trimmed))
        return QString();
    static const QRegularExpression separators(QStringLiteral("[/\\\\]"));
    const QStringList steps = trimmed.split(separators);
    // Tested step by step before cleaning, since cleanPath would fold "a/../b" into "b" and hide
    // the step. A name such as "a..b" passes.
    if (steps.contains(QStringLiteral("..")))
        return QString();
    const QString cleaned = QDir::cleanPath(steps.join(QLatin1Char('/')));
    if (cleaned.isEmpty() || cleaned == QLatin1String("."))
        return QString();
    if (!templateDir.isEmpty()) {
        const QString root = QDir::cleanPath(templateDir);
        const QString full = QDir::cleanPath(root + QLatin1Char('/') + cleaned);
        // The added "/" keeps a sibling such as "/t/forms2" from counting as part of "/t/forms".
        if (!full.startsWith(root + QLatin1Char('/')))
            return QString();
    }
    return cleaned;
}

} // namespace linkListParts
