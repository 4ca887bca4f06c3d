/*
 * Runs the dialog that edits an object's name, prefix, menu place, sorting and fields. Changes go
 * into editedObject, which the property panel shares by pointer; the list rows, the two sort boxes
 * and editedObject.fields are kept in step through field ids. Saving runs checkFields, which
 * writes the remaining inputs into editedObject once the checks pass, then emits SaveObject and
 * accepts. Rejecting puts the clones made by setObject back into the stored object. While
 * `applying` is set the dialog can be neither saved nor closed. Fields taken out or replaced are
 * retired through the structure pane, not deleted on the spot.
 */
#include "designer/objects/modalobjlist.h"

#include "designer/forms/formfieldlist.h"

#include "ui_modalobjlist.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "core/uiprefs.h"
#include "data/transfer/exporthelper.h"
#include "designer/forms/formnamecheck.h"
#include "designer/modalframe.h"
#include "designer/objects/calcresultkind.h"
#include "designer/objects/compositevalues.h"
#include "designer/fields/pagefield.h"
#include "designer/fields/propfield.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omcalcfield.h"
#include "model/fields/omfield.h"
#include "model/fields/omfieldlinkfield.h"
#include "model/fields/omobjlinkfield.h"
#include "model/fields/omperiodfield.h"
#include "model/fields/omradiofield.h"
#include "model/forms/omformbal.h"
#include "model/forms/omformlink.h"
#include "model/forms/omformres.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/panelprogress.h"
#include "widgets/tabelision.h"

#include <QButtonGroup>
#include <QCoreApplication>
#include <QThread>
#include <QCloseEvent>
#include <QColor>
#include <QFont>
#include <QDropEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QRegularExpressionValidator>
#include <QTimer>

#include <utility>

namespace {

// QComboBox::addItem stores its user data under this same role, so list rows and sort entries can
// both be searched by field id.
const int FieldIdRole = Qt::UserRole;

// Field types in the order of the tool box.
const QList<int> &toolboxTypes()
{
    static const QList<int> types{1, 4, 9, 2, 24, 3, 25, 5, 10, 26, 8, 21, 22, 20, 29, 23, 31, 30, 27, 28};
    return types;
}

// Shows link fields of this kind in grey italics, so they stand out from the object's other
// fields.
void markInLink(QListWidgetItem *item, const omField *field)
{
    if (!omField::isInLink(field))
        return;
    item->setForeground(QColor(QStringLiteral("#aaa")));
    QFont font = item->font();
    font.setItalic(true);
    item->setFont(font);
}

// The search starts at 1 because entry 0 is the empty choice. A result of -1 means the field has
// no entry; 0 is never returned.
int comboIndexOf(const QComboBox *box, int fieldId)
{
    for (int i = 1; i < box->count(); ++i)
        if (box->itemData(i, FieldIdRole).toInt() == fieldId)
            return i;
    return -1;
}

// Gives -1 when nothing is selected and also for the empty entry, whose data is -1 itself.
int comboFieldId(const QComboBox *box)
{
    const QVariant data = box->currentData(FieldIdRole);
    return data.isValid() && !data.toString().isEmpty() ? data.toInt() : -1;
}

// A period date counts as unset when it is empty or holds the text -1.
bool periodDateEmpty(const QString &date)
{
    return date.isEmpty() || date == QLatin1String("-1");
}

} // namespace

