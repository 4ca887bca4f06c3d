#pragma once

#include <QSqlResult>
#include <QVariant>
#include <QVector>

// A result that keeps the rows read so far, so that the SQL layer can move back and
// forth among them. A forward-only result keeps just the current row.
class SqlCachedResult : public QSqlResult
{
public:
    using ValueCache = QVector<QVariant>;

protected:
    explicit SqlCachedResult(const QSqlDriver *driver);

    // Reads the next row into values from index on (a negative index skips the row
    // without copying it); false when there is no further row.
    virtual bool gotoNext(ValueCache &values, int index) = 0;

    QVariant data(int i) override;
    bool isNull(int i) override;
    bool fetch(int i) override;
    bool fetchNext() override;
    bool fetchPrevious() override;
    bool fetchFirst() override;
    bool fetchLast() override;
    void setNumericalPrecisionPolicy(QSql::NumericalPrecisionPolicy policy) override;
    void virtual_hook(int id, void *data) override;

    void init(int columnCount);
    void cleanup();
    void clearValues();

private:
    void resetCache();
    bool readNext();
    int nextSlot();
    bool inCache(int row) const;
    int cachedRows() const;
    int slotOf(int column) const;

    ValueCache cache;
    int cacheEnd = 0;
    int colCount = 0;
    bool forwardOnly = false;
    bool atEnd = false;
};
