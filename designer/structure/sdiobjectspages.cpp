// The read-only pages of the structure pane: the object page with its field
// list and initial records, and the page of each form kind.
#include "designer/forms/formtabs.h"
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformhtml.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "model/forms/omformsms.h"
#include "model/omobject.h"
#include "ui_sdiobjects.h"

#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace {
// Fills the pages that show an object or a form of the structure. showObjectPage writes the
// object's own values, then its filtered field list and the table of initial records. showFormPage
// switches on the form type, brings up the matching page and calls the fill methods for its lists.
// Forms store ids, so names are looked up in the form's object or in a related one, and an id that
// leads nowhere gives an empty text or a placeholder. List items carry an id in Qt::UserRole,
// which ties a row back to the model.
QString fieldName(const omObject *object, int fieldId)
{
    const omField *field = object ? object->field(fieldId) : nullptr;
    return field ? field->fullName() : QString();
}

QString objectName(const sdiObjects *pane, int objId)
{
    const omObject *object = pane->objById(objId);
    return object ? object->fullName() : QString();
}

// A sort field of -1 means no sorting: the icon is cleared and its width capped at zero so that it
// takes no room.
void showSortIcon(QLabel *icon, const QLabel *beside, int sortField, bool ascending)
{
    if (sortField == -1) {
        icon->clear();
        icon->setMaximumWidth(0);
        return;
    }
    // Lifts the zero cap that an earlier object without sorting may have left on the same label;
    // otherwise the new icon would stay hidden.
    icon->setMaximumWidth(16777215);
    // The icon follows the height of the label next to it: 20 gives 18, while a label of height 0
    // to 2 gives 1, so the scaled height is never zero or negative.
    const int height = qMax(1, beside->height() - 2);
    icon->setPixmap(QPixmap(Str::sortIcon(ascending)).scaledToHeight(height, Qt::SmoothTransformation));
}

QString actionNames(const QList<int> &actions)
{
    QStringList names;
    for (int action : actions)
        names << Enums::recordActionName(action);
    return names.join(QStringLiteral(", "));
}

// Without an object the list of names is empty, but each stored index is still passed to
// formTabs::tabName, which settles the text for it.
QString tabNames(const omObject *object, const QList<int> &tabs)
{
    const QStringList names = object ? object->tabNames() : QStringList();
    QStringList shown;
    for (int tab : tabs)
        shown << formTabs::tabName(names, tab);
    return shown.join(QStringLiteral(", "));
}

// For lines where an empty text would look like a missing setting: a field that cannot be found,
// or has no name, is shown as unknown.
QString unknownOr(const omObject *object, int fieldId)
{
    const QString name = fieldName(object, fieldId);
    return name.isEmpty() ? trText(QStringLiteral("(unknown)")) : name;
}

// The item belongs to nobody until the caller adds it to a list, which then owns it. The field id
// travels in Qt::UserRole because the visible text need not be unique.
QListWidgetItem *fieldItem(const omField *field)
{
    auto *item = new QListWidgetItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName());
    item->setData(Qt::UserRole, field->id);
    return item;
}

// An empty list gets no selection and is only styled. Otherwise row 0 becomes both current and
// selected, which Qt tracks as two separate states.
void selectFirst(QListWidget *list)
{
    if (list->count() > 0) {
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
    }
    usefulFunctions::styleListItems(list);
}
} // namespace

omObject *sdiObjects::currentObject() const
{
    return objById(selectedId);
}

// Null when the selected id is no form or a form of another type. The type check is what makes the
// static_cast valid.
omFormLink *sdiObjects::currentLinkForm() const
{
    omForm *form = formById(selectedId);
    return form && form->type == Enums::Form_Link ? static_cast<omFormLink *>(form) : nullptr;
}

// --- object page