// The order of the set-up matters: the form's widgets must exist before they are translated and
// styled, and editedObject must have its first values before the panel gets its address. The pane
// and the main host may both be null, and the code below tests for that where it uses them.
modalObjList::modalObjList(sdiObjects *structurePane, const QStringList &names, bool newObject)
    : sizeSavingDialog(MainHost::instance() ? MainHost::instance()->mainWidget() : nullptr),
      structurePane(structurePane), ui(new Ui::modalObjList)
{
    ui->setupUi(this);
    // The opener owns the dialog and deletes it after the modal run; deleting
    // itself on close as well would free it twice.
    setUpdatesEnabled(false);
    setMainWindow(host());
    setupSize(host() ? host()->dialogSize(objectName()) : QSize(), 3);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    editedObject.type = 1;
    // A provisional id for a new object. The pane's counter is not advanced until checkFields
    // succeeds, so a cancelled dialog uses up no number.
    editedObject.id = structurePane ? structurePane->nextObjId : -1;
    editedObject.nextFieldId = 1;
    existingNames = names;

    translateForm();
    modalFrame::useListDelegate(ui->listFields);
    for (QTabWidget *tabs : {ui->tabWidget_ObjProp, ui->tabWidget_Toolbox, ui->tabWidget_FieldsList,
                             ui->tabWidget_FieldsDetail})
        modalFrame::styleTabs(tabs);
    setupToolbox();
    setupFieldList();
    ui->editName->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^|<>()=\"&:*?\\\\/\\[\\]]*")), ui->editName));
    ui->editPrefix->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[^|<>()=\"&.+\\-]*")), ui->editPrefix));
    modalFrame::styleButtons(ui->ctrl_Save, Str::okIcon(), ui->ctrl_Cancel);
    // Three pairs of toggles share one parent: each pair excludes only itself.
    for (const auto &pair : {std::make_pair(ui->radio_InMenuShow, ui->radio_InMenuHide),
                             std::make_pair(ui->radio_Ascending1, ui->radio_Descending1),
                             std::make_pair(ui->radio_Ascending2, ui->radio_Descending2)}) {
        // The dialog is the parent of the groups and deletes them with itself.
        auto *group = new QButtonGroup(this);
        group->setExclusive(true);
        group->addButton(pair.first);
        group->addButton(pair.second);
    }
    ui->editPrefix->setAccessibleName(QStringLiteral("first"));
    ui->radio_InMenuShow->setAccessibleName(QStringLiteral("first"));
    ui->boxSortField1->setAccessibleName(QStringLiteral("first"));
    ui->boxSortField2->setAccessibleName(QStringLiteral("first"));
    ui->radio_Ascending1->setAccessibleName(QStringLiteral("mid"));
    ui->radio_Ascending2->setAccessibleName(QStringLiteral("mid"));
    ui->editName->setAccessibleName(QStringLiteral("last"));
    ui->radio_InMenuHide->setAccessibleName(QStringLiteral("last"));
    ui->radio_Descending1->setAccessibleName(QStringLiteral("last"));
    ui->radio_Descending2->setAccessibleName(QStringLiteral("last"));
    ui->radio_InMenuShow->setAccessibleDescription(QStringLiteral("yes"));
    ui->radio_InMenuHide->setAccessibleDescription(QStringLiteral("no"));
    ui->radio_Ascending1->setAccessibleDescription(QStringLiteral("sort_asc"));
    ui->radio_Ascending2->setAccessibleDescription(QStringLiteral("sort_asc"));
    ui->radio_Descending1->setAccessibleDescription(QStringLiteral("sort_desc"));
    ui->radio_Descending2->setAccessibleDescription(QStringLiteral("sort_desc"));
    ui->ctrl_Save->setAccessibleName(QStringLiteral("menu"));
    ui->ctrl_Cancel->setAccessibleName(QStringLiteral("menu"));

    if (newObject)
        ui->editTabs->setText(trText(ui->editTabs->text()));

    fieldMenu = new ContextMenu(this, true);
    QAction *deleteAction = fieldMenu->addAction(QIcon(Str::cancelIcon()), trText(QStringLiteral("Delete")));
    connect(deleteAction, &QAction::triggered, this, &modalObjList::deleteFieldClicked);

    // The panel works directly on this dialog's editedObject. That is a member, so the pointer
    // holds as long as the panel, which is a child of the dialog.
    fieldPanel = new propField(this, structurePane, &editedObject);
    connect(fieldPanel, &propField::NameEdited, this, &modalObjList::fieldNameEdited);
    connect(fieldPanel, &propField::ApplyCompositeFormula, this, &modalObjList::applyCompositeFormula);
    fieldPanel->clearPage();
    ui->layoutProp->addWidget(fieldPanel);

    // Entry 0 of both boxes means no sorting. comboIndexOf, the two sort slots and deleteField all
    // count on it staying in first place.
    ui->boxSortField1->addItem(QString(), -1);
    ui->boxSortField2->addItem(QString(), -1);

    exportHelper = new ExportHelper(host());
    exportHelper->setParent(this);

    // Needs the width that setupSize gave the dialog, since the default pane sizes are worked out
    // from it.
    restoreSplitters();

    progressPanel = new panelProgress(this);
    progressPanel->hide();
    progressTimer = new QTimer(this);
    connect(progressTimer, &QTimer::timeout, this, &modalObjList::progressTimeout);

    // Drag and drop events arrive at a list's viewport, key events at the list itself, hence two
    // filters on the field list.
    ui->listToolbox->viewport()->installEventFilter(this);
    ui->listFields->viewport()->installEventFilter(this);
    ui->listFields->installEventFilter(this);
    // textEdited fires on typing only, textChanged also when code sets the text. Loading an object
    // therefore refits the prefix box but does not mark its own name as invalid.
    connect(ui->editName, &QLineEdit::textEdited, this, &modalObjList::objectNameEdited);
    connect(ui->editPrefix, &QLineEdit::textChanged, this, &modalObjList::objectPrefixChanged);
    connect(ui->editPrefix, &QLineEdit::textEdited, this, &modalObjList::objectPrefixEdited);
    connect(ui->editTabs, &QLineEdit::textEdited, this, &modalObjList::objectTabsEdited);
    connect(ui->listToolbox, &QListWidget::itemSelectionChanged, this, &modalObjList::selectedToolFieldChanged);
    connect(ui->listToolbox, &QListWidget::itemDoubleClicked, this, &modalObjList::appendField);
    connect(ui->listFields, &QListWidget::itemSelectionChanged, this, &modalObjList::selectedFieldChanged);
    connect(ui->listFields, &QListWidget::customContextMenuRequested, this, &modalObjList::fieldContextMenu);
    connect(ui->boxSortField1, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalObjList::sortField1Changed);
    connect(ui->boxSortField2, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &modalObjList::sortField2Changed);
    connect(ui->ctrl_Save, &QToolButton::clicked, this, &modalObjList::saveAndClose);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, [this] {
        reject();
        saveSplitters();
    });
    // Cancelling ends here through the rejected signal, so the revert needs no call of its own in
    // the button's handler.
    connect(this, &QDialog::rejected, this, &modalObjList::revertChanges);
    modalFrame::addEnterKeys(ui->ctrl_Save);
    ui->ctrl_Save->setShortcut(QKeySequence::Save);

    QTimer::singleShot(100, this, &modalObjList::setFocusDelayed);
    if (host() && host()->firstStart())
        QTimer::singleShot(0, this, &modalObjList::showFirstStartHint);
    setUpdatesEnabled(true);
}

// Points at the lower left corner of the tool box once the dialog runs.
void modalObjList::showFirstStartHint()
{
    if (!host())
        return;
    // The popup wants screen coordinates, so the corner is taken from the tool box's geometry and
    // mapped from there. It is then moved down by the height of the menu bar.
    const QRect box = ui->listToolbox->geometry();
    const QPoint corner = mapToGlobal(QPoint(box.left(), box.top() + box.height()));
    host()->showPopUp(trText(QStringLiteral("Use double click or drag/drop<br/>to add the field of the desired type.")),
                      corner.x(), corner.y() + host()->menuBarHeight(), 5000, false);
}

