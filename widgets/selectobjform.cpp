/*
 * Builds a checkable list of a host's forms and objects and reports what was chosen through one
 * signal. The constructor names the dialog, sizes it from the host's remembered size, then fills
 * the table once through setupTexts, setupTable and fillRows. Each row keeps its id on the name
 * cell, and save and listRecordDblClicked read it back from there. Both accept the dialog first
 * and then emit SelectMulti.
 */
#include "widgets/selectobjform.h"

#include "ui_selectobjform.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "widgets/checkboxheader.h"

#include <QMap>

namespace {

// These values are the table's column indexes. FillColumn gets no items; it only takes up the
// leftover width.
enum Column { CheckColumn = 0, NameColumn = 1, FillColumn = 2, ColumnCount = 3 };

// What one row shows: the id and the icon, keyed by full name.
struct Entry {
    int id = -1;
    QString icon;
};
using Entries = QMap<QString, Entry>;

const int linkTableObject = 2;
const int listObject = 1;
const int tableView = 2;

QString iconOfForm(omForm *form)
{
    // The cast is tried only for link forms; for other forms link stays null and the table-view
    // test is false.
    const auto *link = form->type == Enums::Form_Link ? dynamic_cast<omFormLink *>(form) : nullptr;
    return Str::formIcon(form->type, link && link->view == tableView);
}

// An object of another type gets an empty path, so its row shows no picture.
QString iconOfObject(omObject *object)
{
    return object->type == listObject ? Str::objectIcon(listObject) : QString();
}

void addRow(QTableWidget *table, int row, const QString &fullName, const Entry &entry)
{
    auto *check = new QTableWidgetItem;
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    check->setCheckState(Qt::Unchecked);
    table->setItem(row, CheckColumn, check);

    auto *name = new QTableWidgetItem(QIcon(entry.icon), fullName);
    name->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    // The id travels with the name cell, so a handler can find it from the row alone.
    name->setData(Qt::UserRole, entry.id);
    table->setItem(row, NameColumn, name);
}

} // namespace

selectObjForm::selectObjForm(MainHost *host, int objIdOrFID, QWidget *parent)
    : sizeSavingDialog(parent), ui(std::make_unique<Ui::selectObjForm>()), objIdOrFID(objIdOrFID)
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    // Set after setupUi and before setupSize, because the name is the key under which the size is
    // looked up here and stored by writeSize. For 12 the key is "selectObjForm_12".
    setObjectName(QStringLiteral("selectObjForm_%1").arg(objIdOrFID));

    // setupSize places the dialog by this host; without one it sets just the minimum size.
    setMainWindow(host);
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 1);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    setupTexts();
    setupTable(host);

    connect(ui->tbl_List, &QTableWidget::itemSelectionChanged, this, &selectObjForm::listSelectionChanged);
    connect(ui->tbl_List, &QTableWidget::itemDoubleClicked, this, &selectObjForm::listRecordDblClicked);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &selectObjForm::save);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete Ui::selectObjForm to delete it.
selectObjForm::~selectObjForm() = default;

void selectObjForm::setupTexts()
{
    setWindowTitle(trText(windowTitle()));
    ui->ctrl_Save->setText(trText(QStringLiteral("Save")));
    ui->ctrl_Cancel->setText(trText(QStringLiteral("Cancel")));
    ui->ctrl_Save->setIcon(QIcon(Str::okIcon()));
    ui->ctrl_Save->setProperty("iconSource", Str::okIcon());
    ui->ctrl_Cancel->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Cancel->setProperty("iconSource", Str::cancelIcon());
    if (usefulFunctions *functions = usefulFunctions::instance())
        functions->styleToolButtons(QList<QToolButton *>{ui->ctrl_Save, ui->ctrl_Cancel}, false);
    ui->tab_List->setTabText(0, Str::objectsAndForms());
}

