#pragma once

// The form field list editor of the form designers: the tool list of the
// fields of the form's object and the used list of the form's entries,
// whose order is the order of the entries. Items carry their field id under
// Qt::UserRole. The editor finds entries by field id, so an entry whose
// field the object lacks (shown by no item) keeps its place and is kept.
// - `Entries` says how the form keeps its entries (`fieldEntries` makes it
//   for a list of shared entries and an entry factory, which also attaches
//   any inner entry);
// - `Options` chooses the offered fields, the object-0 rule (the last entry
//   of a form of object 0 cannot be deleted), the list delegate, the item
//   style and whether each list takes the focus;
// - `setObject` refills the tool list (both lists emptied), `load` fills the
//   used list from the entries, `appendFirstTool` appends the first offered
//   field;
// - drops on the used list follow `dropStep`; the Delete key and the context
//   menu delete the selected entry;
// - entries that are not fields (the extra columns a tool item of a type
//   makes any number of times) come through `Entries::make` and `text`
//   (`madeEntries` builds them for a list of shared entries);
// - `EntrySelected` tells the dialog which entry to show (-1: none; the
//   panel given in the options is then hidden).
#include <QList>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <functional>

class ContextMenu;
class QAction;
class QEvent;
class QListWidget;
class QListWidgetItem;
class QWidget;
class omField;
class omObject;

class formFieldList : public QObject
{
    Q_OBJECT
public:
    struct Entries {
        std::function<QList<int>()> ids;      // the entries' field ids, in order
        std::function<int(int fieldId)> type; // the entry's type code; -1 when none
        // Makes the entry of the field and puts it before the entry of
        // `beforeId` (-1: at the end); false when the type has no entry.
        std::function<bool(omField *field, int beforeId)> add;
        std::function<void(int fieldId, int beforeId)> move;
        std::function<void(int fieldId)> remove;
        // Set for entries that are not fields (then `add` is not used):
        // makes the entry of the tool item's data and text before the entry
        // of `beforeId` (-1: at the end) and gives its id, -1 for none.
        std::function<int(int toolData, const QString &toolText, int beforeId)> make;
        std::function<QString(int id)> text; // the text of an entry's item
    };
    struct Options {
        std::function<bool(const omField *)> offered; // default: value types
        bool keepLastOfObjectZero = true;
        bool listDelegate = true;
        bool styleItems = true;
        bool usedListFocus = true;
        bool toolListFocus = false; // true: the tool list keeps the form's policy
        QWidget *panel = nullptr; // hidden while no entry is selected
        bool markUsed = true;       // tool items of used fields turn grey
        bool drops = true;          // drops on the used list
        bool deleteKey = true;      // the Delete key on the used list
        bool editableItems = false; // used items edited in place
    };

    // What a drop on the used list does: `row` for Insert and Move.
    enum class Drop { Ignore, Append, MoveToEnd, Insert, Move };
    struct DropStep {
        Drop action;
        int row;
    };
    // `source` 1 the tool list, 2 the used list, else foreign; `itemRow`
    // the row under the point (-1 none), `lowerHalf` whether the point lies
    // below that item's middle, `selectedRow` the used list's selection.
    static DropStep dropStep(int source, int itemRow, bool lowerHalf, int selectedRow);
    // The row a drop at `point` (viewport coordinates) lands on: the item's
    // row, or the next one below its middle; -1 over no item.
    static int dropRow(const QListWidget *list, const QPoint &point);

    formFieldList(QListWidget *tools, QListWidget *used, const Entries &entries, const Options &options,
                  QObject *parent);

    void setObject(omObject *object);
    omObject *object() const { return current; }
    void load(const QString &lastFieldName);
    void appendFirstTool();
    // Does the drop of `source` at `point` on the used list's viewport.
    void dropAt(QObject *source, const QPoint &point);

    int selectedFieldId() const;
    // The text of the selected used item; empty when none.
    QString selectedText() const;
    QStringList usedTexts() const;
    QAction *deleteAction() const { return deleteEntry; }
    // An item of the used list being edited in place takes the typed text
    // and its editor closes (a window-wide key may act before the editor).
    void commitOpenEditor();

    int toolFieldId = -1;
    QString toolFieldText;
    bool loading = false;

public slots:
    void appendField();
    void insertField(int row);
    void moveField(int newRow);
    void moveFieldToEnd();
    void deleteField();
    void selectedToolFieldChanged();
    void selectedFieldChanged();
    void fieldContextMenu(QPoint pos);
    void markUsedToolFields();

signals:
    void EntrySelected(int fieldId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QListWidgetItem *usedItem(const QString &text, int iconType, int fieldId) const;
    void selectOnly(QListWidgetItem *item);
    void styleUsed();
    void addField(int row);

    QListWidget *tools;
    QListWidget *used;
    QWidget *usedViewport;
    Entries entries;
    Options options;
    omObject *current = nullptr;
    ContextMenu *menu;
    QAction *deleteEntry;
};

// The editor's view of a list of shared entries (members `id` and `type`),
// with the factory that makes the entry of a field (null: none).
template <class Ptr>
formFieldList::Entries fieldEntries(QList<Ptr> &list, std::function<Ptr(omField *)> make)
{
    auto indexOf = [&list](int fieldId) {
        for (int i = 0; i < list.size(); ++i)
            if (list.at(i) && list.at(i)->id == fieldId)
                return i;
        return -1;
    };
    auto insertBefore = [&list, indexOf](const Ptr &entry, int beforeId) {
        const int at = beforeId == -1 ? -1 : indexOf(beforeId);
        list.insert(at == -1 ? list.size() : at, entry);
    };
    formFieldList::Entries entries;
    entries.ids = [&list] {
        QList<int> ids;
        for (const Ptr &entry : list)
            ids << (entry ? entry->id : -1);
        return ids;
    };
    entries.type = [&list, indexOf](int fieldId) {
        const int at = indexOf(fieldId);
        return at == -1 ? -1 : list.at(at)->type;
    };
    entries.add = [make, insertBefore](omField *field, int beforeId) {
        const Ptr entry = make(field);
        if (!entry)
            return false;
        insertBefore(entry, beforeId);
        return true;
    };
    entries.move = [&list, indexOf, insertBefore](int fieldId, int beforeId) {
        const int from = indexOf(fieldId);
        if (from == -1 || fieldId == beforeId)
            return;
        insertBefore(list.takeAt(from), beforeId);
    };
    entries.remove = [&list, indexOf](int fieldId) {
        const int at = indexOf(fieldId);
        if (at != -1)
            list.removeAt(at);
    };
    return entries;
}

// The editor's view of a list of shared entries (members `id` and `type`)
// made from tool items: `make` builds the entry of a tool item's data and
// text (null: none), `text` gives an entry's item text.
template <class Ptr>
formFieldList::Entries madeEntries(QList<Ptr> &list, std::function<Ptr(int toolData, const QString &toolText)> make,
                                   std::function<QString(const Ptr &)> text)
{
    formFieldList::Entries entries = fieldEntries<Ptr>(list, std::function<Ptr(omField *)>());
    entries.add = nullptr;
    const auto move = entries.move;
    entries.make = [&list, make, move](int toolData, const QString &toolText, int beforeId) {
        const Ptr entry = make(toolData, toolText);
        if (!entry)
            return -1;
        list.append(entry);
        if (beforeId != -1)
            move(entry->id, beforeId);
        return entry->id;
    };
    entries.text = [&list, text](int id) {
        for (const Ptr &entry : list)
            if (entry && entry->id == id)
                return text(entry);
        return QString();
    };
    return entries;
}