modalObjList::~modalObjList()
{
    // The worker reads this dialog and may wait for a box shown on this
    // thread: only queued calls are delivered while waiting, never the
    // deferred deletions of windows whose code may be below on the stack.
    while (worker.isRunning()) {
        // A plain wait could block for good: a worker that asks this thread for a message box goes
        // on only after its queued call has been delivered here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
        QThread::msleep(5);
    }
    // The pane's definition store keeps whatever may still be pointed at,
    // the copies made at loading too: put back by a revert or not (a dialog
    // destroyed while open was neither saved nor reverted). Fields held by a
    // stored object as well are freed once.
    if (structurePane) {
        // Fields the user created are retired whether or not they are still in the list, because
        // deleteField takes them out without freeing them.
        for (omField *field : qAsConst(createdFields))
            structurePane->model.retire(field);
        for (omField *field : qAsConst(originalFields))
            structurePane->model.retire(field);
    } else {
        qDeleteAll(originalFields); // without a pane nothing took them
    }
    delete ui;
}

MainHost *modalObjList::host() const
{
    return MainHost::instance();
}

// The texts from the form serve as the keys for translation, so this has to run after setupUi and
// before anything else replaces those texts.
void modalObjList::translateForm()
{
    setWindowTitle(trText(windowTitle()));
    for (QTabWidget *tabs : {ui->tabWidget_ObjProp, ui->tabWidget_Toolbox, ui->tabWidget_FieldsList,
                             ui->tabWidget_FieldsDetail}) {
        tabs->setTabText(0, trText(tabs->tabText(0)));
        elideTabsWithTips(tabs);
    }
    for (QLabel *label : {ui->labelName, ui->labelInMenu, ui->labelGroup, ui->labelTabs})
        label->setText(trText(label->text()));
    ui->labelSort1->setText(trText(QStringLiteral("Sort")));
    ui->labelSort2->setText(trText(QStringLiteral("Sort")) + QStringLiteral(" 2"));
    for (QToolButton *button : {ui->radio_InMenuShow, ui->radio_InMenuHide, ui->ctrl_Save, ui->ctrl_Cancel})
        button->setText(trText(button->text()));
    ui->editPrefix->setToolTip(trText(ui->editPrefix->toolTip()));
    ui->editGroup->setToolTip(trText(ui->editGroup->toolTip()));
    ui->editTabs->setToolTip(trText(ui->editTabs->toolTip()));
    ui->tabWidget_Toolbox->setToolTip(trText(ui->tabWidget_Toolbox->toolTip()));
}

void modalObjList::setupToolbox()
{
    QListWidget *box = ui->listToolbox;
    box->setViewMode(QListView::IconMode);
    box->setFlow(QListView::LeftToRight);
    box->setWrapping(true);
    box->setMovement(QListView::Static);
    box->setResizeMode(QListView::Adjust);
    box->setFrameShape(QFrame::NoFrame);
    box->setFocusPolicy(Qt::NoFocus);
    box->setEditTriggers(QAbstractItemView::NoEditTriggers);
    box->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    box->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box->setAccessibleName(QStringLiteral("toolbox"));
    box->setDragDropMode(QAbstractItemView::DragOnly);
    box->setAcceptDrops(false);
    // The type is kept in the item's data; selectedToolFieldChanged reads it from there, and the
    // tool tip is its one visible name.
    for (int type : toolboxTypes()) {
        auto *item = new QListWidgetItem(QIcon(Str::fieldTypeIcon(type)), QString(), box);
        item->setToolTip(Enums::fieldTypeName(type));
        item->setData(Qt::UserRole, type);
    }
    const int row = uiPrefs::rowHeight;
    const int side = row * 3 / 2;
    box->setIconSize(QSize(side, side));
    // Measured after the icon size is set, since the width of an item depends on it. An empty box
    // falls back to the icon's side.
    const int e = box->count() ? box->visualItemRect(box->item(0)).width() : side;
    // Room for margins and a scroll bar beside the icons. With a row height of 20 and a density of
    // 4, m is 32; if an item is 40 wide, the pane may range from 112 to 272, that is two to six
    // items.
    const int m = 2 * uiPrefs::density + row + 4;
    box->setMinimumWidth(2 * e);
    ui->tabWidget_Toolbox->setMinimumWidth(2 * e + m);
    ui->tabWidget_Toolbox->setMaximumWidth(6 * e + m);
}

void modalObjList::setupFieldList()
{
    QListWidget *list = ui->listFields;
    list->setFrameShape(QFrame::NoFrame);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The slots take the first selected item as the one meant, which is right as long as no more
    // than one can be selected.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setDragEnabled(true);
    list->setAcceptDrops(true);
    list->setDragDropMode(QAbstractItemView::DragDrop);
    list->setContextMenuPolicy(Qt::CustomContextMenu);
    list->setAccessibleName(QStringLiteral("list"));
}

