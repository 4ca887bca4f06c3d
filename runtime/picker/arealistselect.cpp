/*
 * Binds the single-choice form to the shared picker list and reads the choice from the table's
 * selection on each call, so no copy of it can go stale.
 */
#include "runtime/picker/arealistselect.h"

#include "widgets/hintwidget.h"

#include <QTableWidgetItem>

areaListSelect::areaListSelect(MainHost *host, omObject *obj, bool editable, QWidget *parent)
    : pickerList(host, obj, editable, false, parent)
{
    ui.setupUi(this);
    // Kept for the hint columns, whose buttons the picker leaves unconnected.
    hints = new hintWidget(QString(), this);
    hints->hide();
    // The form only carries pointers to the widgets, so setupUi must have created them before
    // setUp gets it.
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
}

areaListSelect::~areaListSelect() = default;

int areaListSelect::selectedRecId() const
{
    const QList<QTableWidgetItem *> selected = ui.tbl_List->selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->data(Qt::UserRole).toInt();
}

QString areaListSelect::selectedRecordText() const
{
    for (const QTableWidgetItem *item : ui.tbl_List->selectedItems()) {
        // A selected row may list its items in another column order, so the first column is looked
        // for and not assumed to come first.
        if (item->column() != 0)
            continue;
        return item->text().isEmpty() ? item->data(Qt::ToolTipRole).toString() : item->text();
    }
    return QString();
}