void sdiObjects::showObjectPage(omObject *object, bool resetTabs)
{
    if (!object)
        return;
    ui->stackedWidget->setCurrentWidget(ui->page_ObjectList);
    // Callers that refresh the object already on show pass false, and the user stays on the tab
    // that was open.
    if (resetTabs) {
        ui->tabWidget_ObjFieldsInitials->setCurrentIndex(0);
        ui->stackedWidget_ObjFieldInitial->setCurrentWidget(ui->page_FieldDetail);
    }
    // Clearing has to come before the texts are set. The two sort lines are written only when a
    // sort field exists, so otherwise they keep what clearObjectPage leaves in them.
    clearObjectPage();
    clearGridLayout(ui->gridLayoutField);
    ui->lineName->setText(object->fullName());
    showSortIcon(ui->label_SortAsc1, ui->label_Sort1, object->sortField, object->sortAscending);
    if (object->sortField != -1)
        ui->lineSort1->setText(fieldName(object, object->sortField));
    showSortIcon(ui->label_SortAsc2, ui->label_Sort2, object->sortField2, object->sortAscending2);
    if (object->sortField2 != -1)
        ui->lineSort2->setText(fieldName(object, object->sortField2));
    ui->line_ObjInMenu->setText(Enums::showHideText(object->inMenu));
    ui->lineTabs->setText(object->tabTitles);
    ui->lineGroup->setText(object->menuGroup);
    fillObjectLists(object);
}

// Removes the items that span one column and those that span two from column 0; wider items stay,
// as does a two-column item starting further right. The contained widgets are deleted too, so no
// pointer to them may be used afterwards.
void sdiObjects::clearGridLayout(QGridLayout *grid)
{
    if (!grid)
        return;
    // Items are gathered first and removed in a second pass, because removal shifts the indexes
    // that itemAt and getItemPosition work with.
    QList<QLayoutItem *> collected;
    for (int i = 0; i < grid->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        if (columnSpan == 1 || (columnSpan == 2 && column == 0))
            collected << grid->itemAt(i);
    }
    for (QLayoutItem *item : qAsConst(collected)) {
        // A nested layout is its own layout item, so deleting inner also frees item, and a further
        // delete would free it twice. For a widget, removeWidget already disposes of the item that
        // wrapped it, which leaves only the widget to delete.
        if (QLayout *inner = item->layout()) {
            clearBoxLayout(inner);
            grid->removeItem(item);
            delete inner;
        } else if (QWidget *widget = item->widget()) {
            grid->removeWidget(widget);
            delete widget;
        } else {
            grid->removeItem(item);
            delete item;
        }
    }
}

void sdiObjects::clearBoxLayout(QLayout *layout)
{
    // Index 0 is taken each time because the remaining items move up; takeAt returns null once the
    // layout is empty and ends the loop. Nested layouts are emptied before they are deleted as
    // items.
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QLayout *inner = item->layout())
            clearBoxLayout(inner);
        // For an item that holds a layout or a spacer widget() is null, and deleting null does
        // nothing.
        delete item->widget();
        delete item;
    }
}

void sdiObjects::fillObjectLists(omObject *object)
{
    if (!object)
        return;
    ui->listFields->clear();
    const QString prefixFilter = ui->editFieldFilterPrefix->text();
    const QString nameFilter = ui->editFieldFilterName->text();
    for (const omField *field : qAsConst(object->fields)) {
        // An empty filter lets every field through; when both are filled in, both must match. The
        // text may sit anywhere and case is ignored, so the prefix filter "ab" keeps a field with
        // the prefix "Tab".
        if ((!prefixFilter.isEmpty() && !field->prefix.contains(prefixFilter, Qt::CaseInsensitive))
            || (!nameFilter.isEmpty() && !field->name.contains(nameFilter, Qt::CaseInsensitive)))
            continue;
        QListWidgetItem *item = fieldItem(field);
        // Fields for which isInLink holds stay in the list and can be selected; grey italics only
        // set them apart.
        if (omField::isInLink(field)) {
            item->setForeground(QColor(QStringLiteral("#aaa")));
            QFont font = item->font();
            font.setItalic(true);
            item->setFont(font);
        }
        ui->listFields->addItem(item);
    }
    selectFirst(ui->listFields);
    fillInitialRecords(object, 0);
}

// The table's signals are blocked while it is rebuilt, so its selection handlers do not run on
// half-filled rows. The block ends with the inner scope, and the record view is then refreshed by
// one explicit call, also when the table ends up empty.
void sdiObjects::fillInitialRecords(omObject *object, int row)
{
    QTableWidget *table = ui->tbl_ObjInitialRecords;
    {
        // The record view follows once, after the table is whole.
        const QSignalBlocker blocker(table);
        fillInitialRecordTable(object, row);
    }
    selectedObjInitialRecordChanged();
}

