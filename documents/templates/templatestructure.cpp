/*
 * Lays out the lists of a link form in a new Word, Excel, Calc or Writer template: a row of column
 * names, then a row of markers enclosed by the region's begin and end markers. The child lists
 * give one such region per child that has a block; the list structure gives a single region
 * followed by filters and, except in Writer, totals. Excel and Calc share the row arithmetic of
 * writeCellBlocks and writeCellList, while Word and Writer append in document order, so there the
 * sequence of calls is the layout.
 */
#include "documents/templates/templatestructure.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "documents/officeobject.h"
#include "documents/templates/templatecolumns.h"
#include "documents/templates/templatemarkers.h"
#include "documents/templates/templatesections.h"
#include "documents/templates/wordtemplatetext.h"
#include "documents/uno/unowriter.h"
#include "model/fields/omfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"

// The link form's layouts; those of result and balance forms are in
// templatereportstructure.cpp.

namespace {

QStringList titlesOf(const QList<omField *> &columns)
{
    QStringList titles;
    for (const omField *column : columns)
        titles << column->name;
    return titles;
}

} // namespace

// The three pointers are kept without ownership, as the class declares no destructor; they must
// stay valid while the writers run.
templateStructure::templateStructure(MainHost *mainHost, omObject *obj, omForm *formDef)
    : host(mainHost), object(obj), form(formDef)
{
}

// Null when there is no form, when its type differs or when the cast fails; the writers take null
// as the sign to write nothing. The two functions below do the same for their kinds.
const omFormLink *templateStructure::linkForm() const
{
    return form && form->type == Enums::Form_Link ? dynamic_cast<const omFormLink *>(form) : nullptr;
}

const omFormRes *templateStructure::resultForm() const
{
    return form && form->type == Enums::Form_Result ? dynamic_cast<const omFormRes *>(form) : nullptr;
}

const omFormBal *templateStructure::balanceForm() const
{
    return form && form->type == Enums::Form_Balance ? dynamic_cast<const omFormBal *>(form) : nullptr;
}

// Calls only the host's endProgress, and nothing without a host. The Word and Writer loops run it
// before each child; the Excel and Calc blocks do without it.
void templateStructure::processEvents() const
{
    if (host)
        host->endProgress();
}

void templateStructure::writeWordChildLists(const officeObject &document)
{
    const omFormLink *link = linkForm();
    if (!link || document.isNull())
        return;
    wordTemplateText text(document);
    for (const omFormChild::Ptr &child : link->children) {
        processEvents();
        const templateColumns::block block = templateColumns::childBlock(host, link, *child);
        if (!block.object)
            continue;
        // Besides making a gap, this insertion renews the end range. Without it the titles table
        // would go to the end left by the previous block, and for the first block there would be
        // no range yet.
        text.insertAtEnd(QStringLiteral("\n\n"));
        // Word refuses a table without columns: the block ends there.
        const officeObject titles = text.addTableAtEnd(block.columns.size());
        if (titles.isNull())
            continue;
        for (int k = 0; k < block.columns.size(); ++k)
            wordTemplateText::writeCell(titles, 1, k + 1, block.columns.at(k)->name);
        // The begin marker has to go in after the titles table: it separates the two tables and
        // moves the insertion point past the first.
        text.insertAtEnd(templateMarkers::regionBegin(child->name));
        const officeObject markers = text.addTableAtEnd(block.columns.size());
        if (markers.isNull())
            continue;
        for (int k = 0; k < block.columns.size(); ++k)
            wordTemplateText::writeCell(markers, 2, k + 1,
                                        templateMarkers::childMarker(host, block.object, block.columns.at(k), true));
        text.insertAtEnd(templateMarkers::regionEnd(child->name));
    }
}

void templateStructure::writeWordListStructure(const officeObject &document)
{
    const omFormLink *link = linkForm();
    if (!link || document.isNull())
        return;
    wordTemplateText text(document);
    // One column list serves both tables, so a column's name and its marker share the index k.
    const QList<omField *> columns = templateColumns::linkColumns(object, link);
    const officeObject titles = text.addTable(text.wholeRange(), columns.size());
    if (titles.isNull())
        return;
    for (int k = 0; k < columns.size(); ++k)
        wordTemplateText::writeCell(titles, 1, k + 1, columns.at(k)->name);
    text.insertAtEnd(templateMarkers::regionBegin(link->name));
    const officeObject markers = text.addTableAtEnd(columns.size());
    if (markers.isNull())
        return;
    for (int k = 0; k < columns.size(); ++k)
        wordTemplateText::writeCell(markers, 2, k + 1, templateMarkers::columnMarker(host, columns.at(k)));
    text.insertAtEnd(templateMarkers::regionEnd(link->name));
    const templateSections::textSink insert = [&text](const QString &line) { text.insertAtEnd(line); };
    templateSections::filterLines(insert, host, templateColumns::linkFilters(object, link), false);
    templateSections::totalLines(insert, templateColumns::linkTotals(object, link));
}

