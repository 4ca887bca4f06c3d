// The structure tree and operations list of the structure pane: filling and
// filtering, selection, the context menu, going to a definition and
// reordering by drag and drop; the small helpers of the property pages.
#include "designer/structure/sdiobjects.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formnamecheck.h"
#include "designer/operations/propmacro.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/forms/omform.h"
#include "model/forms/omformlink.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "ui_sdiobjects.h"
#include "widgets/captionroom.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/smartplaintextedit.h"

#include <QDir>
#include <QDropEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMap>
#include <algorithm>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QToolButton>

namespace {
QString macroIcon() { return QStringLiteral(":/tool/img/tool/macro.png"); }

bool matches(const QString &prefix, const QString &name, const QString &prefixFilter, const QString &nameFilter)
{
    return (prefixFilter.isEmpty() || prefix.contains(prefixFilter, Qt::CaseInsensitive))
        && (nameFilter.isEmpty() || name.contains(nameFilter, Qt::CaseInsensitive));
}

bool linkTable(const omForm *form)
{
    return form->type == 1 && static_cast<const omFormLink *>(form)->view == 2;
}

QListWidgetItem *newEntry(const QString &icon, const QString &text, int id)
{
    auto *item = new QListWidgetItem(QIcon(icon), text);
    item->setData(Qt::UserRole, id);
    return item;
}

int entryId(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

void markInactive(QListWidgetItem *item)
{
    item->setForeground(QColor(QStringLiteral("#aaa")));
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
}

// Moves `id` in the display order so that it stands where the list shows it
// after a drop at `row`: before the entry now at that row, or after the last.
void moveInSequence(QList<int> &sequence, const QListWidget *list, int id, int row)
{
    const bool afterLast = row >= list->count();
    const int anchor = entryId(list->item(afterLast ? list->count() - 1 : row));
    if (anchor == id || !sequence.contains(anchor))
        return;
    sequence.removeOne(id);
    const int at = sequence.indexOf(anchor);
    sequence.insert(afterLast ? at + 1 : at, id);
}

QListWidgetItem *firstSelected(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}
} // namespace

QList<omForm *> sdiObjects::linkFormsUsingPair(int a, int b) const
{
    QList<omForm *> result;
    for (omForm *form : forms) {
        if (form->type != 1)
            continue;
        for (const omFormChild::Ptr &child : static_cast<omFormLink *>(form)->children)
            if (child && child->relation == 2 && (child->childObjId == a || child->childObjId == b))
                result.append(form);
    }
    return result;
}

bool sdiObjects::dependsOnToday(const omObject *object)
{
    const QString today = QStringLiteral("~today");
    for (const omField *field : object->fields) {
        if (field->type == Enums::FT_Period) {
            const auto *period = static_cast<const omPeriodField *>(field);
            if (period->date1 == today || period->date2 == today)
                return true;
        } else if (field->type == Enums::FT_Calc
                   && static_cast<const omCalcField *>(field)->formula.contains(today)) {
            return true;
        }
    }
    return false;
}

void sdiObjects::collectTemplateForms(const QString &projectName)
{
    templateIds.clear();
    if (!mw)
        return;
    const QDir project(mw->projectDir(projectName, false));
    const QStringList filters = Enums::allTemplateNameFilters();
    auto holdsTemplates = [&](const QString &name) {
        // A name that is not a plain folder name would lead out of the project.
        if (!isPlainFolderName(name))
            return false;
        const QDir folder(project.filePath(name));
        if (!folder.exists())
            return false;
        if (!folder.entryList(filters, QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty())
            return true;
        for (const QString &sub : folder.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            if (!QDir(folder.filePath(sub)).entryList(filters, QDir::Files).isEmpty())
                return true;
        return false;
    };
    for (const omObject *object : qAsConst(objects))
        if (holdsTemplates(object->fullName()))
            templateIds.append(object->id);
    for (const omForm *form : qAsConst(forms))
        if (holdsTemplates(form->fullName()))
            templateIds.append(form->id);
}

// --- the lists

void sdiObjects::fillStructureTree(int idToSelect, bool clearFilters, bool operationsPage)
{
    ui->tabWidget_Struct->setCurrentIndex(operationsPage ? 1 : 0);
    ui->listObjForm->clear();
    ui->listMacros->clear(); // the operation panel empties with the list
    ui->stackedWidget->setCurrentWidget(operationsPage ? ui->page_Operation : ui->page_ObjectList);

    const QFontMetrics metrics = mw ? mw->programFontMetrics() : fontMetrics();
    const int side = static_cast<int>(0.9 * metrics.height());
    for (QListWidget *list : {ui->listObjForm, ui->listMacros, ui->listFields})
        list->setIconSize(QSize(side, side));
    const int tabSide = metrics.height() + 6;
    for (QTabWidget *tabs : findChildren<QTabWidget *>())
        tabs->setIconSize(QSize(tabSide, tabSide));

    if (objSeq.isEmpty()) {
        clearObjectPage();
        showNoSelection();
        return;
    }
    if (clearFilters) {
        ui->editStructureFilterPrefix->clear();
        ui->editStructureFilterName->clear();
        ui->editFieldFilterPrefix->clear();
        ui->editFieldFilterName->clear();
    }
    const QString prefixFilter = ui->editStructureFilterPrefix->text().trimmed();
    const QString nameFilter = ui->editStructureFilterName->text().trimmed();

    {
        // One selection signal for the whole fill, when the entry is selected.
        const QSignalBlocker blocker(ui->listObjForm);
        for (int id : qAsConst(objSeq)) {
            if (omObject *object = objById(id)) {
                if (matches(object->prefix, object->name, prefixFilter, nameFilter))
                    ui->listObjForm->addItem(newEntry(Str::objectIcon(object->type), object->fullName(), id));
            } else if (omForm *form = formById(id)) {
                if (matches(form->prefix, form->name, prefixFilter, nameFilter))
                    ui->listObjForm->addItem(newEntry(Str::formIcon(form->type, linkTable(form)), form->fullName(), id));
            }
        }
    }
    usefulFunctions::styleListItems(ui->listObjForm);
    if (ui->listObjForm->count() == 0) {
        clearObjectPage();
        showNoSelection();
        return;
    }
    QListWidgetItem *chosen = findTreeEntry(ui->listObjForm, idToSelect);
    selectEntry(chosen ? chosen : ui->listObjForm->item(0));

    fillingMacros = true;
    for (int id : qAsConst(macroSeq)) {
        omOperation *macro = macroById(id);
        if (!macro)
            continue;
        QListWidgetItem *item = newEntry(macroIcon(), macro->fullName(), id);
        if (!macro->active)
            markInactive(item);
        ui->listMacros->addItem(item);
        if (ui->listMacros->count() == 1)
            item->setSelected(true);
    }
    fillingMacros = false;
    usefulFunctions::styleListItems(ui->listMacros);
    selectedMacroChanged();
}

void sdiObjects::addObjectEntry(omObject *object, bool select)
{
    appendTreeEntry(newEntry(Str::objectIcon(object->type), object->fullName(), object->id), select);
}

void sdiObjects::addFormEntry(int formId, int formType, bool linkTable, const QString &text, bool select)
{
    appendTreeEntry(newEntry(Str::formIcon(formType, linkTable), text, formId), select);
}

void sdiObjects::appendTreeEntry(QListWidgetItem *item, bool select)
{
    ui->listObjForm->addItem(item);
    if (select) {
        selectedId = entryId(item);
        selectEntry(item);
    }
    usefulFunctions::styleListItems(ui->listObjForm);
}

QListWidgetItem *sdiObjects::findTreeEntry(QListWidget *list, int id)
{
    if (id == -1 || !list)
        return nullptr;
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->data(Qt::UserRole).toInt() == id)
            return list->item(row);
    return nullptr;
}

void sdiObjects::selectEntry(QListWidgetItem *item)
{
    QListWidget *list = item->listWidget();
    list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    list->setCurrentItem(item);
    item->setSelected(true);
}

// --- selection

void sdiObjects::setStructButtonsEnabled(bool enabled)
{
    btnEdit->setEnabled(enabled);
    btnMore->setEnabled(enabled);
    btnIRAdd->setEnabled(enabled);
    // The rows' buttons follow the row chosen, once there is one.
    if (!enabled)
        for (QToolButton *button : {btnIREdit, btnIRUp, btnIRDown})
            button->setEnabled(false);
}

// Nothing chosen in the structure list: no page, nothing to edit.
void sdiObjects::showNoSelection()
{
    setStructButtonsEnabled(false);
    ui->listFields->clear();
    clearGrid(ui->gridLayoutField);
    selectedId = -1;
}

void sdiObjects::selectedOFChanged()
{
    QListWidgetItem *item = firstSelected(ui->listObjForm);
    if (!item) {
        showNoSelection();
        return;
    }
    setStructButtonsEnabled(true);
    ui->editFieldFilterPrefix->clear();
    ui->editFieldFilterName->clear();
    selectedId = entryId(item);

    if (omObject *object = objById(selectedId)) {
        actCopyForm->setVisible(false);
        ui->stackedWidget->setCurrentWidget(ui->page_ObjectList);
        const bool calculated = omObject::hasFieldOfType(object, Enums::FT_Calc)
                             || omObject::hasFieldOfType(object, Enums::FT_Period);
        const bool forDate = dependsOnToday(object);
        actRecalc->setVisible(calculated);
        actRecalcForDate->setVisible(forDate);
        btnMore->setVisible(calculated || forDate);
        showObjectPage(object, true);
    } else if (omForm *form = formById(selectedId)) {
        const bool copyable = form->type == 1 || form->type == 2 || form->type == 6;
        btnMore->setVisible(copyable);
        actCopyForm->setVisible(copyable);
        actRecalc->setVisible(false);
        actRecalcForDate->setVisible(false);
        // The page of each form kind: link, result, balance, HTML, SMS, e-mail notification.
        static const QHash<int, int> pages{{1, 1}, {2, 2}, {3, 3}, {4, 5}, {5, 4}, {6, 6}};
        if (pages.contains(form->type))
            ui->stackedWidget->setCurrentIndex(pages.value(form->type));
        showFormPage(form);
    }
}

void sdiObjects::selectedMacroChanged()
{
    if (fillingMacros)
        return;
    if (ui->tabWidget_Struct->currentIndex() == 1)
        ui->stackedWidget->setCurrentWidget(ui->page_Operation);
    QListWidgetItem *item = firstSelected(ui->listMacros);
    btnMacroEdit->setEnabled(item);
    btnMacroCopy->setEnabled(item);
    if (!item) {
        selectedMacroId = -1;
        macroView->clearOperation();
        return;
    }
    selectedMacroId = entryId(item);
    if (omOperation *macro = macroById(selectedMacroId))
        showOperationSummary(macro);
}

void sdiObjects::showOperationSummary(omOperation *operation)
{
    if (operation)
        macroView->setOperation(operation);
    else
        macroView->clearOperation();
    usefulFunctions::styleListItems(ui->listMacros);
}

void sdiObjects::tabObjMacroClicked(int index)
{
    if (index == 0) {
        selectedOFChanged();
        return;
    }
    ui->stackedWidget->setCurrentWidget(ui->page_Operation);
    selectedMacroChanged();
}

void sdiObjects::tabObjFieldsClicked(int index)
{
    ui->stackedWidget_ObjFieldInitial->setCurrentWidget(index == 0 ? ui->page_FieldDetail
                                                                   : ui->page_InitialRecordDetail);
    if (index == 0)
        selectedFieldChanged();
    else
        selectedObjInitialRecordChanged();
}

void sdiObjects::tabFormLinkClicked(int idx)
{
    ui->stackedWidget_FormLink->setCurrentIndex(idx);
}

// --- filters

void sdiObjects::fitPrefixEditor(QLineEdit *editor, const QString &text)
{
    formNameCheck::fitPrefix(mw, editor, text);
}

void sdiObjects::structureFilterPrefixChanged(const QString &prefix)
{
    fitPrefixEditor(ui->editStructureFilterPrefix, prefix);
}

void sdiObjects::fieldFilterPrefixChanged(const QString &prefix)
{
    fitPrefixEditor(ui->editFieldFilterPrefix, prefix);
}

void sdiObjects::filterStructEdited()
{
    fillStructureTree(selectedId, false, false);
}

// --- context menu and going to a definition

void sdiObjects::OFContextMenu(const QPoint &pos)
{
    QListWidgetItem *item = ui->listObjForm->itemAt(pos);
    if (!item)
        return;
    menuForms->clear();
    const int id = entryId(item);
    menuOF->setEnabled(id != 0);
    if (omObject *object = objById(id)) {
        QList<omForm *> offered;
        if (object->type == 1) {
            offered = formsOfObj(id);
        } else if (object->type == 2) {
            const QList<omField *> ends = omObject::inLinkFields(object);
            if (ends.size() == 2)
                offered = linkFormsUsingPair(static_cast<omObjLinkField *>(ends.at(0))->linkedObjectId,
                                             static_cast<omObjLinkField *>(ends.at(1))->linkedObjectId);
        }
        menuForms->setEnabled(!offered.isEmpty());
        // By full name; forms of one full name are each offered, in structure order.
        std::stable_sort(offered.begin(), offered.end(),
                         [](const omForm *a, const omForm *b) { return a->fullName() < b->fullName(); });
        for (omForm *form : qAsConst(offered)) {
            QAction *action = menuForms->addAction(QIcon(Str::formIcon(form->type, linkTable(form))), form->fullName());
            action->setData(form->id);
            connect(action, &QAction::triggered, this, &sdiObjects::gotoForm);
        }
        menuOF->insertMenu(actDeleteOF, menuForms);
    }
    menuOF->popup(ui->listObjForm->viewport()->mapToGlobal(pos));
}

void sdiObjects::gotoForm()
{
    auto *action = qobject_cast<QAction *>(sender());
    if (!action)
        return;
    bool ok = false;
    const int id = action->data().toInt(&ok);
    if (!ok)
        return;
    if (QListWidgetItem *item = findTreeEntry(ui->listObjForm, id))
        selectEntry(item);
    else
        fillStructureTree(id, true, false);
}

void sdiObjects::macroGotoObjFormClicked(int objFormId)
{
    QListWidgetItem *item = findTreeEntry(ui->listObjForm, objFormId);
    if (!item)
        return;
    ui->tabWidget_Struct->setCurrentIndex(0);
    const bool wasSelected = item->isSelected();
    selectEntry(item);
    if (wasSelected)
        selectedOFChanged(); // the operation page gives way to the element's page
}

void sdiObjects::gotoSourceClicked()
{
    const QString name = sender() ? sender()->objectName() : QString();
    const int cut = name.lastIndexOf(QLatin1Char('_'));
    if (cut < 0)
        return;
    bool ok = false;
    const int id = name.mid(cut + 1).toInt(&ok, 10);
    if (!ok)
        return;
    QListWidgetItem *item = findTreeEntry(ui->listObjForm, id);
    if (!item) {
        fillStructureTree(-1, true, false);
        item = findTreeEntry(ui->listObjForm, id);
    }
    if (item)
        selectEntry(item);
}

// --- drag and drop

bool sdiObjects::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Drop) {
        if (watched == ui->listObjForm->viewport()) {
            dropOnList(ui->listObjForm, static_cast<QDropEvent *>(event));
            return true;
        }
        if (watched == ui->listMacros->viewport()) {
            dropOnList(ui->listMacros, static_cast<QDropEvent *>(event));
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QObject *sdiObjects::dropSource(QDropEvent *event) const
{
    return event->source();
}

bool sdiObjects::dropOnList(QListWidget *list, QDropEvent *drop)
{
    if (dropSource(drop) != list)
        return false;
    QListWidgetItem *target = list->itemAt(drop->pos());
    if (!target)
        return false;
    const int r = list->row(target);
    const QRect rect = list->visualItemRect(target);
    const int middle = rect.top() + (rect.bottom() - rect.top() + 1) / 2;
    const int row = drop->pos().y() > middle ? r + 1 : r;
    QListWidgetItem *dragged = firstSelected(list);
    if (!dragged || list->row(dragged) == r)
        return false;
    if (list == ui->listObjForm)
        moveOF(row);
    else
        moveOperation(row);
    return true;
}

QString sdiObjects::entryIcon(int id) const
{
    if (const omObject *object = objById(id))
        return Str::objectIcon(object->type);
    if (const omForm *form = formById(id))
        return Str::formIcon(form->type, linkTable(form));
    return QString();
}

namespace {
// Puts a copy of the selected entry at `row`, moves its id in `sequence` and
// drops the old entry; false when nothing moved.
bool moveEntry(QListWidget *list, QList<int> &sequence, int row, const QString &icon)
{
    QListWidgetItem *old = firstSelected(list);
    if (!old || list->row(old) == row || icon.isEmpty())
        return false;
    const int id = entryId(old);
    moveInSequence(sequence, list, id, row);
    QListWidgetItem *moved = newEntry(icon, old->text(), id);
    moved->setForeground(old->foreground());
    moved->setFont(old->font());
    list->insertItem(row, moved);
    {
        const QSignalBlocker blocker(list);
        delete list->takeItem(list->row(old));
    }
    list->setCurrentItem(moved);
    moved->setSelected(true);
    return true;
}
} // namespace

void sdiObjects::moveOF(int row)
{
    QListWidgetItem *old = firstSelected(ui->listObjForm);
    if (!old || !moveEntry(ui->listObjForm, objSeq, row, entryIcon(entryId(old))))
        return;
    ui->listObjForm->setAcceptDrops(false);
    const bool saved = saveStructure();
    ui->listObjForm->setAcceptDrops(true);
    if (!saved)
        showError(Str::errorSaveStructure());
}

void sdiObjects::moveOperation(int row)
{
    QListWidgetItem *old = firstSelected(ui->listMacros);
    if (!old || !macroById(entryId(old)) || !moveEntry(ui->listMacros, macroSeq, row, macroIcon()))
        return;
    ui->listMacros->setAcceptDrops(false);
    const bool saved = saveStructure();
    ui->listMacros->setAcceptDrops(true);
    if (!saved)
        showError(Str::errorSaveStructure());
}

// --- page helpers

void sdiObjects::clearGrid(QGridLayout *grid)
{
    if (!grid)
        return;
    while (QLayoutItem *item = grid->takeAt(0)) {
        if (QLayout *inner = item->layout()) {
            usefulFunctions::clearLayout(inner);
            delete inner;
        } else {
            delete item->widget();
            delete item;
        }
    }
}

void sdiObjects::clearObjectPage()
{
    for (QLineEdit *line : {ui->lineName, ui->lineSort1, ui->lineSort2, ui->line_ObjInMenu, ui->lineGroup, ui->lineTabs})
        line->clear();
    ui->listFields->clear();
    clearGrid(ui->gridLayoutField);
}

void sdiObjects::showEmptyDetails()
{
    const int page = ui->stackedWidget->currentIndex();
    if (page == 0)
        clearObjectPage();
    else if (page == 7 && macroView)
        macroView->clearOperation();
}

QLabel *sdiObjects::propertyLabel(const QString &text, int indent)
{
    auto *label = new QLabel(text, this);
    label->setAccessibleName(QStringLiteral("pl"));
    if (indent != 0)
        label->setIndent(indent);
    return label;
}

QLineEdit *sdiObjects::propertyValue(const QString &text, const QString &styleTag)
{
    auto *line = new QLineEdit(text, this);
    line->setAccessibleName(styleTag);
    line->setFrame(false);
    line->setCursorPosition(0);
    line->setReadOnly(true);
    // Whole up to some thirty letters; a longer value is cut.
    keepValueWhole(line, 30 * line->fontMetrics().averageCharWidth());
    return line;
}

QPlainTextEdit *sdiObjects::formulaValue(const QString &formula)
{
    auto *box = new SmartPlainTextEdit(this);
    box->setPlainText(formula);
    box->setAcceptDrops(false);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setReadOnly(true);
    return box;
}

QHBoxLayout *sdiObjects::makeGotoRow(const QString &text, int id)
{
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(propertyValue(text, QStringLiteral("first")), 1);
    auto *button = new QPushButton(this);
    button->setAccessibleName(QStringLiteral("last"));
    button->setAccessibleDescription(QStringLiteral("right"));
    button->setEnabled(id != -1);
    button->setObjectName(QStringLiteral("goto_ObjLink_%1").arg(id));
    connect(button, &QPushButton::clicked, this, &sdiObjects::gotoSourceClicked);
    row->addWidget(button, 0);
    return row;
}

QList<QTableWidgetItem *> sdiObjects::takeRowItems(QTableWidget *table, int row)
{
    QList<QTableWidgetItem *> items;
    for (int column = 0; column < table->columnCount(); ++column)
        items << table->takeItem(row, column);
    return items;
}

void sdiObjects::putRowItems(QTableWidget *table, int row, const QList<QTableWidgetItem *> &items, bool select)
{
    for (int column = 0; column < items.size() && column < table->columnCount(); ++column) {
        if (!items.at(column))
            continue;
        table->setItem(row, column, items.at(column));
        if (select)
            items.at(column)->setSelected(true);
    }
}
