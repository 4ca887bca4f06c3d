#include "runtime/sublists/sublistsection.h"

#include "core/str.h"
#include "runtime/sublists/avsublist.h"

#include <QtGlobal>

namespace sublistSection {

QString columns(const avSublist &list, const QStringList &extraRefs)
{
    QStringList out{QString::number(list.rowObjId) + Str::sepRef() + QStringLiteral("0")};
    if (!list.singleFileOnly)
        out << list.columnRefs << list.conditionRefs;
    out << list.fileRefs << list.gotoRefs << extraRefs;
    return out.join(Str::sepList());
}

QString table(const avSublist &list, int mainObjId)
{
    if (list.kind != 2)
        return QStringLiteral("t%1").arg(list.childObjId);
    return QStringLiteral("t%1_%2").arg(qMin(mainObjId, list.childObjId)).arg(qMax(mainObjId, list.childObjId));
}

QString section(avSublist &list, int mainObjId, const QString &condition, const QStringList &extraRefs)
{
    return QStringList{QString::number(list.rowObjId),
                       QStringLiteral("SL.%1").arg(list.rowObjId),
                       table(list, mainObjId),
                       columns(list, extraRefs),
                       condition,
                       list.pageWindow(),
                       list.sortOrder()}
        .join(Str::sepParts());
}

int answerObjId(const QString &section)
{
    const QString tag = section.section(Str::sepParts(), 0, 0);
    const QStringList pieces = tag.split(QLatin1Char('.'));
    if (pieces.size() != 2 || pieces.first() != QLatin1String("SL"))
        return -1;
    bool ok = false;
    const int id = pieces.at(1).toInt(&ok);
    return ok ? id : -1;
}

bool answerRows::read(const QString &section)
{
    text.clear();
    rowCells = {0};
    cellSpans.clear();
    int from = 0;
    for (int part = 0; part < 4; ++part) {
        const int at = section.indexOf(Str::sepParts(), from);
        if (at < 0)
            return false;
        from = at + 3;
    }
    // One pass over the rows: the three separators are "||" and a character
    // of their own, so no two of them overlap and each '|' pair is one of
    // them or none.
    const QChar *chars = section.constData();
    const int end = section.size();
    int rowStart = from;
    int cellStart = from;
    auto endRow = [&](int at) {
        if (at > rowStart) {
            cellSpans << cellStart << at;
            rowCells << cellSpans.size() / 2;
        } else {
            cellSpans.resize(2 * rowCells.last());
        }
    };
    for (int at = section.indexOf(QLatin1Char('|'), from); at >= 0 && at + 2 < end;
         at = section.indexOf(QLatin1Char('|'), at)) {
        if (chars[at + 1] != QLatin1Char('|')) {
            at += 2;
            continue;
        }
        const QChar kind = chars[at + 2];
        if (kind == QLatin1Char(';')) {
            rowCells = {0};
            cellSpans.clear();
            return false;
        }
        if (kind == QLatin1Char(',')) {
            cellSpans << cellStart << at;
        } else if (kind == QLatin1Char(':')) {
            endRow(at);
            rowStart = at + 3;
        } else {
            ++at;
            continue;
        }
        at += 3;
        cellStart = at;
    }
    endRow(end);
    text = section;
    return true;
}

QStringList answerRows::cells(int row) const
{
    QStringList out;
    if (row < 0 || row >= size())
        return out;
    out.reserve(rowCells.at(row + 1) - rowCells.at(row));
    for (int cell = rowCells.at(row); cell < rowCells.at(row + 1); ++cell) {
        const int start = cellSpans.at(2 * cell);
        out << text.mid(start, cellSpans.at(2 * cell + 1) - start);
    }
    return out;
}

bool routeDownload(QObject *widget, bool thumbs)
{
    auto *list = qobject_cast<avSublist *>(widget);
    if (!list || !widget->objectName().startsWith(QLatin1String("avSublist")))
        return false;
    if (thumbs)
        list->fillFiles();
    else
        list->openFileReady();
    return true;
}

} // namespace sublistSection
