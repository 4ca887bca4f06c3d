#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The one rule of a CSV cell, by which the export and the workbook hand-over
// write and the import reads. A cell is enclosed in double quotes, its quotes
// doubled, when it holds a quote, a CR, a LF, a NUL or any sign of the
// separator, so that no sign of a cell can join its neighbours' into a
// separator. A reader
// cuts only at a separator outside quotes: a cell that begins with a quote is
// quoted up to the first quote that is not doubled, and any cell runs from
// there to the next separator.
namespace csvCells
{
// A value as a cell of a line cut at `sep`.
QString cell(const QString &value, const QString &sep);
// Values as one line of cells.
QString line(const QStringList &values, const QString &sep);

// A cell of a line: the offset and length of its text, quotes kept.
struct Span
{
    int start = 0;
    int size = 0;
};
// The cells of a line: an empty one after a trailing separator (and so of an
// empty line), the whole line when the separator is empty. The bytes are those
// of an encoding that keeps ASCII as it is; each cell is a piece of them.
void cut(const QByteArray &line, const QByteArray &sep, std::vector<Span> *cells);
// cut() of a text, each cell as its text.
QStringList cells(const QString &line, const QString &sep);
// A cell's value: enclosing quotes dropped, doubled quotes made one.
QString unquoted(const QString &cell);
// The names of a header line: the line without the blanks around it (a
// blank separator stays), cut, each name unquoted; a trailing separator names
// no column, and an empty line none.
QStringList header(const QString &text, const QString &sep);

// The records of a text as a file's reader finds them (RecordEnd), empty ones
// left out.
QStringList records(const QString &text, const QString &sep);

// Where a record of a file ends: at the first LF or NUL outside quotes, so
// that quoted cells keep their line breaks; the CR before the LF belongs to
// the line end. The search goes on where the bytes ran out once more follow.
class RecordEnd
{
public:
    void setSeparator(const QByteArray &sep);
    // A record begins at `at`.
    void restart(int at);
    // The offset of the record's LF or NUL in `data`; -1 when the bytes end
    // first. `last`: no bytes follow, so a separator's first signs at the end
    // are text.
    int find(const char *data, int size, bool last);
    // The bytes before the record were dropped from the front.
    void dropped(int count) { at -= count; }
    // A record's text without its line end's CR.
    static void chopLineEnd(QByteArray *record);

private:
    QByteArray sep;
    int at = 0;
    unsigned char place = 0;
};
}
