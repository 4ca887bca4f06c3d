/*
 * Keeps a list of offered fields and a list of used entries in step with a store reached through
 * the `entries` callbacks. setObject fills the first list, load the second. Adding, moving and
 * deleting change the store and the rows together, with each item carrying its id in Qt::UserRole.
 * When `entries.make` is set the store creates entries with ids of their own; otherwise an entry
 * is known by its field's id. Drops caught by the event filter are turned into a step by dropStep
 * and carried out by the same methods the other actions use.
 */
#include "designer/forms/formfieldlist.h"

#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "formula/usefulfunctions.h"
#include "model/fields/omfield.h"
#include "model/omobject.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QDropEvent>
#include <QIcon>
#include <QKeyEvent>
#include <QListWidget>
#include <QSet>

namespace {

// A null item gives -1, the value used here for "none"; an item without stored data would give 0.
int itemId(const QListWidgetItem *item)
{
    return item ? item->data(Qt::UserRole).toInt() : -1;
}

QListWidgetItem *firstSelected(const QListWidget *list)
{
    const QList<QListWidgetItem *> selected = list->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

} // namespace

// Decides from plain numbers, without touching a widget. Source 1 is the offered list, 2 the used
// list, and anything else is ignored. A field dropped on the lower half of row 2 is inserted at 3,
// on the upper half at 2.
formFieldList::DropStep formFieldList::dropStep(int source, int itemRow, bool lowerHalf, int selectedRow)
{
    if (source != 1 && source != 2)
        return {Drop::Ignore, -1};
    if (itemRow < 0)
        return {source == 1 ? Drop::Append : Drop::MoveToEnd, -1};
    const int target = lowerHalf ? itemRow + 1 : itemRow;
    if (source == 1)
        return {Drop::Insert, target};
    // An entry dropped on itself stays where it is, whichever half was hit.
    if (selectedRow < 0 || itemRow == selectedRow)
        return {Drop::Ignore, -1};
    return {Drop::Move, target};
}

// For an item with top 40 and height 20 the middle is 50: a point at 55 gives the row after it, a
// point at 50 still the row itself. -1 means no item lies there.
int formFieldList::dropRow(const QListWidget *list, const QPoint &point)
{
    QListWidgetItem *target = list->itemAt(point);
    if (!target)
        return -1;
    const QRect rect = list->visualItemRect(target);
    const int row = list->row(target);
    return rect.top() + rect.height() / 2 < point.y() ? row + 1 : row;
}

formFieldList::formFieldList(QListWidget *tools, QListWidget *used, const Entries &entries,
                             const Options &options, QObject *parent)
    : QObject(parent), tools(tools), used(used), entries(entries), options(options)
{
    // The default goes into the member, since setObject calls that one; the parameter of the same
    // name is const and hides it.
    if (!this->options.offered)
        this->options.offered = [](const omField *field) { return omField::isValueType(field->type); };
    for (QListWidget *list : {tools, used}) {
        list->setSelectionMode(QAbstractItemView::SingleSelection);
        if (options.listDelegate)
            modalFrame::useListDelegate(list);
    }
    if (!options.toolListFocus)
        tools->setFocusPolicy(Qt::NoFocus);
    used->setFocusPolicy(options.usedListFocus ? Qt::StrongFocus : Qt::NoFocus);
    used->setContextMenuPolicy(Qt::CustomContextMenu);
    if (options.drops)
        used->setAcceptDrops(true);

    menu = new ContextMenu(used, true);
    deleteEntry = menu->addAction(QIcon(Str::cancelIcon()), trText(QStringLiteral("Delete")), this,
                                  &formFieldList::deleteField);

    connect(tools, &QListWidget::itemSelectionChanged, this, &formFieldList::selectedToolFieldChanged);
    // The first press of a double click has already selected the item, so toolFieldId and
    // toolFieldText are set when appendField runs.
    connect(tools, &QListWidget::itemDoubleClicked, this, &formFieldList::appendField);
    connect(used, &QListWidget::itemSelectionChanged, this, &formFieldList::selectedFieldChanged);
    connect(used, &QListWidget::customContextMenuRequested, this, &formFieldList::fieldContextMenu);
    // Drag and drop events arrive at the viewport and key events at the list itself, so both get
    // the filter. The viewport pointer is kept for the comparison in eventFilter.
    usedViewport = used->viewport();
    tools->viewport()->installEventFilter(this);
    usedViewport->installEventFilter(this);
    used->installEventFilter(this);
}

// The used list is emptied too, as its entries belong to the former object; load has to follow to
// fill it again.
void formFieldList::setObject(omObject *object)
{
    current = object;
    used->clear();
    tools->clear();
    if (!object)
        return;
    for (omField *field : qAsConst(object->fields)) {
        if (!options.offered(field))
            continue;
        auto *item = new QListWidgetItem(QIcon(Str::fieldTypeIcon(field->type)), field->fullName());
        item->setData(Qt::UserRole, field->id);
        tools->addItem(item);
    }
    if (options.styleItems)
        usefulFunctions::styleListItems(tools);
}

void formFieldList::load(const QString &lastFieldName)
{
    loading = true;
    used->clear();
    for (int fieldId : entries.ids()) {
        QString text;
        int iconType = -1;
        if (entries.make) {
            text = entries.text(fieldId);
            iconType = entries.type(fieldId);
        } else if (omField *field = omObject::fieldById(current, fieldId)) {
            text = field->fullName();
            iconType = field->type;
        } else {
            // An id whose field the object no longer has gets no row, but it is not removed from
            // the store here.
            continue;
        }
        QListWidgetItem *item = usedItem(text, iconType, fieldId);
        used->addItem(item);
        // The match is by shown text. Should several entries carry it, the last one ends up
        // selected.
        if (!lastFieldName.isEmpty() && text == lastFieldName) {
            selectOnly(item);
            used->scrollToItem(item, QAbstractItemView::PositionAtCenter);
        }
    }
    // Lowered before the last call below, because markUsedToolFields returns at once while
    // `loading` is set.
    loading = false;
    styleUsed();
    markUsedToolFields();
}

void formFieldList::appendFirstTool()
{
    if (tools->count() == 0)
        return;
    // Clearing first makes sure the selection really changes, even when item 0 was selected
    // already. The change signal sets the remembered tool field, which appendField then adds.
    tools->clearSelection();
    tools->item(0)->setSelected(true);
    appendField();
}

QListWidgetItem *formFieldList::usedItem(const QString &text, int iconType, int fieldId) const
{
    auto *item = new QListWidgetItem(QIcon(Str::fieldTypeIcon(iconType)), text);
    item->setData(Qt::UserRole, fieldId);
    if (options.editableItems)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    return item;
}

void formFieldList::selectOnly(QListWidgetItem *item)
{
    used->clearSelection();
    used->setCurrentItem(item);
    item->setSelected(true);
}

void formFieldList::styleUsed()
{
    if (options.styleItems)
        usefulFunctions::styleListItems(used);
}

int formFieldList::selectedFieldId() const
{
    return itemId(firstSelected(used));
}

QString formFieldList::selectedText() const
{
    QListWidgetItem *item = firstSelected(used);
    return item ? item->text() : QString();
}

QStringList formFieldList::usedTexts() const
{
    QStringList texts;
    for (int row = 0; row < used->count(); ++row)
        texts << used->item(row)->text();
    return texts;
}

void formFieldList::selectedToolFieldChanged()
{
    QListWidgetItem *item = firstSelected(tools);
    toolFieldId = item ? itemId(item) : -1;
    toolFieldText = item ? item->text() : QString();
}

void formFieldList::appendField()
{
    addField(-1);
}

void formFieldList::insertField(int row)
{
    addField(row);
}

// The store is asked before the list is touched, so a refusal leaves both as they were.
void formFieldList::addField(int row)
{
    const bool atEnd = row < 0 || row >= used->count();
    // With entries 7, 9 and 4, row 1 gives 9 and row 3 gives -1, meaning the end. It is read
    // before inserting, since the row then holds the new item.
    const int beforeId = atEnd ? -1 : itemId(used->item(row));
    int entryId = -1;
    int iconType = -1;
    if (entries.make) {
        if (toolFieldId == -1 || (entryId = entries.make(toolFieldId, toolFieldText, beforeId)) == -1)
            return;
        iconType = entries.type(entryId);
    } else {
        omField *field = omObject::fieldById(current, toolFieldId);
        // Without `make`, a field can be used only once, and the store may still refuse it in
        // `add`.
        if (!field || entries.ids().contains(field->id) || !entries.add(field, beforeId))
            return;
        entryId = field->id;
        iconType = field->type;
    }
    QListWidgetItem *item = usedItem(toolFieldText, iconType, entryId);
    if (atEnd)
        used->addItem(item);
    else
        used->insertItem(row, item);
    selectOnly(item);
    styleUsed();
    usefulFunctions::markInvalid(used, false);
    markUsedToolFields();
}

// newRow counts rows as they stand before the move, with the row count meaning the end.
void formFieldList::moveField(int newRow)
{
    QListWidgetItem *selected = firstSelected(used);
    if (!selected)
        return;
    const int oldRow = used->row(selected);
    if (newRow == oldRow || newRow < 0)
        return;
    newRow = qMin(newRow, used->count());
    const int fieldId = itemId(selected);
    // Taken before the copy goes in; afterwards newRow would hold the copy, and the entry would be
    // told to move before itself.
    const int beforeId = newRow < used->count() ? itemId(used->item(newRow)) : -1;
    QListWidgetItem *moved = usedItem(selected->text(), entries.type(fieldId), fieldId);
    used->insertItem(newRow, moved);
    entries.move(fieldId, beforeId);
    // The original shifts down by one when the copy went in above it. Moving row 0 to 3 removes
    // row 0; moving row 3 to 1 removes row 4.
    delete used->takeItem(oldRow < newRow ? oldRow : oldRow + 1);
    selectOnly(moved);
    styleUsed();
}

void formFieldList::moveFieldToEnd()
{
    QListWidgetItem *selected = firstSelected(used);
    if (!selected)
        return;
    const int fieldId = itemId(selected);
    entries.move(fieldId, -1);
    // The copy is made first because it reads the text of the item deleted next.
    QListWidgetItem *moved = usedItem(selected->text(), entries.type(fieldId), fieldId);
    delete used->takeItem(used->row(selected));
    used->addItem(moved);
    selectOnly(moved);
    styleUsed();
}

void formFieldList::deleteField()
{
    QListWidgetItem *selected = firstSelected(used);
    if (!selected)
        return;
    // With this option the object with id 0 keeps its last entry, so its list cannot be emptied
    // from here.
    if (options.keepLastOfObjectZero && current && current->id == 0 && used->count() == 1)
        return;
    entries.remove(itemId(selected));
    // takeItem only detaches the item; the caller owns it then and has to delete it.
    delete used->takeItem(used->row(selected));
    styleUsed();
    markUsedToolFields();
}

void formFieldList::selectedFieldChanged()
{
    const bool any = firstSelected(used);
    if (options.panel)
        options.panel->setVisible(any);
    emit EntrySelected(any ? selectedFieldId() : -1);
}

void formFieldList::fieldContextMenu(QPoint pos)
{
    // The menu opens only over an entry. The position is relative to the viewport, hence the
    // mapping from there.
    if (used->itemAt(pos))
        menu->popup(used->viewport()->mapToGlobal(pos));
}

void formFieldList::markUsedToolFields()
{
    if (loading || !current || !options.markUsed)
        return;
    QSet<int> usedIds;
    for (int row = 0; row < used->count(); ++row)
        usedIds.insert(itemId(used->item(row)));
    for (int row = 0; row < tools->count(); ++row) {
        QListWidgetItem *item = tools->item(row);
        const int fieldId = itemId(item);
        // A row whose id is not a field of the current object keeps its colour.
        if (!omObject::fieldById(current, fieldId))
            continue;
        // Clearing the role, instead of setting a colour, gives the row back the view's default
        // text colour.
        if (usedIds.contains(fieldId))
            item->setForeground(QColor(QStringLiteral("#aaa")));
        else
            item->setData(Qt::ForegroundRole, QVariant());
    }
}

// Finishes an inline edit that is still open, so that its text reaches the item. commitData has to
// come before closeEditor, which would otherwise discard the typed text.
void formFieldList::commitOpenEditor()
{
    for (int row = 0; row < used->count(); ++row) {
        const QModelIndex index = used->model()->index(row, 0);
        QWidget *editor = used->indexWidget(index);
        if (!editor)
            continue;
        QAbstractItemDelegate *delegate = used->itemDelegate(index);
        emit delegate->commitData(editor);
        emit delegate->closeEditor(editor, QAbstractItemDelegate::NoHint);
        return;
    }
}

void formFieldList::dropAt(QObject *source, const QPoint &point)
{
    const int kind = source == tools ? 1 : source == used ? 2 : 0;
    QListWidgetItem *under = used->itemAt(point);
    const int row = under ? used->row(under) : -1;
    // dropRow answers row + 1 exactly when the point lies in the lower half, so both share one
    // rule for the middle.
    const bool lower = under && dropRow(used, point) == row + 1;
    QListWidgetItem *selected = firstSelected(used);
    const DropStep step = dropStep(kind, row, lower, selected ? used->row(selected) : -1);
    switch (step.action) {
    case Drop::Append: appendField(); break;
    case Drop::MoveToEnd: moveFieldToEnd(); break;
    case Drop::Insert: insertField(step.row); break;
    case Drop::Move: moveField(step.row); break;
    case Drop::Ignore: break;
    }
}

bool formFieldList::eventFilter(QObject *watched, QEvent *event)
{
    // Compared by the pointers kept: the lists may be half destroyed here.
    if (watched == usedViewport && options.drops) {
        if (event->type() == QEvent::DragEnter) {
            QListWidgetItem *tool = firstSelected(tools);
            // A drag is refused when the selected offered item carries no id or when neither list
            // has a selection.
            const bool refused = tool ? !tool->data(Qt::UserRole).isValid() : !firstSelected(used);
            if (refused)
                event->ignore();
            return refused;
        }
        if (event->type() == QEvent::Drop) {
            auto *drop = static_cast<QDropEvent *>(event);
            dropAt(drop->source(), drop->pos());
            // Not accepted: the dragging list must not remove its item.
            drop->setDropAction(Qt::IgnoreAction);
            drop->ignore();
            // Ends the event here, so the list's own drop handling does not add a second row.
            return true;
        }
    }
    // The focus test keeps Delete from removing the entry while an inline editor has the focus and
    // the key is meant for its text.
    if (watched == used && options.deleteKey && event->type() == QEvent::KeyRelease
        && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete && used->hasFocus())
        deleteField();
    return QObject::eventFilter(watched, event);
}