void sdiObjects::fillInitialRecordTable(omObject *object, int row)
{
    QTableWidget *table = ui->tbl_ObjInitialRecords;
    table->clear();
    table->setRowCount(0);
    table->setColumnCount(0);
    // The table has already been emptied at this point, so an object without records leaves no
    // rows of the previous one behind.
    if (!object || object->initialRecords.isEmpty())
        return;

    // Only fields with display equal to 1 get a column. The position in this list is the table
    // column, and the loops below rely on that to get from a column back to its field.
    QList<const omField *> columns;
    for (const omField *field : qAsConst(object->fields))
        if (field->display == 1)
            columns << field;
    // The folder is read once per fill instead of once per cell. Without a main window the list
    // stays empty, and image cells are left without an icon.
    QStringList resources;
    if (mw) {
        const QDir folder(QDir(projectFolder()).filePath(Str::resourceSuffix()));
        resources = folder.entryList(QDir::Files);
    }

    if (uiPrefs::rowHeight > 0)
        table->verticalHeader()->setDefaultSectionSize(uiPrefs::rowHeight);
    // One column more than there are fields: the extra one has an empty title, receives no items
    // and takes up the remaining width as the stretched last section.
    table->setColumnCount(columns.size() + 1);
    table->setRowCount(object->initialRecords.size());
    QStringList titles;
    for (const omField *field : qAsConst(columns))
        titles << field->name;
    table->setHorizontalHeaderLabels(titles + QStringList(QString()));

    QList<int> imageColumns;
    for (int r = 0; r < object->initialRecords.size(); ++r) {
        const omObject::Record &record = object->initialRecords.at(r);
        for (int c = 0; c < columns.size(); ++c) {
            const omField *field = columns.at(c);
            const QString value = record.value(field->id);
            auto *item = new QTableWidgetItem;
            // The type is checked before the cast, so style is read only from radio fields. For
            // other types radio is null and the cell shows the plain value.
            const auto *radio = field->type == Enums::FT_Radio ? static_cast<const omRadioField *>(field) : nullptr;
            if (radio && radio->style == 1) {
                // The stored value names an image file without its extension, case ignored: the
                // value "ok" finds "OK.png". The first match ends the search. If no file fits, the
                // cell stays blank, since its text is not set either.
                for (const QString &file : qAsConst(resources))
                    if (QFileInfo(file).completeBaseName().compare(value, Qt::CaseInsensitive) == 0) {
                        item->setIcon(QIcon(QDir(QDir(projectFolder()).filePath(Str::resourceSuffix())).filePath(file)));
                        break;
                    }
                // Reached for each row, so the check keeps a column from being listed more than
                // once.
                if (!imageColumns.contains(c))
                    imageColumns << c;
            } else {
                item->setText(value);
            }
            table->setItem(r, c, item);
        }
    }
    // A row outside the table falls back to the first one: with 3 records, rows 0 to 2 are kept,
    // while -1 and 3 both become 0.
    const int current = row >= 0 && row < table->rowCount() ? row : 0;
    // The extra column is always there, so only a count above 1 means that column 0 belongs to a
    // field.
    if (table->columnCount() > 1)
        table->setCurrentCell(current, 0);
    table->resizeColumnsToContents();
    // Has to follow resizeColumnsToContents, which would otherwise replace the fixed width of the
    // image columns.
    for (int c : qAsConst(imageColumns)) {
        table->setColumnWidth(c, 32);
        QTableWidgetItem *header = table->horizontalHeaderItem(c);
        const QString name = columns.at(c)->name;
        if (header) {
            // A narrow column has no room for a long title, so "State" becomes "S", while a name
            // of one or two characters is kept whole. The tooltip gives the full name in both
            // cases.
            if (name.size() >= 3)
                header->setText(name.left(1));
            header->setToolTip(name);
        }
    }
    table->horizontalHeader()->setMinimumSectionSize(1);
    table->horizontalHeader()->setStretchLastSection(true);
}

// --- form pages