void modalObjList::restoreSplitters()
{
    // For a dialog 1000 wide w is 250, which gives the panes 500 to 1000 and 250 to 750. QSplitter
    // scales such sizes to the space it has, so only their ratio counts.
    const int w = width() / 4;
    struct Pane {
        QSplitter *splitter;
        int first;
        int second;
    };
    for (const Pane &pane : {Pane{ui->splitter_Fields, 2 * w, 4 * w}, Pane{ui->splitter_Toolbox, w, 3 * w}}) {
        // The key is the dialog's object name, an underscore and the splitter's object name.
        // saveSplitters spells the same keys out, so renaming a splitter in the form means
        // changing it there as well.
        const QByteArray state =
            host() ? host()->splitterState(objectName() + QLatin1Char('_') + pane.splitter->objectName()) : QByteArray();
        if (!state.isEmpty()) {
            pane.splitter->restoreState(state);
        } else {
            pane.splitter->setStretchFactor(0, 1);
            pane.splitter->setStretchFactor(1, 3);
            pane.splitter->setSizes({pane.first, pane.second});
        }
        // Done last because a restored state carries an orientation too and could otherwise
        // override this one.
        pane.splitter->setOrientation(Qt::Horizontal);
    }
}

void modalObjList::saveSplitters()
{
    if (!host())
        return;
    host()->saveSplitterState(objectName() + QStringLiteral("_splitter_Toolbox"), ui->splitter_Toolbox->saveState());
    host()->saveSplitterState(objectName() + QStringLiteral("_splitter_Fields"), ui->splitter_Fields->saveState());
}

void modalObjList::setFocusDelayed()
{
    ui->editName->setFocus();
}

void modalObjList::showTypeIcon()
{
    const QString icon = editedObject.type == 2 ? QStringLiteral(":/ctrl/img/ctrl/obj_link.png")
                                                : QStringLiteral(":/ctrl/img/ctrl/obj_list.png");
    ui->tabWidget_ObjProp->setTabIcon(0, QIcon(icon));
}

// --- loading

void modalObjList::setObject(omObject *obj, const QString &lastFieldName)
{
    if (!obj)
        return;
    // From here on the dialog works on editedObject. editMode tells checkFields to keep this id
    // instead of taking a new one.
    editedObject = *obj;
    editMode = true;
    // The object's own name must leave the list of taken names, or saving it without renaming
    // would be refused as a duplicate.
    existingNames.removeAll(obj->fullName());
    originalName = obj->name;
    ui->editName->setText(obj->name);
    ui->editName->selectAll();
    // The clones hold the fields as they were on opening, so that revertChanges can put them back
    // after edits. They must be made before the panel can change anything.
    for (const omField *field : qAsConst(obj->fields))
        originalFields.append(omField::clone(field));
    fieldPanel->setObject(&editedObject);

    QListWidgetItem *selected = nullptr;
    for (const omField *field : qAsConst(editedObject.fields)) {
        QListWidgetItem *item = fieldItem(field);
        ui->listFields->addItem(item);
        // The field selected at the last save is found by its shown name; if it has been renamed
        // or deleted since, nothing is selected.
        if (!lastFieldName.isEmpty() && item->text() == lastFieldName)
            selected = item;
        addSortEntry(field);
    }
    usefulFunctions::styleListItems(ui->listFields);
    if (selected) {
        ui->listFields->setCurrentItem(selected);
        selected->setSelected(true);
        ui->listFields->scrollToItem(selected, QAbstractItemView::PositionAtCenter);
    }

    // The sort entries were added in the loop above, so the search can succeed only now. A stored
    // id without an entry gives -1, which qMax turns into 0, the empty choice.
    const int sort1 = comboIndexOf(ui->boxSortField1, editedObject.sortField);
    ui->boxSortField1->setCurrentIndex(editedObject.sortField == -1 ? 0 : qMax(0, sort1));
    (editedObject.sortField == -1 || editedObject.sortAscending ? ui->radio_Ascending1 : ui->radio_Descending1)
        ->setChecked(true);
    // The second sort level is loaded just when there is a first one; otherwise its box stays on
    // the empty entry.
    if (editedObject.sortField != -1) {
        const int sort2 = comboIndexOf(ui->boxSortField2, editedObject.sortField2);
        ui->boxSortField2->setCurrentIndex(editedObject.sortField2 == -1 ? 0 : qMax(0, sort2));
        (editedObject.sortField2 == -1 || editedObject.sortAscending2 ? ui->radio_Ascending2 : ui->radio_Descending2)
            ->setChecked(true);
    }
    (editedObject.inMenu ? ui->radio_InMenuShow : ui->radio_InMenuHide)->setChecked(true);
    ui->editTabs->setText(editedObject.tabTitles);
    ui->editPrefix->setText(editedObject.prefix);
    ui->editGroup->setText(editedObject.menuGroup);
    showTypeIcon();
}

// The item has no owner yet; it passes to the list once the caller adds it. It carries the field's
// id and not its row, so it still finds its field after moves.
QListWidgetItem *modalObjList::fieldItem(const omField *field) const
{
    auto *item = new QListWidgetItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName());
    item->setData(FieldIdRole, field->id);
    markInLink(item, field);
    return item;
}

// Entries are appended in both boxes alike. Moving a field in the list does not reorder them,
// which does no harm because they are looked up by id.
void modalObjList::addSortEntry(const omField *field)
{
    if (!omField::isSortable(field->type))
        return;
    for (QComboBox *box : {ui->boxSortField1, ui->boxSortField2})
        box->addItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName(), field->id);
}

// --- marking while typing

void modalObjList::objectNameEdited(QString name)
{
    // Prefix and name count together as the object's full name: the prefix A and the name B clash
    // with an existing AB. This only marks the box; checkFields is what stops the saving.
    const QString full = ui->editPrefix->text().simplified() + name.simplified();
    usefulFunctions::markInvalid(ui->editName, full.isEmpty() || existingNames.contains(full));
}

