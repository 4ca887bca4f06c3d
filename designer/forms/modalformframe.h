#pragma once

// The base of the form designers. It holds what every kind shares: the name,
// prefix and group editors with their checks, the object box, the record
// action and tab boxes, Save with its checks and keys, and the loading of a
// stored form into them. A designer adds its form, its own widgets and its
// own loading, checks and writes through the hooks, and declares its own
// SaveForm. `modalFormOn` adds the working copy of a form kind with a field
// list, the field list editor's actions, and emits that SaveForm.
#include "designer/forms/formfieldlist.h"
#include "widgets/sizesavingdialog.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QSizePolicy>
#include <QString>
#include <QStringList>

class MainHost;
class MultiBox;
class QComboBox;
class QGridLayout;
class QLineEdit;
class QToolButton;
class QWidget;
class omForm;
class omObject;
class sdiObjects;

class modalFormFrame : public sizeSavingDialog
{
    Q_OBJECT
public:
    // The widgets every form designer names alike.
    struct Widgets {
        QLineEdit *editName = nullptr;
        QLineEdit *editPrefix = nullptr;
        QLineEdit *editGroup = nullptr;
        QComboBox *boxObj = nullptr;
        QToolButton *save = nullptr;
        QToolButton *cancel = nullptr;
        // Marked when Save finds no fields; none where a form may have none.
        QWidget *usedFields = nullptr;
    };
    template <class Ui>
    static Widgets widgetsOf(Ui *ui)
    {
        Widgets w;
        w.editName = ui->editName;
        w.editPrefix = ui->editPrefix;
        w.editGroup = ui->editGroup;
        w.boxObj = ui->boxObj;
        w.save = ui->ctrl_Save;
        w.cancel = ui->ctrl_Cancel;
        return w;
    }

    // `host` is the main window's service the dialog sizes itself by.
    modalFormFrame(sdiObjects *pane, MainHost *host, const QStringList &names, bool edit, bool copy);
    ~modalFormFrame() override;

    // A stored form is edited (not a new one, nor a copy).
    bool editing() const { return isEdit; }

public slots:
    void formNameEdited(QString name);
    void formPrefixChanged(QString prefix);
    void formPrefixEdited(QString prefix);
    void formObjChanged(int idx);
    void save();

protected:
    // The form's record lists the boxes edit; null for one the kind lacks.
    struct RecordLists {
        QList<int> *buttons = nullptr;
        QList<int> *tabs = nullptr;
        QList<int> *editTabs = nullptr;
    };

    // Sizes the dialog on the form the designer has set up (`sizeMode` as
    // sizeSavingDialog::setupSize takes it) and readies the name editors and
    // the object box, which an edit cannot change.
    void buildFrame(const Widgets &widgets, int sizeMode);
    // The Save and Cancel buttons and the object box wired up, then the
    // designer's own widgets; with `typing` the name and prefix editors are
    // checked as they are typed and Enter and the Save key press Save (the
    // plain designers check at Save only).
    void connectFrame(bool typing = true);
    // The object box offers the project's objects (with `objectZero` the
    // main object too).
    void fillObjectBox(bool objectZero = false);
    // The record action box, and the visible and editable tab boxes, in
    // `grid` at the rows given (-1: the kind has no such box).
    void makeRecordBoxes(QWidget *parent, QGridLayout *grid, int controlRow, int visibleRow, int editableRow,
                         QSizePolicy::Policy controlHeight);

    // A new form, or a copy whose object was changed: it starts afresh.
    bool startsAfresh() const;
    // Puts the stored form's name (for a copy, marked as one), prefix and
    // group into the editors; an edited form's full name leaves the taken
    // names. `editUnlessCopy` loads every form that is not a copy as an edit.
    void loadNames(const omForm &stored, bool editUnlessCopy = false);
    // Chooses the working form's object in the box, as loaded rather than
    // changed; false when the box does not offer it.
    bool selectStoredObject();
    // Ticks the record boxes by the working form's lists.
    void checkRecordBoxes();
    // The structure pane the designer works for; null in a bare dialog.
    sdiObjects *structurePane() const { return sdi; }

    // The working copy as a form, and its record lists.
    virtual omForm &working() = 0;
    virtual RecordLists recordLists() { return {}; }
    // The list the object chosen refills; none for a kind without one.
    virtual formFieldList *objectFields() const { return nullptr; }
    // The designer's own connections, made after the frame's.
    virtual void connectOwn() {}
    virtual bool hasFields() const { return true; }
    virtual void clearFields() {}
    // A copy moved to another object drops what it had of the old one.
    virtual void copyMovedAway() {}
    // The object chosen, once the field list has taken it; `fresh` as
    // startsAfresh says.
    virtual void objectChosen(omObject *object, bool fresh)
    {
        Q_UNUSED(object)
        Q_UNUSED(fresh)
    }
    // Runs first at Save.
    virtual void beforeSave() {}
    // Refuses with a mark; runs before the id is taken.
    virtual bool checkOwn() { return true; }
    virtual void writeOwn() {}
    // Emits the designer's SaveForm with the working copy.
    virtual void handOut() = 0;

    MainHost *frameHost;
    Widgets w;

private:
    // A new name comes from the object chosen while the editor is empty.
    void nameAfterObject(const omObject *object);

    sdiObjects *sdi;
    QStringList structNames;
    QString originalName;
    QString originalFullName;
    bool isEdit;
    bool isCopy;
    QMap<int, QString> actionNames;
    QMap<int, QString> tabNames;
    MultiBox *boxControl = nullptr;
    MultiBox *boxVisible = nullptr;
    MultiBox *boxEditable = nullptr;

    // Set while a stored form's object is chosen: that is no move of a copy.
    bool inSetForm = false;
    int loadedObjId = -1;
    bool copyMoved = false;
};

// A designer of a form kind whose entries are in `fields`, edited in its
// field list: the working copy it edits (for an edit too, so Cancel leaves
// the stored form as it was), handed out through the designer's SaveForm
// with the field list's selection. The designer makes the list once, in its
// constructor.
template <class Form, class Designer>
class modalFormOn : public modalFormFrame
{
public:
    using modalFormFrame::modalFormFrame;

    Form formEdit;

    // The field list editor's actions.
    void appendField() { list->appendField(); }
    void insertField(int row) { list->insertField(row); }
    void moveField(int newRow) { list->moveField(newRow); }
    void moveFieldToEnd() { list->moveFieldToEnd(); }
    void deleteField() { list->deleteField(); }
    void selectedToolFieldChanged() { list->selectedToolFieldChanged(); }
    void selectedFieldChanged() { list->selectedFieldChanged(); }
    void fieldContextMenu(QPoint pos) { list->fieldContextMenu(pos); }
    void markUsedToolFields() { list->markUsedToolFields(); }

protected:
    omForm &working() override { return formEdit; }
    bool hasFields() const override { return !formEdit.fields.isEmpty(); }
    void clearFields() override { formEdit.fields.clear(); }
    formFieldList *objectFields() const override { return list; }
    void handOut() override { emit static_cast<Designer *>(this)->SaveForm(&formEdit, list->selectedText()); }

    formFieldList *fieldList() const { return list; }
    // Makes the list over the form's entries, a child of the designer.
    formFieldList *makeFieldList(QListWidget *tools, QListWidget *used, const formFieldList::Entries &entries,
                                 const formFieldList::Options &options)
    {
        list = new formFieldList(tools, used, entries, options, this);
        return list;
    }

private:
    formFieldList *list = nullptr;
};