void sdiObjects::showFormPage(omForm *form)
{
    // Checked before the stacked widget is touched, so a null form or a type outside 1 to 6 leaves
    // the current page as it is.
    if (!form || form->type < 1 || form->type > 6)
        return;
    const omObject *object = objById(form->objId);
    const QString objName = object ? object->fullName() : QString();
    switch (form->type) {
    case Enums::Form_Link: {
        auto *link = static_cast<omFormLink *>(form);
        ui->stackedWidget->setCurrentWidget(ui->page_FormLink);
        ui->tabWidget_FormLink->setCurrentIndex(0);
        const bool table = link->view == 2;
        if (table) {
            // One tab widget serves link forms of both views, so the table tab may still be there
            // from the previous form. It is added only when absent, which avoids adding it twice.
            if (ui->tabWidget_FormLink->indexOf(ui->tabLinkTable) < 0)
                ui->tabWidget_FormLink->addTab(ui->tabLinkTable, QIcon(Str::formIcon(1, true)),
                                               trText(QStringLiteral("Table view")));
        } else if (ui->tabWidget_FormLink->count() > 2) {
            // removeTab takes the page out without deleting it, so ui->tabLinkTable can be added
            // again for the next table form. Index 2 is the third tab, present only when the count
            // is above 2.
            ui->tabWidget_FormLink->removeTab(2);
        }
        ui->line_FormLinkName->setText(form->fullName());
        ui->line_FormLinkGroup->setText(form->group);
        ui->line_FormLinkObj->setText(objName);
        // The model stores whether the count is hidden, while showHideText is given whether a
        // thing is shown, hence the negation. The result and balance pages do the same.
        ui->line_FormLinkRecordsCount->setText(Enums::showHideText(!form->hideRecordCount));
        ui->line_FormLinkInMenu->setText(Enums::showHideText(form->inMenu));
        ui->line_FormLinkControl->setText(actionNames(link->buttons));
        ui->line_FormLinkTabs->setText(tabNames(object, link->tabs));
        ui->line_FormLinkEditTabs->setText(tabNames(object, link->editTabs));
        // Both branches set the title of the first tab, because the previous form may have left
        // the other title on it.
        if (table) {
            ui->tabWidget_FormLink->setTabText(0, trText(QStringLiteral("Form of table")));
            ui->line_FormLinkTableType->setText(Enums::tableFormName(link->tableType));
            ui->line_FormLinkColumn->setText(unknownOr(object, link->columnFieldId));
            ui->line_FormLinkRow->setText(unknownOr(object, link->rowFieldId));
            ui->line_FormLinkValue->setText(unknownOr(object, link->valueFieldId));
            const int height = qMax(1, ui->label_FormLinkColumn->height() - 2);
            ui->label_FormLinkSortColAsc->setPixmap(
                QPixmap(Str::sortIcon(link->columnsAscending)).scaledToHeight(height, Qt::SmoothTransformation));
            ui->label_FormLinkSortRowAsc->setPixmap(
                QPixmap(Str::sortIcon(link->rowsAscending)).scaledToHeight(height, Qt::SmoothTransformation));
            ui->line_FormLinkColEmpty->setText(Enums::showHideText(link->emptyColumnsShown));
            ui->line_FormLinkRowEmpty->setText(Enums::showHideText(link->emptyRowsShown));
            ui->line_FormLinkGrouping->setText(Enums::yesNoText(link->valuesGrouped, false));
        } else {
            ui->tabWidget_FormLink->setTabText(0, trText(QStringLiteral("Form of link")));
        }
        ui->line_FormLinkFolder->setText(link->templateDir);
        fillLinkFormFields(form->objId, link);
        // The -1 asks for the first child to be selected instead of a particular one.
        fillLinkChildren(link, -1);
        break;
    }
    case Enums::Form_Result: {
        auto *result = static_cast<omFormRes *>(form);
        ui->stackedWidget->setCurrentWidget(ui->page_FormResult);
        ui->line_FormResultName->setText(form->fullName());
        ui->line_FormResultGroup->setText(form->group);
        ui->line_FormResultObj->setText(objName);
        ui->line_FormResultRecordsCount->setText(Enums::showHideText(!form->hideRecordCount));
        ui->line_FormResultControl->setText(actionNames(result->buttons));
        ui->line_FormResultEditTabs->setText(tabNames(object, result->editTabs));
        ui->line_FormResultResult->setText(Enums::resultKindName(result->resultType));
        ui->line_FormResultCondition->setText(result->condition);
        fillResultFormFields(form->objId, form);
        fillResultFields(result, QString());
        fillPostCalcs(result, 0);
        break;
    }
    case Enums::Form_Balance:
        ui->stackedWidget->setCurrentWidget(ui->page_FormBalance);
        ui->line_FormBalanceName->setText(form->fullName());
        ui->line_FormBalanceGroup->setText(form->group);
        ui->line_FormBalanceObj->setText(objName);
        ui->line_FormBalanceRecordsCount->setText(Enums::showHideText(!form->hideRecordCount));
        fillBalanceLists(static_cast<omFormBal *>(form), true);
        break;
    case Enums::Form_Html: {
        auto *html = static_cast<omFormHtml *>(form);
        ui->stackedWidget->setCurrentWidget(ui->page_FormHTML);
        ui->line_FormHTMLName->setText(form->fullName());
        ui->line_FormHTMLGroup->setText(form->group);
        ui->label_FormHTMLView_Value->setText(Enums::htmlFormModeName(html->viewMode));
        ui->text_FormHTMLContent->setPlainText(html->source);
        break;
    }
    case Enums::Form_Sms: {
        auto *sms = static_cast<omFormSMS *>(form);
        ui->stackedWidget->setCurrentWidget(ui->page_FormSMS);
        ui->line_FormSMSName->setText(form->fullName());
        ui->line_FormSMSGroup->setText(form->group);
        ui->line_FormSMSObject->setText(objName);
        ui->line_FormSMSTextTemplate->setText(fieldName(object, sms->textTemplateFieldId));
        // The names on this page come from three objects: the template field from the form's own
        // object, phone and gateway from the recipient, and the service fields from the object
        // that links the two. If one of them is not found, its lines become blank.
        const omObject *recipient = objById(sms->recipientObjId);
        ui->line_FormSMSRecipObj->setText(recipient ? recipient->fullName() : QString());
        ui->line_FormSMSRecipPhone->setText(fieldName(recipient, sms->recipientPhoneFieldId));
        ui->line_FormSMSRecipGateway->setText(fieldName(recipient, sms->recipientGatewayFieldId));
        // The pair is asked for with the smaller id first, whichever side the form is on: a form
        // on object 7 with recipient 3 looks for the link between 3 and 7.
        const omObject *link = linkObjBetween(qMin(form->objId, sms->recipientObjId),
                                              qMax(form->objId, sms->recipientObjId));
        ui->line_FormSMSServiceText->setText(fieldName(link, sms->textFieldId));
        ui->line_FormSMSServiceDate->setText(fieldName(link, sms->dateFieldId));
        ui->line_FormSMSServiceTime->setText(fieldName(link, sms->timeFieldId));
        ui->line_FormSMSServiceResult->setText(fieldName(link, sms->resultFieldId));
        break;
    }
    case Enums::Form_EmailNotify: {
        auto *email = static_cast<omFormEmailNotify *>(form);
        ui->stackedWidget->setCurrentWidget(ui->page_FormEmailNotify);
        ui->tabWidget_FormEmailNotify->setCurrentIndex(0);
        ui->line_FormEmailNotifyName->setText(form->fullName());
        ui->line_FormEmailNotifyGroup->setText(form->group);
        ui->line_FormEmailNotifyObj->setText(objName);
        ui->line_FormEmailNotifyMailServer->setText(email->emailServer);
        ui->line_FormEmailNotifyControl->setText(actionNames(email->buttons));
        ui->line_FormEmailNotifyTabs->setText(tabNames(object, email->tabs));
        ui->line_FormEmailNotifyEditTabs->setText(tabNames(object, email->editTabs));
        fillEmailNotifyFields(form->objId, email);
        break;
    }
    default:
        break;
    }
}

