#pragma once

#include <QString>
#include <QStringList>

class omField;

// The rules of the import previews that need no widget: the encodings
// offered, the cut of a data row and the text a matched cell shows.
namespace importPreview
{
// Data rows the preview shows; one more line tells that more follow ("...").
constexpr int shownRows = 100;
// Lines kept for the preview: the header, the shown rows and that one more.
constexpr int keptLines = shownRows + 2;

// "UTF-8" and the encodings of the interface language.
QStringList encodingNames(const QString &language);
// The cells of a data row: the plain cut at the separator, else the second
// cut (a CSV file's row rule, or a workbook's header rule) with an empty
// last cell after a trailing separator. The caller compares the count.
QStringList rowCells(const QString &line, const QString &separator, int headerCount, bool csvRows);
// What the cell of a matched column shows for a value.
QString cellText(QString value, const omField *field, const QString &dateFormat);
}
