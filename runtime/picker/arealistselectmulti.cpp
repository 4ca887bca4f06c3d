/*
 * Binds the multiple-choice form to the shared picker list and adds the check handling on both
 * sides: the header box writes the state of the rows, a click on a row's box also moves the
 * selection, and checkedRecIds reads the result back from the table when the choice is taken.
 */
#include "runtime/picker/arealistselectmulti.h"

#include "core/mainhost.h"
#include "widgets/checkboxheader.h"

#include <QTableWidgetItem>

areaListSelectMulti::areaListSelectMulti(MainHost *host, omObject *obj, bool editable, QWidget *parent)
    : pickerList(host, obj, editable, true, parent)
{
    ui.setupUi(this);
    const int height = host ? host->programFontMetrics().height() : fontMetrics().height();
    auto *header = new CheckBoxHeader(Qt::Horizontal, height, ui.tbl_List);
    header->setHighlightSections(false);
    // The check box header is in place before setUp receives the table, so the set-up works on the
    // final header.
    ui.tbl_List->setHorizontalHeader(header);
    connect(header, &CheckBoxHeader::checkBoxClicked, this, &areaListSelectMulti::toggleHeaderCheckbox);
    Form widgets;
    widgets.tabs = ui.tab_List;
    widgets.modalTop = ui.modalTop;
    widgets.create = ui.btn_Create;
    widgets.edit = ui.btn_Edit;
    widgets.copy = ui.btn_Copy;
    widgets.table = ui.tbl_List;
    widgets.prev = ui.btn_Prev;
    widgets.next = ui.btn_Next;
    widgets.count = ui.labelRecCount;
    setUp(widgets);
    connect(ui.tbl_List, &QTableWidget::cellClicked, this, &areaListSelectMulti::tableCellClicked);
}

areaListSelectMulti::~areaListSelectMulti() = default;

QHash<int, QString> areaListSelectMulti::checkedRecIds() const
{
    QHash<int, QString> checked;
    auto add = [&](int row) {
        // Column 0 holds the check box, so the id and the text come from column 1. A row without
        // that item adds nothing.
        if (const QTableWidgetItem *item = ui.tbl_List->item(row, 1))
            checked.insert(item->data(Qt::UserRole).toInt(), item->text());
    };
    for (int row = 0; row < ui.tbl_List->rowCount(); ++row) {
        const QTableWidgetItem *check = ui.tbl_List->item(row, 0);
        if (check && check->checkState() == Qt::Checked)
            add(row);
    }
    // The current row can outlast the selection, so both are tested: a row that is merely current
    // is not taken as a choice.
    if (checked.isEmpty() && !ui.tbl_List->selectedItems().isEmpty() && ui.tbl_List->currentRow() >= 0)
        add(ui.tbl_List->currentRow());
    return checked;
}

void areaListSelectMulti::tableCellClicked(int row, int col)
{
    if (col != 0)
        return;
    QTableWidgetItem *check = ui.tbl_List->item(row, 0);
    // The click has toggled the box already; unchecking keeps the selection.
    if (check && check->checkState() == Qt::Checked)
        ui.tbl_List->setCurrentItem(check);
}

void areaListSelectMulti::toggleHeaderCheckbox(bool checked)
{
    // Rows whose first cell has no item are skipped.
    for (int row = 0; row < ui.tbl_List->rowCount(); ++row)
        if (QTableWidgetItem *check = ui.tbl_List->item(row, 0))
            check->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}
