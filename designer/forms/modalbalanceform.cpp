// The balance form designer: properties, headers, the extra columns and the
// filter fields, both lists worked by the form field list editor.
#include "designer/forms/modalbalanceform.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formfieldlist.h"
#include "designer/forms/propformbal.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "ui_modalbalanceform.h"

#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

MainHost *host()
{
    return MainHost::instance();
}

const QString balanceIcon = QStringLiteral(":/ctrl/img/ctrl/form_balance.png");

} // namespace

modalBalanceForm::modalBalanceForm(sdiObjects *pane, const QStringList &usedNames, bool edit)
    : modalFormFrame(pane, host(), usedNames, edit, false), ui(new Ui::modalBalanceForm)
{
    ui->setupUi(this);
    // widgetsOf() is handed the pointers that setupUi() fills, so the frame cannot be built
    // earlier.
    buildFrame(widgetsOf(ui), 3);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    setWindowIcon(QIcon(balanceIcon));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_Filters})
        modalFrame::styleTabs(tabs);
    ui->tabWidget_FormProp->setTabIcon(0, QIcon(balanceIcon));
    ui->tabWidget_Toolbox->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/list.png")));
    ui->tabWidget_Filters->setTabIcon(0, QIcon(QStringLiteral(":/tool/img/tool/filter.png")));
    ui->radio_DateSortAsc->setIcon(QIcon(QStringLiteral(":/tool/img/tool/sort_asc.png")));
    ui->radio_DateSortDesc->setIcon(QIcon(QStringLiteral(":/tool/img/tool/sort_desc.png")));

    fillObjectBox();
    fillToolbox();
    setupSizes();
    // Has to come before the property panel is created: the label and button searches are
    // recursive and would find the panel's widgets too.
    translateTexts();

    // The panel is given the address of `formEdit`. setForm() assigns into that same object
    // instead of replacing it, so the address stays good for the life of the dialog.
    prop = new propFormBal(this, pane, &formEdit);
    prop->showEmptyPage();
    ui->layoutProp->addWidget(prop);
    // The filter list's options take `prop`, so the panel exists by now; connectOwn() in turn uses
    // the lists made here, which is why connecting comes last.
    makeLists();
    connectFrame();
}

modalBalanceForm::~modalBalanceForm()
{
    // Frees only the structure of pointers; the widgets it names are children of the dialog and go
    // with it.
    delete ui;
}

void modalBalanceForm::fillToolbox()
{
    for (int type : {Enums::FT_String, Enums::FT_Number, Enums::FT_Date, Enums::FT_Radio, Enums::FT_Object}) {
        auto *item = new QListWidgetItem(QIcon(Str::fieldTypeIcon(type)), Enums::fieldTypeName(type));
        // The type number travels with the item, so it can be read back without going through the
        // displayed, possibly translated name.
        item->setData(Qt::UserRole, type);
        ui->listToolbox->addItem(item);
    }
}

void modalBalanceForm::setupSizes()
{
    // No layout pass has sized the field yet, so it is given its hint size before its height is
    // read; that height becomes the side of the two square sort buttons.
    ui->editDate->resize(ui->editDate->sizeHint());
    const int side = ui->editDate->height();
    for (QPushButton *sort : {ui->radio_DateSortAsc, ui->radio_DateSortDesc})
        sort->setFixedSize(side, side);
    const QFontMetrics metrics = host() ? host()->programFontMetrics() : fontMetrics();
    // Measured on the designed title, before it is translated.
    modalFrame::keepFirstTabWhole(ui->tabWidget_Toolbox, metrics);
    // The icon side is 1.1 text heights cut to whole pixels: a height of 16 gives 17.6 and so 17.
    const int icon = int(metrics.height() * 1.1);
    for (QLabel *label : {ui->labelIconOperation, ui->labelIconDate, ui->labelIconIncome, ui->labelIconExpense,
                          ui->labelIconBalance})
        label->setFixedSize(icon, icon);
}

