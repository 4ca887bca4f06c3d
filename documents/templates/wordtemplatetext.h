#pragma once

#include "documents/officeobject.h"

#include <QString>
#include <QStringList>

// Writing a new Word template from its start to its end: every text goes
// after the document's whole range, which is then collapsed to its end, the
// place where the next table goes; tables have one row and are filled cell
// by cell.
class wordTemplateText
{
public:
    explicit wordTemplateText(const officeObject &document);

    // "Range()" of the whole document, taken anew.
    officeObject wholeRange() const;
    // The document's table collection, taken once; null when Word gives none.
    officeObject tables();
    // Inserts the text after the whole range and collapses it to the end.
    void insertAtEnd(const QString &text) { insertAtEnd(QStringList{text}); }
    // The texts one after the other, then one collapse.
    void insertAtEnd(const QStringList &texts);
    // A table of one row at the range; null when Word refuses it (no
    // columns) or there is no table collection.
    officeObject addTable(const officeObject &range, int columns);
    // The same at the end left by the last insertion.
    officeObject addTableAtEnd(int columns) { return addTable(end, columns); }
    // Inserts the text into the cell (row and column from 1); a cell Word
    // does not give is skipped.
    static void writeCell(const officeObject &table, int row, int column, const QString &text);

private:
    officeObject document;
    officeObject tableCollection;
    bool tablesTaken = false;
    officeObject end;
};