void modalObjList::objectPrefixEdited(QString prefix)
{
    // A change of prefix can make the full name free or taken, yet the mark goes to the name box,
    // the same one that checkFields marks.
    const QString full = prefix + ui->editName->text().trimmed();
    usefulFunctions::markInvalid(ui->editName, full.isEmpty() || existingNames.contains(full));
}

void modalObjList::objectPrefixChanged(QString prefix)
{
    formNameCheck::fitPrefix(host(), ui->editPrefix, prefix);
}

void modalObjList::objectTabsEdited(QString tabstr)
{
    // Empty parts are dropped first, so two commas in a row do not count as two equal titles.
    usefulFunctions::markInvalid(ui->editTabs,
                                 Enums::hasDuplicates(tabstr.split(QLatin1Char(','), Qt::SkipEmptyParts)));
}

void modalObjList::sortField1Changed(int idx)
{
    // Index 0 is the empty choice and -1 means no entry at all. Without a first sort field its
    // direction and the second level have no meaning and are switched off.
    const bool on = idx > 0;
    for (QWidget *widget : std::initializer_list<QWidget *>{ui->radio_Ascending1, ui->radio_Descending1,
                                                             ui->labelSort2, ui->boxSortField2})
        widget->setEnabled(on);
}

void modalObjList::sortField2Changed(int idx)
{
    ui->radio_Ascending2->setEnabled(idx > 0);
    ui->radio_Descending2->setEnabled(idx > 0);
}

// --- save and revert

void modalObjList::saveAndClose()
{
    if (applying)
        return;
    if (host())
        host()->hidePopUp();
    // Besides testing, this writes the inputs into editedObject, so it must come before the object
    // is handed out. On failure the dialog stays open.
    if (!checkFields())
        return;
    saveSplitters();
    QListWidgetItem *current = ui->listFields->selectedItems().value(0);
    const QString lastFieldName = current ? current->text() : QString();
    editedObject.loadedFieldIds = omObject::fieldIds(&editedObject);
    // Set before accept so that a later rejected signal cannot undo what has just been saved.
    saved = true;
    // Sent while the dialog is still open. The name of the selected field goes along so that the
    // next opening can select it again through setObject.
    emit SaveObject(editedObject, lastFieldName);
    accept();
}

// Answers the rejected signal. An object the pane does not know, such as a new one that was never
// saved, has nothing to put back.
void modalObjList::revertChanges()
{
    if (saved || !structurePane)
        return;
    omObject *stored = structurePane->objById(editedObject.id);
    if (!stored)
        return;
    // Retired and not deleted, because the panel or other windows may still point at these fields.
    for (omField *field : qAsConst(stored->fields))
        structurePane->model.retire(field);
    stored->fields.clear();
    if (!originalFields.isEmpty())
        stored->fields = originalFields;
    // If the object's page is on show it is built again, as it was made from the fields just
    // replaced.
    if (structurePane->selectedId == stored->id)
        structurePane->showObjectPage(stored, false);
}

void modalObjList::accept()
{
    // Blocks every way of accepting while a run is under way, not just the save button, whose slot
    // has its own test.
    if (!applying)
        sizeSavingDialog::accept();
}

void modalObjList::reject()
{
    // The rejected signal, and with it the revert, must not come while `applying` is set.
    if (!applying)
        sizeSavingDialog::reject();
}

void modalObjList::closeEvent(QCloseEvent *event)
{
    // The title bar's close button arrives here. Ignoring the event keeps the window open until
    // the run has ended.
    if (applying) {
        event->ignore();
        return;
    }
    saveSplitters();
    sizeSavingDialog::closeEvent(event);
}

// --- field list and tool box

void modalObjList::selectedToolFieldChanged()
{
    QListWidgetItem *item = ui->listToolbox->selectedItems().value(0);
    // Kept for createField, which runs on a double click or a drop and takes the type from here.
    // No selection gives -1.
    selectedToolType = item ? item->data(Qt::UserRole).toInt() : -1;
}

void modalObjList::appendField()
{
    createField(-1);
}

void modalObjList::insertField(int row)
{
    createField(row);
}

void modalObjList::createField(int row)
{
    // The type's name is the base for the new field's name, made unique by the panel among the
    // object's fields.
    const QString name = fieldPanel->makeUniqueFieldName(Enums::fieldTypeName(selectedToolType));
    // The counter moves on even if no field can be made for the type. Ids may have gaps but are
    // not handed out twice, so stored values keyed by an id never meet another field.
    const int id = editedObject.nextFieldId++;
    omField *field = omField::create(selectedToolType, id, name);
    if (!field)
        return;
    // Remembered for the destructor, which retires the field even if the user deletes it again.
    createdFields.append(field);
    field->display = editedObject.fields.isEmpty() ? 1 : 2;
    QListWidgetItem *item = fieldItem(field);
    // -1 stands for appending, as does a row past the end. The field and its item must go to the
    // same place, since moveField uses a list row as the index into the fields.
    if (row < 0 || row > editedObject.fields.size()) {
        editedObject.fields.append(field);
        ui->listFields->addItem(item);
    } else {
        editedObject.fields.insert(row, field);
        ui->listFields->insertItem(row, item);
    }
    ui->listFields->clearSelection();
    // Selecting the item makes the panel load the field by its id, so the field must already be in
    // editedObject.fields.
    ui->listFields->setCurrentItem(item);
    item->setSelected(true);
    usefulFunctions::styleListItems(ui->listFields);
    addSortEntry(field);
    adminLog(QStringLiteral("Add field"));
}

