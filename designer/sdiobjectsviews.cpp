// The read-only property grids of the structure pane: the summary of a field
// and the values of an initial record.
#include "designer/sdiobjects.h"

#include "designer/propertyrows.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "ui_sdiobjects.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpacerItem>
#include <QTableWidget>
#include <QToolButton>

// Adds one grid row per entry, the caption in column 0 and the value, if the kind has one, in
// column 1. It returns the row after the last entry: three entries from row 2 fill rows 2 to 4 and
// give 5. If a spacer is asked for, it sits in that returned row.
int sdiObjects::showPropertyRows(QGridLayout *grid, const PropertyRows &rows, int firstRow)
{
    int row = firstRow;
    for (const PropertyRow &entry : rows.rows) {
        QLabel *label = propertyLabel(entry.caption, entry.indent);
        switch (entry.kind) {
        case PropertyRow::Header:
            grid->addWidget(label, row, 0, 1, 2);
            break;
        case PropertyRow::LabelOnly:
            grid->addWidget(label, row, 0);
            break;
        case PropertyRow::Box:
            grid->addWidget(label, row, 0);
            grid->addWidget(formulaValue(entry.text), row, 1);
            break;
        case PropertyRow::Goto:
            grid->addWidget(label, row, 0);
            grid->addLayout(makeGotoRow(entry.text, entry.gotoId), row, 1);
            break;
        case PropertyRow::Colour:
        // The braces are required: without them the jump to the Value case would cross the
        // initialisation of these variables and not compile.
        case PropertyRow::ColourBlack: {
            grid->addWidget(label, row, 0);
            QLineEdit *line = propertyValue(entry.text, QStringLiteral("string"));
            const QString style = propertyRows::colourStyle(entry.text, entry.kind == PropertyRow::ColourBlack);
            if (!style.isEmpty())
                line->setStyleSheet(style);
            grid->addWidget(line, row, 1);
            break;
        }
        case PropertyRow::Value:
            grid->addWidget(label, row, 0);
            grid->addWidget(propertyValue(entry.text, QStringLiteral("string")), row, 1);
            break;
        }
        ++row;
    }
    // The expanding spacer takes the leftover height, so the rows stay together at the top instead
    // of spreading over the grid.
    if (rows.spacer)
        grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1, 2);
    return row;
}

// An empty selection clears the grid and leaves selectedFieldName as it was. A text that matches
// no field of the object clears selectedFieldName and leaves the grid.
void sdiObjects::selectedFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty()) {
        clearGrid(ui->gridLayoutField);
        return;
    }
    const omObject *object = selectedId == -1 ? nullptr : objById(selectedId);
    if (!object)
        return;
    // The list items are matched by their text, so it has to be the field's full name for the
    // field to be found.
    const omField *field = propertyRows::fieldByFullName(object, selected.first()->text());
    if (!field) {
        selectedFieldName.clear();
        return;
    }
    selectedFieldName = field->fullName();
    clearGrid(ui->gridLayoutField);
    // The summary gets a look-up function, so it can resolve ids of other objects without knowing
    // the pane.
    showPropertyRows(ui->gridLayoutField,
                     propertyRows::fieldSummary(object, field, [this](int id) { return objById(id); }));
}

// The buttons depend on the selection alone, so they are set before the checks that may end the
// method early.
void sdiObjects::selectedObjInitialRecordChanged()
{
    QTableWidget *table = ui->tbl_ObjInitialRecords;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    for (QToolButton *button : {btnIREdit, btnIRUp, btnIRDown})
        button->setEnabled(!selected.isEmpty());
    // Cleared before the checks, so losing the selection or the object leaves an empty grid and
    // not the previous record.
    clearGrid(ui->gridLayoutInitialRecord);
    const omObject *object = objById(selectedId);
    if (selected.isEmpty() || !object)
        return;
    // The table row serves as the index into initialRecords, so the table has to list the records
    // in model order. The range check covers a table with more rows than the object has records.
    const int row = selected.first()->row();
    if (row < 0 || row >= object->initialRecords.size())
        return;
    PropertyRows rows;
    const omObject::Record &record = object->initialRecords.at(row);
    // A record maps field ids to values; a value whose id matches no field of the object gets no
    // row.
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        if (const omField *field = object->field(it.key())) {
            PropertyRow entry;
            entry.caption = field->name;
            entry.text = it.value();
            rows.rows << entry;
        }
    showPropertyRows(ui->gridLayoutInitialRecord, rows);
}
