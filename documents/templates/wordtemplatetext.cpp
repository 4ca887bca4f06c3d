/*
 * Appends texts and one-row tables to a Word document through its automation objects. insertAtEnd
 * leaves `end` collapsed behind the content, and addTableAtEnd puts its table there, so an
 * insertion must come before each such table.
 */
#include "documents/templates/wordtemplatetext.h"

namespace {
const int collapseEnd = 0;
}

wordTemplateText::wordTemplateText(const officeObject &doc) : document(doc) {}

officeObject wordTemplateText::wholeRange() const
{
    return document.querySubObject(QStringLiteral("Range()"));
}

officeObject wordTemplateText::tables()
{
    // The flag, not a null test, marks the collection as taken, so a failed request is not
    // repeated for each table.
    if (!tablesTaken) {
        tableCollection = document.querySubObject(QStringLiteral("Tables()"));
        tablesTaken = true;
    }
    return tableCollection;
}

void wordTemplateText::insertAtEnd(const QStringList &texts)
{
    // Taken anew to cover tables added since the last insertion. InsertAfter extends the range,
    // which keeps several texts in order; the collapse matters because Word replaces a range that
    // is not collapsed when a table is added there.
    end = wholeRange();
    for (const QString &text : texts)
        end.dynamicCall(QStringLiteral("InsertAfter(QString)"), {text});
    end.dynamicCall(QStringLiteral("Collapse(QVariant)"), {collapseEnd});
}

officeObject wordTemplateText::addTable(const officeObject &range, int columns)
{
    const officeObject collection = tables();
    if (collection.isNull())
        return officeObject();
    return collection.querySubObject(QStringLiteral("Add(QVariant,QVariant,QVariant)"),
                                     {range.asVariant(), 1, columns});
}

void wordTemplateText::writeCell(const officeObject &table, int row, int column, const QString &text)
{
    const officeObject cell = table.querySubObject(QStringLiteral("Cell(QVariant,QVariant)"), {row, column});
    const officeObject range = cell.querySubObject(QStringLiteral("Range()"));
    range.dynamicCall(QStringLiteral("InsertAfter(QString)"), {text});
}