void modalObjList::moveField(int newRow)
{
    QListWidgetItem *item = ui->listFields->selectedItems().value(0);
    if (!item)
        return;
    const int index = ui->listFields->row(item);
    if (newRow == index)
        return;
    // newRow is a gap counted with the item still in place. Moving down, the item's own removal
    // shifts that gap by one: from row 1 to gap 4 the target is 3, while from row 4 to gap 1 it
    // stays 1. Gap index + 1 is where the item already stands.
    const int target = index < newRow ? newRow - 1 : newRow;
    if (target == index || target < 0 || target >= editedObject.fields.size())
        return;
    // Taking the item out changes the selection for a moment. Without the blocker the panel would
    // be hidden and loaded again, although the same field stays selected.
    const QSignalBlocker blocker(ui->listFields);
    editedObject.fields.move(index, target);
    ui->listFields->takeItem(index);
    ui->listFields->insertItem(target, item);
    ui->listFields->setCurrentItem(item);
    item->setSelected(true);
    ui->listFields->scrollToItem(item);
}

void modalObjList::moveFieldToEnd()
{
    QListWidgetItem *item = ui->listFields->selectedItems().value(0);
    if (!item)
        return;
    const int index = ui->listFields->row(item);
    const QSignalBlocker blocker(ui->listFields);
    // Shifts the fields between up by one, just as taking the item and adding it at the end does
    // in the list. The two calls must stay together.
    editedObject.fields.move(index, editedObject.fields.size() - 1);
    ui->listFields->takeItem(index);
    ui->listFields->addItem(item);
    ui->listFields->setCurrentItem(item);
    item->setSelected(true);
}

void modalObjList::deleteFieldClicked()
{
    if (QListWidgetItem *item = ui->listFields->selectedItems().value(0))
        deleteField(item);
}

// Gives the reason why a field may not be deleted, or an empty text if it may. It reads the pane's
// objects and forms, so the caller makes sure there is a pane. Links from other fields are tested
// first, then forms, then the key field rule.
QString modalObjList::deletionRefusal(const omField *field) const
{
    const int objId = editedObject.id;
    QString linkObject;
    QString linkField;
    for (const omObject *object : qAsConst(structurePane->objects)) {
        for (const omField *candidate : qAsConst(object->fields)) {
            const auto *fieldLink = dynamic_cast<const omFieldLinkField *>(candidate);
            if (!fieldLink || candidate->type != Enums::FT_FieldLink)
                continue;
            // A field link names a link field of its own object, and that one names the object it
            // leads to. Both steps are followed before the shown field's id is compared, because
            // field ids are unique just within one object.
            const auto *via = dynamic_cast<const omObjLinkField *>(object->field(fieldLink->linkFieldId));
            const omObject *linked = via ? structurePane->objById(via->linkedObjectId) : nullptr;
            // A broken link says nothing about this field; the rest of the object still counts.
            if (!linked)
                continue;
            if (linked->id == objId && fieldLink->shownFieldId == field->id) {
                linkObject = object->fullName();
                linkField = candidate->fullName();
                break;
            }
        }
    }
    if (!linkObject.isEmpty())
        return trText(QStringLiteral("Object <b>%1</b> contains link to field (<b>%2</b>)"))
            .arg(linkObject.toHtmlEscaped(), linkField.toHtmlEscaped());

    // isInLink vouches for the type, so the static cast is made only after it has answered true. A
    // null pointer stands for any other field.
    const auto *inLink = omField::isInLink(field) ? static_cast<const omObjLinkField *>(field) : nullptr;
    QString usingForm;
    for (const omForm *form : qAsConst(structurePane->forms)) {
        bool uses = false;
        if (form->type == Enums::Form_Link) {
            const auto *link = static_cast<const omFormLink *>(form);
            // A link form uses the field if it shows it directly. It also does if it belongs to
            // the object this link field leads to and lists this object as a child with relation
            // 1, since that child depends on the link.
            if (form->objId == objId)
                uses = omFormLink::fieldById(link, field->id) != nullptr;
            if (!uses && inLink && form->objId == inLink->linkedObjectId)
                for (const omFormChild::Ptr &child : link->children)
                    uses = uses || (child && child->childObjId == objId && child->relation == 1);
        } else if (form->type == Enums::Form_Result && form->objId == objId) {
            uses = static_cast<const omFormRes *>(form)->fieldById(field->id) != nullptr;
        } else if (form->type == Enums::Form_Balance) {
            // A balance form may draw on several objects. Only parts that belong to this object
            // count, and a field may serve there as date, income, expense or extra field.
            for (const omFormBalObj::Ptr &part : static_cast<const omFormBal *>(form)->balObjs) {
                if (!part || part->objId != objId)
                    continue;
                uses = uses || part->dateFieldId == field->id || part->incomeFieldId == field->id
                       || part->expenseFieldId == field->id || part->extraFieldMap.values().contains(field->id);
            }
        }
        if (uses)
            usingForm = form->fullName();
    }
    if (!usingForm.isEmpty())
        return trText(QStringLiteral("Field is used in forms (%1)")).arg(usingForm);
    // In an object of type 2 the link fields are its keys and have to stay, even if nothing else
    // refers to them.
    if (editedObject.type == 2 && inLink)
        return trText(QStringLiteral("Cannot delete key field of equal link object"));
    return QString();
}

