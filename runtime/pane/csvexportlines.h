#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVector>
#include <functional>

// The text pieces of the object pane's CSV export; its cells are written by
// csvCells' rule.
namespace csvExportLines
{
// An engine cell as stored: the quotes the engine doubled made single again.
QString engineValue(const QString &cell);

// The CSV cells of answer cells, column by column: each value as stored
// (engineValue), its display text, written as a CSV cell (csvCells::cell). A column whose values
// repeat (dates, links, choices) converts each value once; one whose values
// seldom repeat soon stops remembering them.
class CellTexts
{
public:
    using Display = std::function<QString(int column, const QString &value)>;
    CellTexts(int columns, const QString &sep, Display display);
    // Appends the CSV cell of one answer cell (UTF-8 bytes) of the column.
    void append(int column, const char *cell, int size, QString *line);

private:
    struct Memo {
        QHash<QByteArray, QString> texts;
        int asked = 0;
        int found = 0;
        bool on = true;
    };
    QString convert(int column, const char *cell, int size) const;
    QString sep;
    Display display;
    QVector<Memo> memos;
    QByteArray probe; // the bytes of the cell being looked up, not copied
};
}
