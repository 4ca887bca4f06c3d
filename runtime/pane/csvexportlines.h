#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// The text pieces of the object pane's CSV export.
namespace csvExportLines
{
// A display text as one CSV cell: enclosed in double quotes, inner quotes
// doubled, when it holds the separator, a CR, a LF or a quote; else as it is.
QString cell(const QString &text, const QString &sep);
// An engine cell as stored: the quotes the engine doubled made single again.
QString engineValue(const QString &cell);
// Cuts an answer row into cells as a CSV line at the whole separator. A cell
// that begins with a quote runs to the quote right before a separator, quotes
// kept; an empty separator leaves the row one cell.
QList<QByteArray> lineCells(const QByteArray &row, const QByteArray &sep);
}