void modalObjList::deleteField(QListWidgetItem *item2Del)
{
    if (!item2Del)
        return;
    omField *field = editedObject.field(item2Del->data(FieldIdRole).toInt());
    if (!field)
        return;
    // Without a pane there are no other objects or forms to ask, and the deletion goes ahead.
    const QString refusal = structurePane ? deletionRefusal(field) : QString();
    if (!refusal.isEmpty()) {
        showError(trText(QStringLiteral("Error")), refusal);
        return;
    }
    const int row = ui->listFields->row(item2Del);
    {
        // Holds back the selection signals until the field is gone from editedObject too. takeItem
        // hands the item over, so it must be deleted here.
        const QSignalBlocker blocker(ui->listFields);
        delete ui->listFields->takeItem(row);
        ui->listFields->clearSelection();
    }
    if (editedObject.sortField == field->id)
        editedObject.sortField = -1;
    if (editedObject.sortField2 == field->id)
        editedObject.sortField2 = -1;
    // Taken out of the list but not freed: its id is needed below, and the panel may still point
    // at it.
    editedObject.fields.removeAll(field);
    for (QComboBox *box : {ui->boxSortField1, ui->boxSortField2}) {
        const int index = comboIndexOf(box, field->id);
        if (index < 0)
            continue;
        // Going to the empty entry first turns sorting off and lets the sort slots disable what
        // depends on it. Removing the current entry directly would let the box move to a
        // neighbour, and the object would be sorted by another field.
        if (box->currentIndex() == index)
            box->setCurrentIndex(0);
        box->removeItem(index);
    }
    // Initial records hold their values by field id; a value left behind would belong to no field.
    for (omObject::Record &record : editedObject.initialRecords)
        record.remove(field->id);
    // The row above becomes current. After deleting row 0 there is none, and nothing is selected.
    if (QListWidgetItem *above = ui->listFields->item(row - 1)) {
        ui->listFields->setCurrentItem(above);
        above->setSelected(true);
        ui->listFields->scrollToItem(above, QAbstractItemView::PositionAtCenter);
    }
    usefulFunctions::styleListItems(ui->listFields);
    // Called by hand because the signals were blocked when the item was removed. If no row is left
    // selected, this is what hides the panel.
    selectedFieldChanged();
    adminLog(QStringLiteral("Delete field"));
}

void modalObjList::fieldContextMenu(QPoint pos)
{
    // No menu opens over the empty part of the list. The delete action works on the selected item
    // and not on this position.
    if (ui->listFields->itemAt(pos))
        fieldMenu->popup(ui->listFields->viewport()->mapToGlobal(pos));
}

void modalObjList::selectedFieldChanged()
{
    QListWidgetItem *item = ui->listFields->selectedItems().value(0);
    fieldPanel->setHidden(!item);
    if (!item)
        return;
    // Looked up by id, since the item holds no pointer. An id without a field empties the panel
    // instead of leaving the last field in it.
    omField *field = editedObject.field(item->data(FieldIdRole).toInt());
    if (field)
        fieldPanel->setField(field);
    else
        fieldPanel->clearPage();
}

// The panel reports only stored changes; the list shows the stored name.
void modalObjList::fieldNameEdited(int fieldId, QString oldName, QString newName)
{
    Q_UNUSED(oldName)
    const omField *field = editedObject.field(fieldId);
    // newName serves only if the id is not found. The full name may differ from what was typed in
    // the panel.
    const QString shown = field ? field->fullName() : newName;
    for (int row = 0; row < ui->listFields->count(); ++row)
        if (ui->listFields->item(row)->data(FieldIdRole).toInt() == fieldId)
            ui->listFields->item(row)->setText(shown);
    // Fields that cannot be sorted by have no entry in these boxes; the index test passes over
    // them.
    for (QComboBox *box : {ui->boxSortField1, ui->boxSortField2}) {
        const int index = comboIndexOf(box, fieldId);
        if (index > 0)
            box->setItemText(index, shown);
    }
}

int modalObjList::dropRow(const QListWidget *list, const QPoint &point)
{
    return formFieldList::dropRow(list, point);
}

bool modalObjList::dropAt(QObject *source, const QPoint &point)
{
    const bool fromToolbox = source == ui->listToolbox;
    // Drops from anywhere else are swallowed without effect. Returning true keeps the list's own
    // drop handling from adding items that have no field behind them.
    if (!fromToolbox && source != ui->listFields)
        return true;
    QListWidgetItem *under = ui->listFields->itemAt(point);
    // Below the last row there is nothing to insert before: a tool adds its field at the end, and
    // a dragged field moves there.
    if (!under) {
        if (fromToolbox)
            appendField();
        else
            moveFieldToEnd();
        return true;
    }
    const int row = dropRow(ui->listFields, point);
    if (fromToolbox) {
        insertField(row);
        return true;
    }
    QListWidgetItem *selected = ui->listFields->selectedItems().value(0);
    // A field dropped on itself stays where it is.
    if (selected && selected != under)
        moveField(row);
    return true;
}

bool modalObjList::eventFilter(QObject *watched, QEvent *event)
{
    // Qt asks the filter installed last first, so these events are seen here before the list's own
    // handling. Returning true stops them.
    if (watched == ui->listFields->viewport()) {
        if (event->type() == QEvent::DragEnter) {
            // A drag may enter if a tool with a type is selected, or, with no tool selected, if a
            // field is. Otherwise the event is swallowed and the list does not take the drag.
            QListWidgetItem *tool = ui->listToolbox->selectedItems().value(0);
            if (!tool)
                return ui->listFields->selectedItems().isEmpty();
            return !tool->data(Qt::UserRole).isValid();
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            return dropAt(drop->source(), drop->pos());
        }
    }
    if (watched == ui->listFields && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && ui->listFields->hasFocus()) {
        deleteFieldClicked();
        return true;
    }
    return sizeSavingDialog::eventFilter(watched, event);
}

void modalObjList::showError(const QString &title, const QString &text)
{
    if (host())
        host()->titledMessage(title, text, this);
}

void modalObjList::adminLog(const QString &text)
{
    // The log is found through the host's ini path, so without a host nothing is logged.
    if (host())
        logger::adminLogByIni(host()->iniPath(), text);
}

