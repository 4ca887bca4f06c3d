// The read-only property grids of the structure pane: the summary of a field
// and the values of an initial record.
#include "designer/structure/sdiobjects.h"

#include "core/str.h"
#include "core/trtext.h"
#include "designer/structure/propertyrows.h"
#include "designer/structure/structurelookups.h"
#include "formula/usefulfunctions.h"
#include "model/balanceentries/omformbalextrafield.h"
#include "model/balanceentries/omformbalfield.h"
#include "model/balanceentries/omformbalobj.h"
#include "model/emailentries/omformemailfield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformchild.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/linkentries/omformlinkfield.h"
#include "model/resultentries/omformresfield.h"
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

// Lays the rows out from firstRow downwards, one grid row for each entry, with the label in column
// 0 and the value in column 1. The return value is the index after the last entry: three entries
// from row 0 fill rows 0 to 2 and give 3. The grid isn't cleared here, so a caller that replaces
// an earlier view has to call clearGrid first.
int sdiObjects::showPropertyRows(QGridLayout *grid, const PropertyRows &rows, int firstRow)
{
    int row = firstRow;
    for (const PropertyRow &entry : rows.rows) {
        QLabel *label = propertyLabel(entry.caption, entry.indent);
        switch (entry.kind) {
        // A header has no value beside it, so its label spans both columns.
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
        // A Goto value is a whole layout rather than one widget, hence addLayout; gotoId goes to
        // makeGotoRow along with the text.
        case PropertyRow::Goto:
            grid->addWidget(label, row, 0);
            grid->addLayout(makeGotoRow(entry.text, entry.gotoId), row, 1);
            break;
        case PropertyRow::Colour:
        // Both colour kinds share this branch and differ just in the flag given to colourStyle. An
        // empty style leaves the line edit with its normal look.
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
    // The expanding spacer takes up the spare height, so the rows stay together at the top. It
    // sits in the row whose index is returned and isn't counted as a row itself.
    if (rows.spacer)
        grid->addItem(new QSpacerItem(20, 0, QSizePolicy::Minimum, QSizePolicy::Expanding), row, 0, 1, 2);
    return row;
}

// Shows the summary of the field picked in the object's field list. The item carries no id here:
// the field is found by the item's text, so the list must show names that fieldByFullName can
// match.
void sdiObjects::selectedFieldChanged()
{
    const QList<QListWidgetItem *> selected = ui->listFields->selectedItems();
    if (selected.isEmpty()) {
        clearGrid(ui->gridLayoutField);
        return;
    }
    // A selectedId of -1 stands for no selected object. Without an object the method returns
    // before it touches the grid or selectedFieldName.
    const omObject *object = selectedId == -1 ? nullptr : objById(selectedId);
    if (!object)
        return;
    const omField *field = propertyRows::fieldByFullName(object, selected.first()->text());
    if (!field) {
        selectedFieldName.clear();
        return;
    }
    // The name is taken from the field found, and the grid is emptied only now that there is
    // something new to show.
    selectedFieldName = field->fullName();
    clearGrid(ui->gridLayoutField);
    showPropertyRows(ui->gridLayoutField,
                     propertyRows::fieldSummary(object, field, [this](int id) { return objById(id); }));
}

// Keeps the edit and move buttons and the value grid in step with the selected initial record. The
// table row doubles as the index into object->initialRecords, so the table must list the records
// in that order.
void sdiObjects::selectedObjInitialRecordChanged()
{
    QTableWidget *table = ui->tbl_ObjInitialRecords;
    const QList<QTableWidgetItem *> selected = table->selectedItems();
    for (QToolButton *button : {btnIREdit, btnIRUp, btnIRDown})
        button->setEnabled(!selected.isEmpty());
    // Clearing comes before the checks, so each early return leaves an empty grid and not the
    // values of the record selected before.
    clearGrid(ui->gridLayoutInitialRecord);
    const omObject *object = objById(selectedId);
    if (selected.isEmpty() || !object)
        return;
    const int row = selected.first()->row();
    // The table and the model are separate lists; this check keeps at() within range if the table
    // has more rows than there are records.
    if (row < 0 || row >= object->initialRecords.size())
        return;
    PropertyRows rows;
    const omObject::Record &record = object->initialRecords.at(row);
    // A record maps field ids to texts. An id for which the object has no field is skipped, so the
    // grid can have fewer rows than the record has values.
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        if (const omField *field = object->field(it.key())) {
            PropertyRow entry;
            entry.caption = field->name;
            entry.text = it.value();
            rows.rows << entry;
        }
    showPropertyRows(ui->gridLayoutInitialRecord, rows);
}

namespace {
// Gives null when nothing is selected, which callers test before they read the item's data.
QListWidgetItem *firstSelectedItem(QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Finds a form's own entry for a field id. Null entries are passed over and the first match wins
// if an id occurs twice. The raw pointer stays owned by the shared pointers in the list, so use it
// only while the form keeps that entry; null means the form has no entry for the field.
template <class Entry>
Entry *entryFor(const QList<QSharedPointer<Entry>> &entries, int fieldId)
{
    for (const QSharedPointer<Entry> &entry : entries)
        if (entry && entry->id == fieldId)
            return entry.data();
    return nullptr;
}
} // namespace

// Bundles the pane's look-ups as callbacks for the view builders in propertyRows. The lambdas
// capture this, so the bundle must not outlive the pane.
propertyRows::Lookups sdiObjects::viewLookups() const
{
    propertyRows::Lookups look;
    look.objById = [this](int id) { return objById(id); };
    look.formById = [this](int id) { return formById(id); };
    look.fieldByPath = [this](omObject *object, omField *field) {
        // A structureLookups holds nothing but a reference to the model, so making one for each
        // call costs little.
        return structureLookups(model).fieldByPath(object, field);
    };
    return look;
}

// Common path of the form entry lists: selected item, form, field id, object, field, then the rows
// made by view. Form and formType must name the same kind of form, because the cast at the end
// relies on the type check made here.
template <class Form, class View>
void sdiObjects::showEntryView(QListWidget *list, QGridLayout *grid, int formType, View view)
{
    QListWidgetItem *item = firstSelectedItem(list);
    omForm *form = item && selectedId != -1 ? formById(selectedId) : nullptr;
    if (!form || form->type != formType)
        return;
    // The items of these lists keep the field id in UserRole. The id is looked up in the form's
    // object, while the view callback uses the same id to find the form's entry.
    const int fieldId = item->data(Qt::UserRole).toInt();
    omObject *object = objById(form->objId);
    omField *field = object ? object->field(fieldId) : nullptr;
    if (!field) {
        selectedFieldName.clear();
        return;
    }
    selectedFieldName = field->fullName();
    clearGrid(grid);
    showPropertyRows(grid, view(static_cast<Form *>(form), object, field, fieldId));
}

// The callback holds look by reference. That works because showEntryView calls it before returning
// and doesn't keep it.
void sdiObjects::selectedFormLinkFieldChanged()
{
    const propertyRows::Lookups look = viewLookups();
    showEntryView<omFormLink>(ui->listFormLink_FieldsList, ui->gridFormLink_FieldsProp, Enums::Form_Link,
                              [&look](omFormLink *form, omObject *object, omField *field, int id) {
                                  return propertyRows::linkFieldView(entryFor(form->fields, id), object, field, look);
                              });
}

void sdiObjects::selectedFormResultFieldChanged()
{
    const propertyRows::Lookups look = viewLookups();
    showEntryView<omFormRes>(ui->listFormResult_FieldsList, ui->gridFormResult_FieldsProp, Enums::Form_Result,
                             [&look](omFormRes *form, omObject *object, omField *field, int id) {
                                 return propertyRows::resultFieldView(entryFor(form->fields, id), object, field,
                                                                      look);
                             });
}

void sdiObjects::selectedFormEmailNotifyFieldChanged()
{
    const propertyRows::Lookups look = viewLookups();
    showEntryView<omFormEmailNotify>(
        ui->listFormEmailNotify_FieldsList, ui->gridFormEmailNotify_FieldsProp, Enums::Form_EmailNotify,
        [&look](omFormEmailNotify *form, omObject *object, omField *field, int id) {
            return propertyRows::emailFieldView(entryFor(form->fields, id), object, field, look);
        });
}

// Filters come from filterFields, not from a list of shown fields, and balFilterView needs neither
// the object nor the look-ups.
void sdiObjects::selectedFormBalFilterChanged()
{
    showEntryView<omFormBal>(ui->listFormBal_FiltersList, ui->gridFormBal_FilterProp, Enums::Form_Balance,
                             [](omFormBal *form, omObject *, omField *field, int id) {
                                 return propertyRows::balFilterView(entryFor(form->filterFields, id), field);
                             });
}

// Children are matched by the id of the child object, not by a field id, so this doesn't go
// through showEntryView. The grid is cleared first and stays empty when no child is selected or
// found.
void sdiObjects::selectedFormLinkChildChanged()
{
    clearGrid(ui->gridFormLink_ChildProp);
    QListWidgetItem *item = firstSelectedItem(ui->listFormLink_Children);
    omFormLink *form = item && selectedId != -1 ? currentLinkForm() : nullptr;
    if (!form)
        return;
    const int objId = item->data(Qt::UserRole).toInt();
    for (const omFormChild::Ptr &child : qAsConst(form->children))
        if (child && child->childObjId == objId) {
            showPropertyRows(ui->gridFormLink_ChildProp, propertyRows::childView(child.data(), viewLookups()));
            return;
        }
}

// Rebuilds the three lists of a balance form and puts the current rows back afterwards. With a
// null form, or a form whose object isn't found, the lists and the relation table are left empty.
void sdiObjects::fillBalanceLists(omFormBal *form, bool resetTab)
{
    if (resetTab)
        ui->tabWidget_FormBalanceData->setCurrentIndex(0);
    QListWidget *lists[] = {ui->listFormBal_FieldsList, ui->listFormBal_ObjList, ui->listFormBal_FiltersList};
    int rows[3];
    for (int i = 0; i < 3; ++i) {
        // The current row has to be read before clear(), which drops it. A list without a current
        // row gives -1.
        rows[i] = lists[i]->currentRow();
        lists[i]->clear();
    }
    ui->tbl_FormBalObjRel->clearContents();
    ui->tbl_FormBalObjRel->setRowCount(0);
    const omObject *object = form ? objById(form->objId) : nullptr;
    if (!object)
        return;

    QListWidget *fields = ui->listFormBal_FieldsList;
    auto addField = [fields](int type, const QString &text) {
        fields->addItem(new QListWidgetItem(QIcon(Str::fieldTypeIcon(type)), text));
    };
    // The order of these calls is the order of the list: operation, date, income, expense,
    // balance, then the extra fields. The date is there whatever the flags say.
    if (form->operationVisible)
        addField(Enums::FT_String, form->operationCaption);
    addField(Enums::FT_Date, form->dateCaption);
    if (form->balanceVisible) {
        addField(Enums::FT_Number, form->incomeCaption);
        addField(Enums::FT_Number, form->expenseCaption);
        addField(Enums::FT_Number, form->balanceCaption);
    }
    for (const omFormBalExtraField::Ptr &extra : qAsConst(form->extraFields))
        if (extra)
            addField(extra->type, extra->header);
    usefulFunctions::styleListItems(fields);

    for (int i = 0; i < form->balObjs.size(); ++i) {
        const omFormBalObj::Ptr &entry = form->balObjs.at(i);
        const omObject *balance = entry ? objById(entry->objId) : nullptr;
        // An entry whose object is missing still gets an item, with a placeholder text. UserRole
        // holds the index into balObjs here, not an object id.
        auto *item = new QListWidgetItem(balance ? balance->fullName() : trText(QStringLiteral("(unknown)")));
        item->setData(Qt::UserRole, i);
        ui->listFormBal_ObjList->addItem(item);
    }
    usefulFunctions::styleListItems(ui->listFormBal_ObjList);

    // Filters whose field is gone are left out, so a row number needn't match an index in
    // filterFields; the field id in UserRole identifies the filter instead.
    for (const omFormBalField::Ptr &filter : qAsConst(form->filterFields))
        if (const omField *field = filter ? object->field(filter->id) : nullptr) {
            auto *item = new QListWidgetItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName());
            item->setData(Qt::UserRole, field->id);
            ui->listFormBal_FiltersList->addItem(item);
        }

    // item() gives null for -1 and for a row past the end, so a list that shrank from five items
    // to three with row 4 current ends up with nothing restored.
    for (int i = 0; i < 3; ++i)
        if (QListWidgetItem *item = lists[i]->item(rows[i])) {
            lists[i]->setCurrentItem(item);
            item->setSelected(true);
        }
}