void modalBalanceForm::translateTexts()
{
    setWindowTitle(trText(windowTitle()));
    // Only the form's own widgets: the property panel translates itself.
    for (QLabel *label : findChildren<QLabel *>())
        if (!label->text().isEmpty())
            label->setText(trText(label->text()));
    // One search for the common base class covers push, tool and radio buttons; those showing just
    // an icon have no text and are passed over.
    for (QAbstractButton *button : findChildren<QAbstractButton *>())
        if (!button->text().isEmpty())
            button->setText(trText(button->text()));
    // These are the designed default captions, which a new form starts with. For a stored form
    // loadHeaders() later puts the saved captions over them, untranslated.
    for (QLineEdit *header : {ui->editOperation, ui->editDate, ui->editIncome, ui->editExpense, ui->editBalance})
        header->setText(trText(header->text()));
    for (QTabWidget *tabs : {ui->tabWidget_FormProp, ui->tabWidget_Toolbox, ui->tabWidget_Filters})
        for (int i = 0; i < tabs->count(); ++i)
            tabs->setTabText(i, trText(tabs->tabText(i)));
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
}

void modalBalanceForm::makeLists()
{
    // Extra columns: a tool item is a field type, added any number of times.
    formFieldList::Options extraOptions;
    extraOptions.keepLastOfObjectZero = false;
    extraOptions.styleItems = false;
    extraOptions.markUsed = false;
    extraOptions.editableItems = true;
    const formFieldList::Entries extras = madeEntries<omFormBalExtraField::Ptr>(
        formEdit.extraFields,
        [this](int type, const QString &header) {
            // The column takes the counter's present value and the counter moves on: at 4, the new
            // column gets id 4 and the next one 5. The counter belongs to `formEdit`, so it has to
            // be copied together with the columns or ids could repeat.
            return omFormBalExtraField::Ptr(new omFormBalExtraField(type, formEdit.nextExtraFieldId++, header));
        },
        [](const omFormBalExtraField::Ptr &field) { return field->header; });
    extraList = new formFieldList(ui->listToolbox, ui->listExtraFields, extras, extraOptions, this);

    // Filter fields: no drops, no Delete key.
    formFieldList::Options filterOptions;
    filterOptions.keepLastOfObjectZero = false;
    filterOptions.styleItems = false;
    filterOptions.markUsed = false;
    filterOptions.drops = false;
    filterOptions.deleteKey = false;
    filterOptions.panel = prop;
    // A filter entry carries the id of the object's field it stands for, while an extra column has
    // an id from the form's own counter. The same number can occur in both lists, so each id must
    // be looked up in its own list.
    const formFieldList::Entries filters = fieldEntries<omFormBalField::Ptr>(
        formEdit.filterFields,
        [](omField *field) { return omFormBalField::Ptr(omFormBalField::create(field->type, field->id)); });
    filterList = new formFieldList(ui->listFieldsInList, ui->listFilterFields, filters, filterOptions, this);
}

void modalBalanceForm::connectOwn()
{
    // QListWidget sends itemChanged for changes made by code as well as by typing, so the slot has
    // to cope with items that match no column.
    connect(ui->listExtraFields, &QListWidget::itemChanged, this, &modalBalanceForm::listItemChanged);
    connect(filterList, &formFieldList::EntrySelected, this, &modalBalanceForm::showFilterField);
}

void modalBalanceForm::setForm(omForm *form, const QString &lastFieldName)
{
    // The cast gives null for a null form and for a form of another class; the dialog then stays
    // as it was.
    auto *balance = dynamic_cast<omFormBal *>(form);
    if (!balance)
        return;
    // A copy with its own entries: a header renamed here or a filter changed
    // in the panel reaches the stored form only through Save.
    formEdit = omFormBal::copy(*balance);
    loadNames(*balance, true);
    (formEdit.hideRecordCount ? ui->radio_RecordCountHide : ui->radio_RecordCountShow)->setChecked(true);
    // Without the stored object neither the headers nor the two lists are loaded; the record-count
    // choice has been set by then.
    if (!selectStoredObject())
        return;
    loadHeaders();
    // The remembered name goes to the filter list alone, the same list whose selected text
    // handOut() sends out; the extra columns load without one.
    extraList->load(QString());
    filterList->load(lastFieldName);
}