// --- checks before saving

bool modalObjList::checkFields()
{
    // Tests everything first and writes the inputs into editedObject at the end, so a refused save
    // leaves its name, sorting and menu settings as they were. The calc check is the exception: it
    // stores the result kinds as it goes.
    const QString name = ui->editName->text().trimmed();
    const QString prefix = ui->editPrefix->text().trimmed();
    if (name.isEmpty() || existingNames.contains(prefix + name)) {
        usefulFunctions::markInvalid(ui->editName, true);
        ui->editName->setFocus();
        return false;
    }
    for (const omField *field : qAsConst(editedObject.fields)) {
        if (field->name.isEmpty()) {
            showError(trText(QStringLiteral("Empty fields")),
                      trText(QStringLiteral("The object contains an empty field names.")));
            return false;
        }
        // Holds the untranslated text; it is translated before the name is put in, so the key
        // keeps its %1. The first field with a problem ends the check.
        QString problem;
        // Each branch tests the class and the type number together. Radio variants are joined and
        // split again at commas, so a single variant a,b counts as two values. A period needs two
        // dates that differ.
        if (const auto *link = dynamic_cast<const omObjLinkField *>(field);
            link && field->type == Enums::FT_Object && link->linkedObjectId == -1)
            problem = QStringLiteral("Field <b>%1</b>: source not specified");
        else if (const auto *fieldLink = dynamic_cast<const omFieldLinkField *>(field);
                 fieldLink && field->type == Enums::FT_FieldLink
                 && (fieldLink->linkFieldId == -1 || fieldLink->shownFieldId == -1))
            problem = QStringLiteral("Field <b>%1</b>: source not specified");
        else if (const auto *radio = dynamic_cast<const omRadioField *>(field);
                 radio && field->type == Enums::FT_Radio
                 && radio->variants.join(QLatin1Char(',')).split(QLatin1Char(',')).size() < 2)
            problem = QStringLiteral("Field <b>%1</b>: specify at least two values separated by comma.");
        else if (const auto *period = dynamic_cast<const omPeriodField *>(field);
                 period && field->type == Enums::FT_Period
                 && (periodDateEmpty(period->date1) || periodDateEmpty(period->date2) || period->date1 == period->date2))
            problem = QStringLiteral("Field <b>%1</b>: specify dates");
        if (!problem.isEmpty()) {
            showError(trText(QStringLiteral("Error")), trText(problem).arg(field->fullName().toHtmlEscaped()));
            return false;
        }
    }
    if (!checkCalcFields())
        return false;
    if (Enums::hasDuplicates(ui->editTabs->text().split(QLatin1Char(','), Qt::SkipEmptyParts))) {
        usefulFunctions::markInvalid(ui->editTabs, true);
        ui->editTabs->setFocus();
        return false;
    }
    // Only now does a new object take its final number. If the counter was 12 on opening and
    // another object has taken 12 since, this one gets 13. An edited object keeps its id.
    if (!editMode && structurePane)
        editedObject.id = structurePane->nextObjId++;
    editedObject.name = name;
    editedObject.sortField = comboFieldId(ui->boxSortField1);
    editedObject.sortField2 = comboFieldId(ui->boxSortField2);
    editedObject.sortAscending = ui->radio_Ascending1->isChecked();
    editedObject.sortAscending2 = ui->radio_Ascending2->isChecked();
    editedObject.inMenu = ui->radio_InMenuShow->isChecked();
    editedObject.tabTitles = ui->editTabs->text();
    editedObject.prefix = prefix;
    editedObject.menuGroup = ui->editGroup->text().trimmed();
    return true;
}

// Works out the result kind of each calculated field and stores it in the field. compositeValues
// reads it later: kind 2 makes a stored number appear as a date.
bool modalObjList::checkCalcFields()
{
    // The registry is filled completely before the first formula is tested, so a formula may name
    // fields that stand below it in the list.
    exportHelper->clear();
    for (omField *field : qAsConst(editedObject.fields))
        if (omField::isCalcArgument(field->type))
            exportHelper->columns(editedObject.id, editedObject.fullName(), field, QString(), QString(), -1, true,
                                  false);
    for (omField *field : qAsConst(editedObject.fields)) {
        auto *calc = dynamic_cast<omCalcField *>(field);
        // A field without a formula passes and keeps the result kind it had.
        if (!calc || field->type != Enums::FT_Calc || calc->formula.isEmpty())
            continue;
        QString detail;
        const int kind = calcResultType(calc->formula, &detail);
        calc->resultKind = kind;
        // 0 means that the kind cannot be told. The save stops at the first such field, and the
        // text of a refused function call is added if there is one.
        if (kind == 0) {
            QString text =
                trText(QStringLiteral("Cannot define result type for calc field <b>%1</b>")).arg(field->fullName().toHtmlEscaped());
            if (!detail.isEmpty())
                text += QStringLiteral(":<br/>") + detail;
            showError(trText(QStringLiteral("Error")), text);
            return false;
        }
    }
    return true;
}

// Turns the registry's index-to-name map round into name-to-field, as formulas refer to fields by
// name. checkCalcFields must have filled exportHelper before, or every reference would be unknown.
int modalObjList::calcResultType(const QString &formula, QString *detail) const
{
    QHash<QString, omField *> registered;
    for (auto it = exportHelper->colNames.constBegin(); it != exportHelper->colNames.constEnd(); ++it)
        registered.insert(it.value(), exportHelper->colFields.value(it.key()));
    return calcResultKind(registered, uiPrefs::dateFormat).calcResultType(formula, detail);
}
