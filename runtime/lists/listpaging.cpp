/*
 * Turns record counts and page numbers into page windows, and the head of a list-page answer into
 * a PageState. Both readSection overloads end in readState, which derives the page counts through
 * pageCount; buttonsAfterFill then works from the finished state. The page size passes through
 * effectivePageSize for offsets and page counts alike, so the two agree.
 */
#include "runtime/lists/listpaging.h"

#include "core/str.h"
#include "runtime/lists/answerrows.h"

#include <QVector>

#include <limits>

namespace listPaging {

int effectivePageSize(int pageSize)
{
    return pageSize < 1 ? 500 : pageSize;
}

int pageCount(qint64 count, int pageSize)
{
    const qint64 size = effectivePageSize(pageSize);
    if (count <= 0)
        return 1;
    // Adding size - 1 rounds up: at 500 per page, 501 records give 1000 / 500 = 2 and 500 records
    // give 999 / 500 = 1.
    const qint64 pages = (count + size - 1) / size;
    return int(qMin<qint64>(pages, std::numeric_limits<int>::max()));
}

qint64 pageOffset(int page, int pageSize)
{
    if (page <= 1)
        return 0;
    // Widened before the multiplication, whose result can pass the int range.
    return qint64(page - 1) * effectivePageSize(pageSize);
}

QString pageLimit(int page, int pageSize, qint64 *offset)
{
    const qint64 start = pageOffset(page, pageSize);
    if (offset)
        *offset = start;
    return QString::number(effectivePageSize(pageSize)) + Str::sepPair() + QString::number(start);
}

namespace {

bool readState(const QVector<QStringRef> &parts, int pageSize, PageState &state)
{
    if (parts.size() != 5)
        return false;
    PageState next;
    // Text that is no number reads as 0, and a negative count is raised to 0.
    next.totalCount = qMax<qint64>(0, parts.at(1).toLongLong());
    next.filteredCount = qMax<qint64>(0, parts.at(2).toLongLong());
    next.currentPage = qMax(1, parts.at(3).toInt());
    next.totalPages = pageCount(next.totalCount, pageSize);
    next.filteredPages = pageCount(next.filteredCount, pageSize);
    // Checked against the unfiltered pages: page 3 of 5 stays even when the filter leaves 2, and
    // buttonsAfterFill then enables only the way back.
    if (next.totalPages < next.currentPage)
        next.currentPage = 1;
    state = next;
    return true;
}

} // namespace

bool readSection(const QString &section, int pageSize, PageState &state, QStringList *rows)
{
    const QVector<QStringRef> parts = section.splitRef(Str::sepParts());
    if (!readState(parts, pageSize, state))
        return false;
    if (rows)
        *rows = parts.at(4).toString().split(Str::sepList(), Qt::SkipEmptyParts);
    return true;
}

bool readSection(const QString &section, int pageSize, PageState &state, answerRows &rows)
{
    if (!rows.read(section))
        return false;
    // Five parts for certain: the head is read without going over the rows.
    QVector<QStringRef> parts;
    int from = 0;
    for (int part = 0; part < 4; ++part) {
        const int at = section.indexOf(Str::sepParts(), from);
        parts << section.midRef(from, at - from);
        // The separator is three characters long.
        from = at + 3;
    }
    parts << section.midRef(from);
    return readState(parts, pageSize, state);
}

PagingButtons buttonsAfterFill(const PageState &state)
{
    PagingButtons buttons;
    buttons.prevEnabled = state.currentPage > 1;
    buttons.nextEnabled = state.currentPage < state.filteredPages;
    buttons.visible = state.totalPages > 1;
    return buttons;
}

} // namespace listPaging
