#pragma once

#include <QString>
#include <QStringList>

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
}