void sdiObjects::fillLinkFormFields(int objId, omFormLink *form)
{
    ui->listFormLink_FieldsList->clear();
    const omObject *object = objById(objId);
    if (!object || !form)
        return;
    // Null entries and ids that the object no longer has are skipped, so a row number in the list
    // can differ from the index in form->fields. Use the id in Qt::UserRole to get back to the
    // entry.
    for (const omFormLinkField::Ptr &entry : qAsConst(form->fields))
        if (const omField *field = entry ? object->field(entry->id) : nullptr)
            ui->listFormLink_FieldsList->addItem(fieldItem(field));
    selectFirst(ui->listFormLink_FieldsList);
}

void sdiObjects::fillResultFormFields(int objId, omForm *form)
{
    ui->listFormResult_FieldsList->clear();
    const omObject *object = objById(objId);
    // The parameter is a plain omForm, so the type has to be checked here before the cast below.
    // The list is already empty by then, and a refused form shows no fields.
    if (!object || !form || form->type != Enums::Form_Result)
        return;
    for (const omFormResField::Ptr &entry : qAsConst(static_cast<omFormRes *>(form)->fields))
        if (const omField *field = entry ? object->field(entry->id) : nullptr)
            ui->listFormResult_FieldsList->addItem(fieldItem(field));
    selectFirst(ui->listFormResult_FieldsList);
}

