#include "documents/templates/templatestructure.h"

#include "core/trtext.h"
#include "documents/officeobject.h"
#include "documents/templates/templatecolumns.h"
#include "documents/templates/templatemarkers.h"
#include "documents/templates/templatesections.h"
#include "documents/templates/wordtemplatetext.h"
#include "model/fields/omfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformres.h"

// The layouts of result and balance forms: a row of column names, the
// region of one marker row, then the date, filter and total sections.

namespace {

const QString filtersHeading = QStringLiteral("Filters");

// The report's date words, in the interface language when the template is
// made: "Date" for one date, "Start" and "End" for a period.
QStringList dateWords(int resultType)
{
    if (resultType == 2)
        return {trText(QStringLiteral("Date"))};
    if (resultType == 3)
        return {trText(QStringLiteral("Start")), trText(QStringLiteral("End"))};
    return {};
}

// The column names and markers of a result form: field columns, then the
// result fields. A null marker leaves its cell empty.
struct reportColumns {
    QStringList names;
    QStringList markers;
};

reportColumns resultColumns(MainHost *host, const omObject *object, const omFormRes *form)
{
    reportColumns columns;
    for (const omField *field : templateColumns::resultColumns(object, form)) {
        columns.names << field->name;
        columns.markers << templateMarkers::resultColumnMarker(host, field);
    }
    for (const omFormResResField::Ptr &result : form->resultFields) {
        columns.names << result->name;
        columns.markers << templateMarkers::value(result->fullName());
    }
    return columns;
}

reportColumns balanceColumns(const omFormBal *form, bool honourVisibility)
{
    reportColumns columns;
    columns.names = templateColumns::balanceHeaders(form, honourVisibility);
    for (const QString &header : qAsConst(columns.names))
        columns.markers << templateMarkers::value(header);
    return columns;
}

// Word: the names table at the document's start, the region with the
// marker table in row 2; false when Word gave no table collection or
// refused a table, which ends the writing.
bool writeWordRegion(wordTemplateText &text, const reportColumns &columns, const QString &name)
{
    const officeObject range = text.wholeRange();
    if (text.tables().isNull())
        return false;
    const officeObject titles = text.addTable(range, columns.names.size());
    if (titles.isNull())
        return false;
    for (int k = 0; k < columns.names.size(); ++k)
        wordTemplateText::writeCell(titles, 1, k + 1, columns.names.at(k));
    text.insertAtEnd(templateMarkers::regionBegin(name));
    const officeObject markers = text.addTableAtEnd(columns.markers.size());
    if (markers.isNull())
        return false;
    for (int k = 0; k < columns.markers.size(); ++k)
        if (!columns.markers.at(k).isNull())
            wordTemplateText::writeCell(markers, 2, k + 1, columns.markers.at(k));
    text.insertAtEnd(templateMarkers::regionEnd(name));
    return true;
}

// Excel: names in row 1, the region's markers between (2, 1) and (4, 1).
void writeCellRegion(const templateCells::writer &write, const reportColumns &columns, const QString &name)
{
    for (int k = 0; k < columns.names.size(); ++k)
        write(1, k + 1, columns.names.at(k));
    write(2, 1, templateMarkers::regionBegin(name));
    for (int k = 0; k < columns.markers.size(); ++k)
        if (!columns.markers.at(k).isNull())
            write(3, k + 1, columns.markers.at(k));
    write(4, 1, templateMarkers::regionEnd(name));
}

} // namespace

void templateStructure::writeWordResultStructure(const officeObject &document)
{
    const omFormRes *result = resultForm();
    if (!result || document.isNull())
        return;
    wordTemplateText text(document);
    if (!writeWordRegion(text, resultColumns(host, object, result), result->name))
        return;
    const QStringList words = dateWords(result->resultType);
    if (!words.isEmpty()) {
        text.insertAtEnd(templateMarkers::textHeading(filtersHeading));
        QStringList lines;
        for (const QString &word : words)
            lines << QStringLiteral("\n%1: %2").arg(word, templateMarkers::value(word));
        text.insertAtEnd(lines);
    }
    const templateSections::textSink insert = [&text](const QString &line) { text.insertAtEnd(line); };
    templateSections::filterLines(insert, host, templateColumns::resultFilters(object, result), !words.isEmpty());
    templateSections::totalLines(insert, templateColumns::resultTotals(object, result));
}

void templateStructure::writeExcelResultStructure(const officeObject &sheet)
{
    const omFormRes *result = resultForm();
    if (!result)
        return;
    const templateCells::writer write = templateCells::excel(sheet);
    writeCellRegion(write, resultColumns(host, object, result), result->name);
    // Row 5 stays empty; the date words share row 7, each label beside its
    // marker.
    int row = 5;
    const QStringList words = dateWords(result->resultType);
    if (!words.isEmpty()) {
        write(6, 1, templateMarkers::label(trText(filtersHeading)));
        for (int k = 0; k < words.size(); ++k) {
            write(7, 2 * k + 1, templateMarkers::label(words.at(k)));
            write(7, 2 * k + 2, templateMarkers::value(words.at(k)));
        }
        row = 7;
    }
    row = templateSections::filterRows(write, host, templateColumns::resultFilters(object, result), row,
                                       !words.isEmpty());
    // One empty row before the totals.
    templateSections::totalRows(write, templateColumns::resultTotals(object, result), row + 1);
}

void templateStructure::writeWordBalanceStructure(const officeObject &document)
{
    const omFormBal *balance = balanceForm();
    if (!balance || document.isNull())
        return;
    wordTemplateText text(document);
    if (!writeWordRegion(text, balanceColumns(balance, true), balance->name))
        return;
    templateSections::filterLines([&text](const QString &line) { text.insertAtEnd(line); }, host,
                                  templateColumns::balanceFilters(object, balance), false);
}

void templateStructure::writeExcelBalanceStructure(const officeObject &sheet)
{
    const omFormBal *balance = balanceForm();
    if (!balance)
        return;
    const templateCells::writer write = templateCells::excel(sheet);
    // Excel keeps all five balance columns, hidden ones included.
    writeCellRegion(write, balanceColumns(balance, false), balance->name);
    templateSections::filterRows(write, host, templateColumns::balanceFilters(object, balance), 5, false);
}