// Uses the link form without a test, as both callers have checked it. A block takes four rows and
// leaves a fifth empty: from row 11, the names stand in 11, the begin marker in 12, the markers in
// 13, the end marker in 14, and the next block starts in 16. A skipped child uses no row.
int templateStructure::writeCellBlocks(const templateCells::writer &write, int row, bool withCaptions)
{
    const omFormLink *link = linkForm();
    for (const omFormChild::Ptr &child : link->children) {
        const templateColumns::block block = templateColumns::childBlock(host, link, *child);
        if (!block.object || block.columns.isEmpty())
            continue;
        for (int k = 0; k < block.columns.size(); ++k)
            write(row, k + 1, block.columns.at(k)->name);
        write(row + 1, 1, templateMarkers::regionBegin(child->name));
        for (int k = 0; k < block.columns.size(); ++k)
            write(row + 2, k + 1, templateMarkers::childMarker(host, block.object, block.columns.at(k), withCaptions));
        write(row + 3, 1, templateMarkers::regionEnd(child->name));
        row += 5;
    }
    return row;
}

int templateStructure::writeExcelChildLists(const officeObject &sheet, int row)
{
    if (!linkForm())
        return row;
    // One empty row below the record section.
    return writeCellBlocks(templateCells::excel(sheet), row + 1, true);
}

// With 10 given and one block, the block fills rows 12 to 15, writeCellBlocks gives 17, and
// subtracting one yields 16, the row directly below the block. When no child yields a block the
// result is 11.
int templateStructure::writeCalcChildLists(UnoCalc *calc, int row)
{
    if (!linkForm())
        return row;
    // Calc's blocks stand one row lower than Excel's.
    return writeCellBlocks(templateCells::calc(calc), row + 2, false) - 1;
}

// Needs a link form, which both callers check. With `top` 0 the region fills rows 1 to 4, and row
// 5 is passed on as the last one used, so it stays empty and a filter heading lands in row 6. The
// filters go first because the totals continue from the row they return.
int templateStructure::writeCellList(const templateCells::writer &write, int top)
{
    const omFormLink *link = linkForm();
    const QList<omField *> columns = templateColumns::linkColumns(object, link);
    for (int k = 0; k < columns.size(); ++k)
        write(top + 1, k + 1, columns.at(k)->name);
    write(top + 2, 1, templateMarkers::regionBegin(link->name));
    for (int k = 0; k < columns.size(); ++k)
        write(top + 3, k + 1, templateMarkers::columnMarker(host, columns.at(k)));
    write(top + 4, 1, templateMarkers::regionEnd(link->name));
    const int row = templateSections::filterRows(write, host, templateColumns::linkFilters(object, link), top + 5, false);
    return templateSections::totalRows(write, templateColumns::linkTotals(object, link), row);
}

// The 0 for other forms cannot be mistaken for a written list, whose last row is at least 5.
int templateStructure::writeExcelListStructure(const officeObject &sheet)
{
    return linkForm() ? writeCellList(templateCells::excel(sheet), 0) : 0;
}

int templateStructure::writeCalcListStructure(UnoCalc *calc)
{
    if (!linkForm())
        return 0;
    const templateCells::writer write = templateCells::calc(calc);
    // The creator puts the second "~~~" below the last row.
    write(1, 1, QStringLiteral("~~~"));
    return writeCellList(write, 1);
}

// The table is found again by its name, so names have to be unique within the document. If it
// cannot be selected, its texts are left out.
void templateStructure::writeWriterTable(UnoWriter *writer, const QString &name, const QStringList &cells)
{
    writer->insertTable(name, cells.size());
    if (!writer->selectTable(name))
        return;
    // gotoCell takes the column first and counts from 0, unlike the Word and Excel cells here.
    // Cell texts pass false to insertText, the texts around the tables true.
    for (int column = 0; column < cells.size(); ++column)
        if (writer->gotoCell(column, 0))
            writer->insertText(cells.at(column), false);
}

void templateStructure::writeWriterChildLists(UnoWriter *writer)
{
    const omFormLink *link = linkForm();
    if (!link || !writer)
        return;
    // Tables are numbered by the entry's place, entries without a block
    // counted too.
    int position = 0;
    // With three children of which the second has no block, the tables are numbered 1 and 3.
    for (const omFormChild::Ptr &child : link->children) {
        ++position;
        processEvents();
        const templateColumns::block block = templateColumns::childBlock(host, link, *child);
        if (!block.object)
            continue;
        QStringList markers;
        for (omField *column : block.columns)
            markers << templateMarkers::childMarker(host, block.object, column, false);
        writer->insertText(QStringLiteral("\n"), true);
        writeWriterTable(writer, QStringLiteral("tableHeader%1").arg(position), titlesOf(block.columns));
        writer->insertText(templateMarkers::regionBegin(child->name), true);
        writeWriterTable(writer, QStringLiteral("tableData%1").arg(position), markers);
        writer->insertText(templateMarkers::regionEnd(child->name), true);
    }
}

void templateStructure::writeWriterListStructure(UnoWriter *writer)
{
    const omFormLink *link = linkForm();
    if (!link || !writer)
        return;
    // Titles and markers are both built from this list, which keeps the two tables aligned column
    // by column.
    const QList<omField *> columns = templateColumns::linkColumns(object, link);
    QStringList markers;
    for (const omField *column : columns)
        markers << templateMarkers::columnMarker(host, column);
    writeWriterTable(writer, QStringLiteral("tableHeader"), titlesOf(columns));
    writer->insertText(QStringLiteral("\n"), true);
    writer->insertText(templateMarkers::regionBegin(link->name), true);
    writeWriterTable(writer, QStringLiteral("tableData"), markers);
    writer->insertText(templateMarkers::regionEnd(link->name), true);
    // Writer's list has no totals.
    templateSections::filterLines([writer](const QString &line) { writer->insertText(line, true); }, host,
                                  templateColumns::linkFilters(object, link), false);
}
