#pragma once

#include "documents/templates/templatecells.h"
#include "documents/templates/templatecolumns.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class MainHost;

// The filter and total sections below a list, in running text and in
// cells, each under its translated heading.
namespace templateSections {

// Inserts one text at the end of a document.
using textSink = std::function<void(const QString &text)>;

// The "Filters" heading before the first filter unless `headingWritten`,
// then a line per filter (none for a link without a path).
void filterLines(const textSink &insert, MainHost *host, const QList<templateColumns::filter> &filters,
                 bool headingWritten);
// The "Total fields" heading and a line per total, labelled by full name;
// nothing without totals.
void totalLines(const textSink &insert, const QList<templateColumns::total> &totals);

// The same in cells, each row below `row`, the last one used: a label in
// column 1 and the value beside it; totals are labelled by plain name.
// Each gives back the last row used.
int filterRows(const templateCells::writer &write, MainHost *host, const QList<templateColumns::filter> &filters,
               int row, bool headingWritten);
int totalRows(const templateCells::writer &write, const QList<templateColumns::total> &totals, int row);

} // namespace templateSections
