/*
 * Writes the filter and total sections that follow a list, in one form through a text sink and in
 * another through a cell writer. A heading is written only when there is an entry to follow it, so
 * an empty list adds nothing. The cell functions hand a row number on: each takes the last row
 * used and returns the new one, from which the next section continues.
 */
#include "documents/templates/templatesections.h"

#include "core/trtext.h"
#include "documents/templates/templatemarkers.h"
#include "model/fields/omfield.h"

namespace templateSections {

namespace {
// Kept untranslated: the cell functions translate at each write, while a constant translated here
// would be fixed during static initialisation.
const QString filtersHeading = QStringLiteral("Filters");
const QString totalsHeading = QStringLiteral("Total fields");
} // namespace

// Result reports pass true for `headingWritten` when their date words already stand under the
// heading, so the filters continue that section.
void filterLines(const textSink &insert, MainHost *host, const QList<templateColumns::filter> &filters,
                 bool headingWritten)
{
    for (const templateColumns::filter &filter : filters) {
        if (!headingWritten) {
            insert(templateMarkers::textHeading(filtersHeading));
            headingWritten = true;
        }
        const QString line = templateMarkers::filterLine(host, filter.type, filter.field);
        if (!line.isEmpty())
            insert(line);
    }
}

void totalLines(const textSink &insert, const QList<templateColumns::total> &totals)
{
    if (!totals.isEmpty())
        insert(templateMarkers::textHeading(totalsHeading));
    for (const templateColumns::total &total : totals)
        insert(templateMarkers::totalLine(total.fullName));
}

// From row 5 with one filter and no heading yet, the heading lands in row 6, the filter in row 7,
// and 7 is returned.
int filterRows(const templateCells::writer &write, MainHost *host, const QList<templateColumns::filter> &filters,
               int row, bool headingWritten)
{
    for (const templateColumns::filter &filter : filters) {
        if (!headingWritten) {
            write(++row, 1, templateMarkers::label(trText(filtersHeading)));
            headingWritten = true;
        }
        write(++row, 1, templateMarkers::label(filter.field->fullName()));
        write(row, 2, templateMarkers::filterValue(host, filter.type, filter.field));
    }
    return row;
}

int totalRows(const templateCells::writer &write, const QList<templateColumns::total> &totals, int row)
{
    if (!totals.isEmpty())
        write(++row, 1, templateMarkers::label(trText(totalsHeading)));
    for (const templateColumns::total &total : totals) {
        write(++row, 1, templateMarkers::label(total.name));
        write(row, 2, templateMarkers::totalValue(total.fullName));
    }
    return row;
}

} // namespace templateSections
