/*
 * Hands rows to the SQL layer from a cache that gotoNext(), supplied by a subclass, fills on
 * demand. The values lie row after row in one flat vector, and cacheEnd marks where the filled
 * part ends, so moving to a row before it needs no new read. init() has to set the column count
 * before rows are read. A forward-only result reuses the storage of a single row and cannot go
 * back.
 */
#include "sqlite/sqlcachedresult.h"

namespace {
const int InitialRows = 128;
const int MaxGrowth = 10000;
} // namespace

SqlCachedResult::SqlCachedResult(const QSqlDriver *driver)
    : QSqlResult(driver)
{
}

void SqlCachedResult::resetCache()
{
    cache.clear();
    cacheEnd = 0;
    colCount = 0;
    atEnd = false;
}

void SqlCachedResult::init(int columnCount)
{
    resetCache();
    forwardOnly = isForwardOnly();
    colCount = columnCount;
    if (forwardOnly) {
        cache.resize(columnCount);
        cacheEnd = columnCount;
    } else {
        cache.resize(InitialRows * columnCount);
    }
}

void SqlCachedResult::cleanup()
{
    setAt(QSql::BeforeFirstRow);
    setActive(false);
    resetCache();
}

// Keeps the column count, the storage and the active state, which cleanup() drops.
void SqlCachedResult::clearValues()
{
    setAt(QSql::BeforeFirstRow);
    cacheEnd = 0;
    atEnd = false;
}

int SqlCachedResult::nextSlot()
{
    if (forwardOnly)
        return 0;
    const int slot = cacheEnd;
    // Small caches double and larger ones grow by 10000 values: 8000 becomes 16000, then 26000.
    if (slot + colCount > cache.size())
        cache.resize(qMin(cache.size() * 2, cache.size() + MaxGrowth));
    cacheEnd += colCount;
    return slot;
}

bool SqlCachedResult::inCache(int row) const
{
    return !forwardOnly && row >= 0 && cacheEnd >= (row + 1) * colCount;
}

int SqlCachedResult::cachedRows() const
{
    return colCount ? cacheEnd / colCount : 0;
}

bool SqlCachedResult::readNext()
{
    if (atEnd)
        return false;
    if (isForwardOnly())
        cache.resize(colCount);
    if (!gotoNext(cache, nextSlot())) {
        if (!forwardOnly)
            cacheEnd -= colCount; // give the slot back
        atEnd = true;
        return false;
    }
    setAt(at() + 1);
    return true;
}

bool SqlCachedResult::fetch(int i)
{
    if (!isActive() || i < 0)
        return false;
    if (at() == i)
        return true;
    if (forwardOnly) {
        // AfterLastRow is -2, so the comparison with i alone would not catch it.
        if (at() > i || at() == QSql::AfterLastRow)
            return false;
        while (at() < i - 1) {
            if (!gotoNext(cache, -1))
                return false;
            setAt(at() + 1);
        }
        if (!gotoNext(cache, 0))
            return false;
        setAt(at() + 1);
        return true;
    }
    if (inCache(i)) {
        setAt(i);
        return true;
    }
    // readNext() counts on from at(), so the position first moves past the cached rows: with two
    // cached, fetch(3) starts at 2, reads rows 2 and 3, ends at 4 and is set back to 3.
    if (cacheEnd > 0)
        setAt(cachedRows());
    while (at() < i + 1) {
        if (!readNext()) {
            // From an empty cache the loop reads one row beyond i, so in a one-row result fetch(0)
            // meets the end with its row already cached.
            if (inCache(i))
                break;
            return false;
        }
    }
    setAt(i);
    return true;
}

bool SqlCachedResult::fetchNext()
{
    if (inCache(at() + 1)) {
        setAt(at() + 1);
        return true;
    }
    return readNext();
}

bool SqlCachedResult::fetchPrevious()
{
    return fetch(at() - 1);
}

bool SqlCachedResult::fetchFirst()
{
    if (forwardOnly && at() != QSql::BeforeFirstRow)
        return false;
    if (inCache(0)) {
        setAt(0);
        return true;
    }
    return readNext();
}

bool SqlCachedResult::fetchLast()
{
    if (atEnd)
        return forwardOnly ? false : fetch(cachedRows() - 1);
    // Starting from -1, last grows by one per row: three rows give 2, none leaves -1.
    int last = at();
    while (fetchNext())
        ++last;
    if (forwardOnly && at() == QSql::AfterLastRow) {
        if (last < 0)
            return false; // no rows at all
        setAt(last);
        return true;
    }
    return fetch(last);
}

int SqlCachedResult::slotOf(int column) const
{
    if (column < 0 || column >= colCount || at() < 0)
        return -1;
    // With three columns, column 1 of row 2 lies in slot 7.
    const int slot = forwardOnly ? column : at() * colCount + column;
    return slot < cacheEnd ? slot : -1;
}

QVariant SqlCachedResult::data(int i)
{
    const int slot = slotOf(i);
    return slot < 0 ? QVariant() : cache.at(slot);
}

bool SqlCachedResult::isNull(int i)
{
    const int slot = slotOf(i);
    return slot < 0 || cache.at(slot).isNull();
}

void SqlCachedResult::setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy)
{
    QSqlResult::setNumericalPrecisionPolicy(policy);
    // Rows read under the earlier policy are dropped, and the now inactive result refuses fetch().
    cleanup();
}

void SqlCachedResult::virtual_hook(int id, void *data)
{
    QSqlResult::virtual_hook(id, data);
}
