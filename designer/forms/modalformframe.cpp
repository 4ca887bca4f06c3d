/*
 * Carries a form designer from its bare widgets to a saved form. buildFrame stores the widget set
 * that the other methods use, so it has to run first, and connectFrame then wires the signals. A
 * choice in the object box, by the user or through selectStoredObject, ends in formObjChanged,
 * which moves the working form to that object and refills what depends on it. save runs the
 * checks, copies the editors into the working form and passes it on through handOut.
 */
#include "designer/forms/modalformframe.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/forms/formnamecheck.h"
#include "designer/forms/formobjectbox.h"
#include "designer/forms/formtabs.h"
#include "designer/modalframe.h"
#include "designer/structure/sdiobjects.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "widgets/multibox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeySequence>
#include <QLineEdit>
#include <QToolButton>

modalFormFrame::modalFormFrame(sdiObjects *pane, MainHost *host, const QStringList &names, bool edit, bool copy)
    : sizeSavingDialog(host ? host->mainWidget() : nullptr), sdi(pane), structNames(names), isEdit(edit),
      isCopy(copy), frameHost(host)
{
}

modalFormFrame::~modalFormFrame() = default;

void modalFormFrame::buildFrame(const Widgets &widgets, int sizeMode)
{
    w = widgets;
    setMainWindow(frameHost);
    // The size is looked up by objectName(), so the designer must have set up its widgets, and
    // with them its name, before this call.
    setupSize(frameHost ? frameHost->dialogSize(objectName()) : QSize(), sizeMode);
    formNameCheck::setValidators(w.editName, w.editPrefix);
    w.editName->setFocus();
    // Disabling stops only the user: selectStoredObject can still set the index from code.
    w.boxObj->setEnabled(!isEdit);
}

void modalFormFrame::connectFrame(bool typing)
{
    modalFrame::styleButtons(w.save, Str::okIcon(), w.cancel);
    // The signal also fires for changes made from code, and selectStoredObject relies on that:
    // before this connection a stored object would be selected without being loaded.
    connect(w.boxObj, qOverload<int>(&QComboBox::currentIndexChanged), this, &modalFormFrame::formObjChanged);
    if (typing) {
        modalFrame::addEnterKeys(w.save);
        w.save->setShortcut(QKeySequence::Save);
        connect(w.editName, &QLineEdit::textEdited, this, &modalFormFrame::formNameEdited);
        // textChanged also reports setText, so a loaded prefix is fitted as well, while the
        // textEdited connections react to typing alone and leave loaded values unchecked.
        connect(w.editPrefix, &QLineEdit::textChanged, this, &modalFormFrame::formPrefixChanged);
        connect(w.editPrefix, &QLineEdit::textEdited, this, &modalFormFrame::formPrefixEdited);
    }
    connect(w.save, &QToolButton::clicked, this, &modalFormFrame::save);
    connect(w.cancel, &QToolButton::clicked, this, &QDialog::reject);
    connectOwn();
}

void modalFormFrame::fillObjectBox(bool objectZero)
{
    formObjectBox::fill(w.boxObj, sdi ? sdi->objects : QList<omObject *>(), objectZero);
}

void modalFormFrame::makeRecordBoxes(QWidget *parent, QGridLayout *grid, int controlRow, int visibleRow,
                                     int editableRow, QSizePolicy::Policy controlHeight)
{
    actionNames = formTabs::actionNames();
    const auto make = [parent, grid](const QString &name, int row) {
        auto *box = new MultiBox(parent);
        box->setObjectName(name);
        grid->addWidget(box, row, 1);
        return box;
    };
    boxControl = make(QStringLiteral("boxControl"), controlRow);
    boxControl->setSizePolicy(QSizePolicy::Expanding, controlHeight);
    // A negative row leaves the box pointer null, which is how the other methods know that this
    // kind of form has no such box.
    if (visibleRow >= 0)
        boxVisible = make(QStringLiteral("boxVisible"), visibleRow);
    if (editableRow >= 0)
        boxEditable = make(QStringLiteral("boxEditable"), editableRow);
    formTabs::fill(boxControl, actionNames);
}

bool modalFormFrame::startsAfresh() const
{
    // A plain copy gives false here until copyMoved is set; from then on it is treated like a new
    // form for as long as the dialog lives.
    return (!isEdit && !isCopy) || copyMoved;
}

void modalFormFrame::loadNames(const omForm &stored, bool editUnlessCopy)
{
    // A copy keeps originalFullName empty and its source's name among the taken ones. An edit
    // takes its own name out of that list, so it does not collide with itself.
    if (isCopy) {
        w.editName->setText(stored.name + QLatin1Char(' ') + trText(QStringLiteral("- copy")));
    } else if (isEdit || editUnlessCopy) {
        originalName = stored.name;
        originalFullName = stored.fullName();
        structNames = formNameCheck::takenWithout(structNames, originalFullName);
        w.editName->setText(stored.name);
    }
    w.editName->selectAll();
    w.editPrefix->setText(stored.prefix);
    w.editGroup->setText(stored.group);
}

