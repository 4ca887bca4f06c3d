#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

// The two ways the data import cuts a text into cells at a separator when
// cells may be enclosed in double quotes.
namespace csvCells
{
// The header: enclosing quotes are dropped.
QStringList header(QString text, const QString &sep);
// A data line whose plain split gave the wrong count: quoted cells keep
// their quotes, a trailing separator adds an empty last cell.
QStringList line(QString text, const QString &sep);
// A cell as stored: enclosing quotes dropped, doubled quotes made one.
QString unquoted(const QString &cell);

// Where line() finds each cell: the offset and length of its text.
struct Span
{
    int start = 0;
    int size = 0;
};
// line()'s cut of the bytes of a line in an encoding that keeps ASCII as it
// is, without decoding it: each cell it gives is a piece of the line.
void lineSpans(const QByteArray &line, const QByteArray &sep, std::vector<Span> *cells);
}
