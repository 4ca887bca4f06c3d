#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

namespace listPaging {

// The rows of a list answer section's fifth part ("||:" between rows, empty
// rows left out; "||," between cells). The section is read once for where
// its cells lie; a row's cells are copied out when asked for.
class answerRows
{
public:
    // False, and no rows, when the section has not exactly five parts.
    bool read(const QString &section);
    int size() const { return rowCells.size() - 1; }
    QStringList cells(int row) const;

private:
    QString text;
    QVector<int> rowCells{0};  // each row's first cell in `cellSpans`, then their count
    QVector<int> cellSpans;    // per cell its start and its end in `text`
};

} // namespace listPaging