bool modalFormFrame::selectStoredObject()
{
    // The working form must already hold the stored objId. If the box lacks that object, nothing
    // is changed and loadedObjId stays as it was.
    const int index = w.boxObj->findData(working().objId);
    if (index < 0)
        return false;
    inSetForm = true;
    loadedObjId = working().objId;
    // QComboBox signals only a real change of index, so when the wanted entry is already current
    // the slot is called by hand; otherwise the form's object would never be loaded.
    if (w.boxObj->currentIndex() == index)
        formObjChanged(index);
    else
        w.boxObj->setCurrentIndex(index);
    inSetForm = false;
    return true;
}

void modalFormFrame::checkRecordBoxes()
{
    const RecordLists lists = recordLists();
    if (boxControl && lists.buttons)
        formTabs::check(boxControl, *lists.buttons);
    if (boxVisible && lists.tabs)
        formTabs::check(boxVisible, *lists.tabs);
    if (boxEditable && lists.editTabs)
        formTabs::check(boxEditable, *lists.editTabs);
}

void modalFormFrame::nameAfterObject(const omObject *object)
{
    // Only an empty name is filled: after choosing object A and then B, the name is still A's.
    // Stored forms keep their names for the same reason.
    if (w.editName->text().isEmpty()) {
        w.editName->setText(object->name);
        w.editPrefix->setText(QStringLiteral("_"));
    }
    usefulFunctions::markInvalid(w.boxObj, false);
}

void modalFormFrame::formObjChanged(int idx)
{
    // With no current entry (idx -1) the data is invalid and objId becomes -1. That is still
    // written to the working form, so it never keeps an object the box no longer shows.
    const QVariant data = w.boxObj->itemData(idx);
    const int objId = data.isValid() ? data.toInt() : -1;
    working().objId = objId;
    if (objId == -1)
        return;
    // A copy loaded with object 5 counts as moved once the user picks 8, and picking 5 again does
    // not undo it. The flag is set before startsAfresh is asked, so this same pass already starts
    // afresh.
    if (isCopy && !inSetForm && objId != loadedObjId && !copyMoved) {
        copyMoved = true;
        copyMovedAway();
    }
    const bool fresh = startsAfresh();
    const RecordLists lists = recordLists();
    // While the form starts afresh, each change of object ticks all actions again and drops
    // earlier choices in this box.
    if (fresh && boxControl && lists.buttons) {
        *lists.buttons = actionNames.keys();
        formTabs::check(boxControl, *lists.buttons);
    }
    omObject *object = sdi ? sdi->objById(objId) : nullptr;
    if (!object)
        return;
    // Painting is held until the matching call below; a return added between the two would leave
    // the dialog without updates.
    setUpdatesEnabled(false);
    nameAfterObject(object);
    if (boxVisible || boxEditable) {
        tabNames = formTabs::tabNames(object);
        for (MultiBox *box : {boxVisible, boxEditable})
            if (box)
                formTabs::fill(box, tabNames);
        // For a stored form the tabs are only offered here; its own lists stay untouched, and
        // checkRecordBoxes has to be called to tick them.
        if (fresh) {
            for (QList<int> *tabs : {lists.tabs, lists.editTabs})
                if (tabs)
                    *tabs = tabNames.keys();
            checkRecordBoxes();
        }
    }
    // The old object's entries go before setObject runs, so the field list does not meet the new
    // object with fields that belong to another.
    if (fresh)
        clearFields();
    formFieldList *fields = objectFields();
    if (fields)
        fields->setObject(object);
    objectChosen(object, fresh);
    setUpdatesEnabled(true);
    if (fields)
        fields->markUsedToolFields();
}

void modalFormFrame::formNameEdited(QString name)
{
    formNameCheck::nameEdited(w.editName, w.editPrefix, name, structNames);
}

void modalFormFrame::formPrefixEdited(QString prefix)
{
    formNameCheck::prefixEdited(w.editName, prefix, structNames);
}

void modalFormFrame::formPrefixChanged(QString prefix)
{
    formNameCheck::fitPrefix(frameHost, w.editPrefix, prefix);
}

void modalFormFrame::save()
{
    beforeSave();
    if (formNameCheck::refuseSave(w.editName, w.editPrefix, originalFullName, structNames))
        return;
    const int objId = formNameCheck::chosenObject(w.boxObj);
    if (objId == -1)
        return;
    // Without a usedFields widget an empty form is accepted.
    if (w.usedFields && !hasFields()) {
        usefulFunctions::markInvalid(w.usedFields, true);
        return;
    }
    if (!checkOwn())
        return;

    // Every check passed: only now is an id taken.
    omForm &form = working();
    // An edit keeps its id, while a new form or a copy takes the next one: with nextObjId at 41
    // the form gets 41 and the counter moves to 42.
    if (!isEdit && sdi)
        form.id = sdi->nextObjId++;
    form.name = w.editName->text().trimmed();
    form.objId = objId;
    form.prefix = w.editPrefix->text().trimmed();
    form.group = w.editGroup->text().trimmed();
    const RecordLists lists = recordLists();
    // A list whose box was not made is skipped and keeps its present content.
    if (boxControl && lists.buttons)
        *lists.buttons = formTabs::checked(boxControl);
    if (boxVisible && lists.tabs)
        *lists.tabs = formTabs::checked(boxVisible);
    if (boxEditable && lists.editTabs)
        *lists.editTabs = formTabs::checked(boxEditable);
    // Runs after the shared values are written, so a designer's own writes have the last word.
    writeOwn();
    handOut();
    accept();
}