void sdiObjects::fillEmailNotifyFields(int objId, omFormEmailNotify *form)
{
    ui->listFormEmailNotify_FieldsList->clear();
    const omObject *object = objById(objId);
    if (!object || !form)
        return;
    for (const omFormEmailField::Ptr &entry : qAsConst(form->fields))
        if (const omField *field = entry ? object->field(entry->id) : nullptr)
            ui->listFormEmailNotify_FieldsList->addItem(fieldItem(field));
    selectFirst(ui->listFormEmailNotify_FieldsList);

    ui->line_FormEmailNotify_Recipient->setText(fieldName(object, form->recipientFieldId));
    // The line is filled only when the recipient field turns out to be an object link, so it is
    // cleared first; otherwise the address field of the previous form would remain.
    ui->line_FormEmailNotify_Email->clear();
    // The address field belongs to the object that the recipient field points to, not to the
    // form's own object. A dynamic_cast of null gives null, so a missing recipient field and one
    // of another type both end here without a name.
    if (const auto *recipient = dynamic_cast<const omObjLinkField *>(object->field(form->recipientFieldId)))
        ui->line_FormEmailNotify_Email->setText(fieldName(objById(recipient->linkedObjectId), form->emailFieldId));
    ui->line_FormEmailNotify_Subject->setText(fieldName(object, form->subjectFieldId));
    ui->line_FormEmailNotify_Content->setText(fieldName(object, form->bodyFieldId));
    ui->line_FormEmailNotify_Done->setText(fieldName(object, form->doneFieldId));
    ui->line_FormEmailNotify_Condition->setText(fieldName(object, form->conditionFieldId));
    ui->line_FormEmailNotify_Date->setText(fieldName(object, form->dateFieldId));
    ui->line_FormEmailNotify_Time->setText(fieldName(object, form->timeFieldId));
    ui->line_FormEmailNotify_Result->setText(fieldName(object, form->resultFieldId));
    ui->line_FormEmailNotify_DoneValue->setText(form->doneValue);
    ui->line_FormEmailNotify_DoneResultValue->setText(form->doneResultValue);
}

void sdiObjects::fillLinkChildren(omFormLink *form, int selectObjId)
{
    QListWidget *list = ui->listFormLink_Children;
    list->clear();
    if (!form)
        return;
    // A form holds at most 64 children as far as this button is concerned: with 63 it is enabled,
    // with 64 it is not.
    btnChildAdd->setEnabled(form->children.size() < 64);
    for (int i = 0; i < form->children.size(); ++i) {
        const omFormChild::Ptr &child = form->children.at(i);
        if (!child)
            continue;
        auto *item = new QListWidgetItem(child->name);
        // The item stores the id of the child object, the same id that selectObjId is compared
        // with, so a caller can keep its selection across a refill.
        item->setData(Qt::UserRole, child->childObjId);
        list->addItem(item);
        // With -1 the first child is selected, otherwise the one with the given object id. An id
        // that matches no child selects nothing here. If two children share the id, the later one
        // ends up as the current item.
        if ((selectObjId == -1 && i == 0) || child->childObjId == selectObjId) {
            list->setCurrentItem(item);
            item->setSelected(true);
        }
    }
    usefulFunctions::styleListItems(list);
}