void selectObjForm::setupTable(MainHost *host)
{
    QTableWidget *table = ui->tbl_List;
    const int lineHeight = host ? host->programFontMetrics().height() : fontMetrics().height();
    auto *header = new CheckBoxHeader(Qt::Horizontal, lineHeight, table);
    header->setHighlightSections(false);
    table->setHorizontalHeader(header);
    connect(header, &CheckBoxHeader::checkBoxClicked, this, &selectObjForm::toggleHeaderCheckbox);

    table->setColumnCount(ColumnCount);
    table->setHorizontalHeaderLabels({QString(), trText(QStringLiteral("Name")), QString()});
    header->setMinimumSectionSize(1);
    // A row height of zero or less leaves Qt's default in place.
    if (uiPrefs::rowHeight > 0)
        table->verticalHeader()->setDefaultSectionSize(uiPrefs::rowHeight);

    table->setUpdatesEnabled(false);
    fillRows(host);
    table->setUpdatesEnabled(true);

    table->resizeColumnsToContents();
    // The columns must exist before their modes can be set. Fixed comes after the resize to
    // contents, so the first two columns keep the widths just measured while the last one
    // stretches.
    for (int column = CheckColumn; column < FillColumn; ++column)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    header->setStretchLastSection(true);
}

void selectObjForm::fillRows(MainHost *host)
{
    if (!host)
        return;
    // QMap hands the names back sorted by QString's case-sensitive order, so "Zone" comes before
    // "area".
    Entries forms;
    Entries objects;
    const QList<int> order = host->objectOrder();
    for (int id : order) {
        if (omObject *object = host->objById(id)) {
            if (object->type != linkTableObject)
                objects.insert(object->fullName(), {id, iconOfObject(object)});
            // An id that names an object is never looked up as a form, and link tables are dropped
            // here too.
            continue;
        }
        if (omForm *form = host->formById(id))
            forms.insert(form->fullName(), {id, iconOfForm(form)});
    }

    QTableWidget *table = ui->tbl_List;
    // The rows must exist before addRow, since setItem does nothing outside the table's range.
    // With 2 forms and 3 objects, forms take rows 0 to 1 and objects rows 2 to 4.
    table->setRowCount(forms.size() + objects.size());
    int row = 0;
    for (const Entries *group : {&forms, &objects}) {
        for (auto it = group->cbegin(); it != group->cend(); ++it)
            addRow(table, row++, it.key(), it.value());
    }
}

void selectObjForm::listSelectionChanged()
{
    ui->ctrl_Save->setEnabled(!ui->tbl_List->selectedItems().isEmpty());
}

void selectObjForm::save()
{
    QTableWidget *table = ui->tbl_List;
    QList<int> orderedIds;
    QHash<int, QString> ofIds;
    for (int row = 0; row < table->rowCount(); ++row) {
        QTableWidgetItem *check = table->item(row, CheckColumn);
        QTableWidgetItem *name = table->item(row, NameColumn);
        if (!check || !name || check->checkState() != Qt::Checked)
            continue;
        const int id = name->data(Qt::UserRole).toInt();
        orderedIds << id;
        ofIds.insert(id, name->text());
    }

    const QList<QTableWidgetItem *> selected = table->selectedItems();
    // Checks win over the selection: with two rows checked and a third selected, the two are sent.
    // The selected row counts only when nothing is checked; with neither, an empty list is sent.
    if (orderedIds.isEmpty() && !selected.isEmpty()) {
        listRecordDblClicked(selected.first());
        return;
    }
    // accept() hides the dialog and emits finished before receivers hear SelectMulti. Deletion on
    // close is deferred to the event loop, so the members can still be read here.
    accept();
    emit SelectMulti(objIdOrFID, orderedIds, ofIds);
}

void selectObjForm::listRecordDblClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    // The item may be the check cell, so the name cell is fetched by row. Checked rows are ignored
    // on this path.
    QTableWidgetItem *name = ui->tbl_List->item(item->row(), NameColumn);
    if (!name)
        return;
    const int id = name->data(Qt::UserRole).toInt();
    accept();
    emit SelectMulti(objIdOrFID, {id}, {{id, name->text()}});
}

void selectObjForm::toggleHeaderCheckbox(bool checked)
{
    QTableWidget *table = ui->tbl_List;
    for (int row = 0; row < table->rowCount(); ++row) {
        if (QTableWidgetItem *check = table->item(row, CheckColumn))
            check->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }
}
