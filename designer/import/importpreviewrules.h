#pragma once

#include <QString>
#include <QStringList>

class omField;

// The rules of the import previews that need no widget: the encodings
// offered and the text a matched cell shows.
namespace importPreview
{
// Data rows the preview shows; one more line tells that more follow ("...").
constexpr int shownRows = 100;
// Lines kept for the preview: the header, the shown rows and that one more.
constexpr int keptLines = shownRows + 2;
// Cells a message names; one more tells that more follow.
constexpr int namedCells = 10;
// Columns a message names, likewise.
constexpr int namedColumns = 5;
// Lines of a wrong cell count a message names, likewise.
constexpr int namedLines = 5;

// "UTF-8" and the encodings of the interface language.
QStringList encodingNames(const QString &language);
// A cell's text as the import takes it: enclosing quotes dropped, doubled
// quotes made one, line breaks (LF or CR LF) made three blanks.
QString importedText(const QString &value);
// An unquoted cell's text as the import takes it: line feeds made three blanks.
QString lineFeedsBlanked(QString text);
// What the cell of a matched column shows for a value: what the import stores.
QString cellText(const QString &value, const omField *field, const QString &dateFormat);
// A cell of a CSV line named for a message (HTML): its column, line and text.
QString cellName(int line, const QString &column, const QString &text);
// The message naming cells that hold a value the import cannot read (the
// first few); empty when there are none.
QString unreadCellsText(const QStringList &cells);
// A column of the header as the messages name it: its name quoted, or its
// place when it has none (escaped for rich text).
QString columnName(const QString &name, int column);
// The message naming the header's columns that will not be imported (the
// first few, as columnName gives them); empty when there are none.
QString leftOutColumnsText(const QStringList &columns);
// The error text of a data line that has fewer or more cells than the
// header (HTML).
QString wrongCellCountText(int line, int cells, int headerCells);
// The error texts of the first few lines of a wrong cell count in one message
// (as checkRow gives them, one more telling that more follow); empty when
// there are none.
QString wrongLinesText(const QStringList &lines);
}
