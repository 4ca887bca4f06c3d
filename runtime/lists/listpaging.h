#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

// Paging arithmetic shared by the record lists: page windows, page counts and
// the page header of a list-page answer.
namespace listPaging {

class answerRows;

// Records per page; anything below 1 counts as 500, since pages divide by it.
int effectivePageSize(int pageSize);

// Pages needed for `count` records, rounded up; at least 1.
int pageCount(qint64 count, int pageSize);

// Index of the first record of `page` (1-based; pages below 1 count as 1).
qint64 pageOffset(int page, int pageSize);

// The page-window part of a list request: page size and offset joined by "||,".
QString pageLimit(int page, int pageSize, qint64 *offset = nullptr);

// The counts and page of a list-page answer.
struct PageState
{
    qint64 totalCount = 0;
    qint64 filteredCount = 0;
    int currentPage = 1;
    int totalPages = 1;
    int filteredPages = 1;
};

// Reads the section "tag||;total||;filtered||;page||;rows". Returns false,
// leaving `state` untouched, unless there are exactly five parts. The page is
// at least 1 and falls back to 1 when it lies beyond the total page count.
// `rows` receives the row texts (empty ones dropped).
bool readSection(const QString &section, int pageSize, PageState &state, QStringList *rows);
// The same, the rows read into `rows` cell by cell.
bool readSection(const QString &section, int pageSize, PageState &state, answerRows &rows);

// The paging members of a form list as its host reads them: the page shown,
// the page counts of the answer's two counts, the counts, and the offset of
// the page as last asked for.
struct formPages
{
    int pageNum = 1;
    int pageCount = 1;
    int pageCount2 = 1;
    qint64 recCount = 0;
    qint64 recCount2 = 0;
    qint64 pageOffset = 0;
};

// What the paging buttons show after a fill.
struct PagingButtons
{
    bool prevEnabled = false;
    bool nextEnabled = false;
    bool visible = false;
};
PagingButtons buttonsAfterFill(const PageState &state);

} // namespace listPaging
