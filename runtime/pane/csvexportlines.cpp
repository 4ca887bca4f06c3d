#include "runtime/pane/csvexportlines.h"

#include "core/str.h"
#include "data/transfer/csvcells.h"

namespace csvExportLines
{
QString engineValue(const QString &cell)
{
    const QString quote = Str::quote();
    if (!cell.contains(quote))
        return cell;
    QString text = cell;
    return text.replace(quote + quote, quote);
}

namespace
{
// No column remembers more texts than memoSize; once it has been asked
// memoTrial cells, a column that found fewer than half of them converted
// before forgets them.
const int memoSize = 32768;
const int memoTrial = 2 * memoSize;
}

CellTexts::CellTexts(int columns, const QString &sep, Display display)
    : sep(sep), display(std::move(display)), memos(columns)
{
}

QString CellTexts::convert(int column, const char *cell, int size) const
{
    return csvCells::cell(display(column, engineValue(QString::fromUtf8(cell, size))), sep);
}

void CellTexts::append(int column, const char *cell, int size, QString *line)
{
    Memo &memo = memos[column];
    if (!memo.on) {
        *line += convert(column, cell, size);
        return;
    }
    ++memo.asked;
    // One key over the cell's bytes, set again for each cell: no allocation
    // per look-up.
    probe.setRawData(cell, uint(size));
    const auto known = memo.texts.constFind(probe);
    if (known != memo.texts.constEnd()) {
        ++memo.found;
        *line += *known;
        return;
    }
    const QString text = convert(column, cell, size);
    *line += text;
    if (memo.asked >= memoTrial && memo.found * 2 < memo.asked) {
        memo.on = false;
        memo.texts = QHash<QByteArray, QString>();
    } else if (memo.texts.size() < memoSize) {
        // A copy of its own: the cell lies in the answer's bytes.
        memo.texts.insert(QByteArray(cell, size), text);
    }
}
}