// Counterpart of writeOwn(): a caption or switch added to one has to be added to the other, or it
// is shown without being saved or saved without being shown.
void modalBalanceForm::loadHeaders()
{
    ui->editOperation->setText(formEdit.operationCaption);
    (formEdit.operationVisible ? ui->radio_OperationVisibleYes : ui->radio_OperationVisibleNo)->setChecked(true);
    ui->editDate->setText(formEdit.dateCaption);
    (formEdit.dateAscending ? ui->radio_DateSortAsc : ui->radio_DateSortDesc)->setChecked(true);
    ui->editIncome->setText(formEdit.incomeCaption);
    ui->editExpense->setText(formEdit.expenseCaption);
    ui->editBalance->setText(formEdit.balanceCaption);
    (formEdit.balanceVisible ? ui->radio_BalanceVisibleYes : ui->radio_BalanceVisibleNo)->setChecked(true);
}

void modalBalanceForm::beforeSave()
{
    // Return in a header being typed clicks Save before the editor commits.
    extraList->commitOpenEditor();
}

// Each switch is read from one button of its pair, which is right only as long as the two buttons
// exclude each other. Captions lose outer blanks, so " Income " is stored as "Income", and one of
// blanks alone is stored empty.
void modalBalanceForm::writeOwn()
{
    formEdit.hideRecordCount = ui->radio_RecordCountHide->isChecked();
    formEdit.operationCaption = ui->editOperation->text().trimmed();
    formEdit.dateCaption = ui->editDate->text().trimmed();
    formEdit.incomeCaption = ui->editIncome->text().trimmed();
    formEdit.expenseCaption = ui->editExpense->text().trimmed();
    formEdit.balanceCaption = ui->editBalance->text().trimmed();
    formEdit.operationVisible = ui->radio_OperationVisibleYes->isChecked();
    formEdit.dateAscending = ui->radio_DateSortAsc->isChecked();
    formEdit.balanceVisible = ui->radio_BalanceVisibleYes->isChecked();
}

// --- the extra-field and filter-field lists

void modalBalanceForm::selectedToolFieldChanged() { extraList->selectedToolFieldChanged(); }
void modalBalanceForm::appendExtraField() { extraList->appendField(); }
void modalBalanceForm::insertExtraField(int row) { extraList->insertField(row); }
void modalBalanceForm::moveExtraField(int newRow) { extraList->moveField(newRow); }
void modalBalanceForm::moveExtraFieldToEnd() { extraList->moveFieldToEnd(); }
void modalBalanceForm::deleteExtraField() { extraList->deleteField(); }
void modalBalanceForm::extraFieldContextMenu(QPoint pos) { extraList->fieldContextMenu(pos); }
void modalBalanceForm::appendFieldToFilter() { filterList->appendField(); }
void modalBalanceForm::insertFieldToFilter(int row) { filterList->insertField(row); }
void modalBalanceForm::deleteFieldToFilter() { filterList->deleteField(); }
void modalBalanceForm::selectedFilterFieldChanged() { filterList->selectedFieldChanged(); }
void modalBalanceForm::filterFieldContextMenu(QPoint pos) { filterList->fieldContextMenu(pos); }

// Carries the text of an edited item into the column whose id the item holds; a null item or an
// unknown id changes nothing. beforeSave() depends on this path: committing the open editor
// changes the item, and so the typed header is in `formEdit` before the form is handed out.
void modalBalanceForm::listItemChanged(QListWidgetItem *item)
{
    if (const omFormBalExtraField::Ptr field = item ? formEdit.extraFieldById(item->data(Qt::UserRole).toInt())
                                                    : omFormBalExtraField::Ptr())
        field->header = item->text();
}

void modalBalanceForm::showFilterField(int fieldId)
{
    // -1 leaves the panel showing what it had, unlike an id without an entry, which switches it to
    // the empty page.
    if (fieldId == -1)
        return;
    // The panel gets a bare pointer and the local shared pointer ends with this call, so the entry
    // lives on through the form copy. Whoever removes the entry must also take the panel off it.
    if (const omFormBalField::Ptr entry = formEdit.filterFieldById(fieldId))
        prop->setField(entry.data());
    else
        prop->showEmptyPage();
}

void modalBalanceForm::handOut()
{
    // The pointer leads to a member of the dialog, so a receiver that keeps the form has to copy
    // it while the dialog exists.
    emit SaveForm(&formEdit, filterList->selectedText());
}
