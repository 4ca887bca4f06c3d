// The form windows of the main area (object panes and form views), kept for
// reuse, and the record cards opened over them.
#include "app/mainwindow.h"

#include "app/formwindowfactory.h"
#include "app/windowlinks.h"
#include "core/enums.h"
#include "core/settings.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/structure/sdiobjects.h"
#include "model/forms/omform.h"
#include "model/forms/omformhtml.h"
#include "model/omobject.h"
#include "ui_mainwindow.h"
#include "widgets/interaction/interaction.h"
#include "widgets/sizesavingdialog.h"

#include <QDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTimer>

namespace {
// Opens objects and forms in the main area and runs record cards over them. openSdiForm turns an
// id into a window, which formMakers builds once and formWindows keeps for the next opening. The
// windows ask for cards through signals, and the openModal family tells who asked by the prefix
// and id in the sender's object name, so these prefixes must match the names given at creation.
// windowStack and windowKinds run in parallel as the chain of asking windows: pushCard adds a
// card, dlgFinished removes it and makes the window below the requester again.
const QLatin1String objectPanePrefix("formSdi");
const QLatin1String viewPrefix("viewForm");
const QLatin1String pickerPrefix("formSelect");

// The id after the first "_" of an object name; -1 without one.
int nameId(const QString &name)
{
    // "formSdi_12" gives 12; "formModal_3_4" gives -1, since "3_4" is not a number.
    const int at = name.indexOf(QLatin1Char('_'));
    bool ok = false;
    const int id = at < 0 ? -1 : name.mid(at + 1).toInt(&ok);
    return ok ? id : -1;
}

// The icons the menu gives its entries by kind; only a project image is
// handed on to a view.
bool isStandardIcon(const QString &icon)
{
    if (icon.isEmpty())
        return false;
    if (icon == Str::objectIcon(1) || icon == Str::objectIcon(2) || icon == Str::formIcon(1, true))
        return true;
    // The loop relies on the enum's values running without a gap from Form_Link to
    // Form_EmailNotify; the icon of a type outside that range would pass for a project image.
    for (int type = Enums::Form_Link; type <= Enums::Form_EmailNotify; ++type)
        if (icon == Str::formIcon(type, false))
            return true;
    return false;
}

// An HTML form shown in a window of its own rather than in the main area.
bool inOwnWindow(const omForm *form)
{
    if (form->type != Enums::Form_Html)
        return false;
    // The cast covers a form whose type says HTML but whose class is another; it then opens in the
    // main area. So does view mode 1, while any other mode means a window of its own.
    auto *html = dynamic_cast<const omFormHtml *>(form);
    return html && html->viewMode != 1;
}

QHash<int, QString> valuesOf(const QMap<int, QString> &record)
{
    QHash<int, QString> values;
    for (auto it = record.cbegin(); it != record.cend(); ++it)
        values.insert(it.key(), it.value());
    return values;
}

// A card tells the window that opened it about the record it saved.
void connectCardUpdate(QObject *card, QObject *opener)
{
    // Signal and slot are given by name and matched at run time, so a wrong name shows up as a
    // warning from Qt and a missing connection, not as a build error.
    const NamedLink link = windowLinks::cardUpdate();
    QObject::connect(card, link.signal, opener, link.slot);
}
} // namespace

void MainWindow::openSdiForm(int objFormId, int rIdToSel, const QString &icon, bool warnOnNavFail)
{
    SetBg(settings.wallpaper);
    debugLine(QStringLiteral("MW openSdiForm %1 %2").arg(objFormId).arg(rIdToSel));
    const QString menuIcon = isStandardIcon(icon) ? QString() : icon;
    // Objects and forms share one range of ids here and in formWindows; an object is looked up
    // first and wins.
    omObject *object = objById(objFormId);
    omForm *form = object ? nullptr : formById(objFormId);
    if (!object && !form)
        return;
    // A window of its own leaves the main area, its checked button and the
    // chain of asking windows as they are.
    if (form && inOwnWindow(form)) {
        // openSdi has already checked the button of the requested id, so the check goes back to
        // the window still shown in the main area.
        checkMenuButton(currentId);
        openHtmlView(form, menuIcon, true);
        return;
    }
    hidePanes();
    // Set before the window opens, because openFormView puts it back to -1 for a form type it does
    // not know.
    currentId = objFormId;
    QWidget *shown = object ? openObjectPane(objFormId, rIdToSel, warnOnNavFail)
                            : openFormView(form, rIdToSel, menuIcon, warnOnNavFail);
    // A new main window starts the chain afresh, also when none could be opened; the chain is then
    // empty. Kind 1 stands for an object pane and 4 for a form view.
    windowStack.clear();
    windowKinds.clear();
    if (shown) {
        windowStack.append(shown);
        windowKinds.append(object ? 1 : 4);
    }
}

// The kept window of an id, or a new one with its name and connections;
// null when the kind has no window class.
QWidget *MainWindow::openFormWindow(int kind, int id, const QString &icon)
{
    if (QWidget *kept = formWindows.value(id))
        return kept;
    // The entry may still exist with a null pointer when its window was deleted elsewhere; it is
    // dropped before a new window is made.
    formWindows.remove(id);
    if (!formMakers->canCreate(kind)) {
        debugLine(QStringLiteral("MW no window class %1 for %2").arg(FormWindowFactory::kindName(kind)).arg(id));
        return nullptr;
    }
    QWidget *window = formMakers->createWindow(kind, this, id, icon);
    if (!window)
        return nullptr;
    const QString prefix = kind == FormWindowFactory::ObjectPane ? QString(objectPanePrefix) : QString(viewPrefix);
    // The name, such as "formSdi_12" or "viewForm_7", is more than a label: openModal reads the
    // asking window from it, closeFormWindows finds windows by it, and the saved geometry is
    // stored under it.
    window->setObjectName(QStringLiteral("%1_%2").arg(prefix).arg(id));
    connectFormWindow(kind, window);
    formWindows.insert(id, window);
    return window;
}

void MainWindow::connectFormWindow(int kind, QWidget *window)
{
    for (const NamedLink &link : windowLinks::toMainWindow(kind))
        connect(window, link.signal, this, link.slot);
}

QWidget *MainWindow::openObjectPane(int objId, int rIdToSel, bool warnOnNavFail)
{
    // Must be read before openFormWindow, which enters the new window in formWindows; only a new
    // pane is added to the layout.
    const bool isNew = !formWindows.value(objId);
    QWidget *pane = openFormWindow(FormWindowFactory::ObjectPane, objId, QString());
    if (pane && isNew)
        ui->mainLayout->addWidget(pane, 1);
    currentObjectId = objId;
    if (!pane)
        return nullptr;
    pane->show();
    // Without a record the pane selects the one it remembers, silently.
    formMakers->loadData(FormWindowFactory::ObjectPane, pane, rIdToSel, rIdToSel != -1 && warnOnNavFail);
    return pane;
}

QWidget *MainWindow::openFormView(omForm *form, int rIdToSel, const QString &icon, bool warnOnNavFail)
{
    currentObjectId = form->objId;
    const int kind = FormWindowFactory::viewKind(form->type);
    if (kind == -1) {
        debugLine(QStringLiteral("MW unknown form type %1 of %2").arg(form->type).arg(form->id));
        // Forgets the id set by openSdiForm, so delayedOpenLastForm does not try the unknown form
        // again.
        currentId = -1;
        return nullptr;
    }
    if (kind == FormWindowFactory::HtmlView)
        return openHtmlView(form, icon, false);
    const bool isNew = !formWindows.value(form->id);
    QWidget *view = openFormWindow(kind, form->id, icon);
    if (!view)
        return nullptr;
    // stopForSendingSms walks smsForms. The list outlives closeFormWindows, so a form whose view
    // is built again may already be in it.
    if (isNew) {
        ui->mainLayout->addWidget(view, 1);
        if (kind == FormWindowFactory::SmsView && !smsForms.contains(form->id))
            smsForms.append(form->id);
    }
    view->show();
    formMakers->loadData(kind, view, rIdToSel, rIdToSel != -1 && warnOnNavFail);
    return view;
}

QWidget *MainWindow::openHtmlView(omForm *form, const QString &icon, bool ownWindow)
{
    const bool isNew = !formWindows.value(form->id);
    QWidget *view = openFormWindow(FormWindowFactory::HtmlView, form->id, icon);
    if (!view)
        return nullptr;
    if (isNew) {
        // Changing a window flag hides the widget, so this comes before show(). A kept view is not
        // changed here and stays as it was first made.
        if (ownWindow)
            view->setWindowFlag(Qt::Window, true);
        else
            ui->mainLayout->addWidget(view, 1);
    }
    if (ownWindow) {
        const QString ini = projectIniPath();
        if (!ini.isEmpty()) {
            // This local object hides the window's member of the same name within the block. It
            // reads the key that formWindowClosed writes, "Fgm/" and the view's object name.
            QSettings settings(ini, QSettings::IniFormat);
            settings.beginGroup(QStringLiteral("Fgm"));
            const QByteArray geometry = settings.value(view->objectName()).toByteArray();
            if (!geometry.isEmpty())
                view->restoreGeometry(geometry);
        }
    }
    view->show();
    if (ownWindow) {
        view->raise();
        view->activateWindow();
        const NamedLink closed = windowLinks::viewClosed();
        // A kept view passes here at each opening; without the unique connection, its closing
        // would call the slot once for each time it was opened.
        connect(view, closed.signal, this, closed.slot, Qt::UniqueConnection);
    }
    formMakers->showHtml(view);
    return view;
}

void MainWindow::openSdi(int objFormId, int rIdToSel)
{
    // An unknown id is turned away before the menu changes, so the checked button still matches
    // the window shown.
    if (!objById(objFormId) && !formById(objFormId))
        return;
    checkMenuButton(objFormId);
    openSdiForm(objFormId, rIdToSel, QString(), true);
}

// Looks the name up among the objects, then among the table names of structurePane's objects, then
// among the forms, and the first hit counts. An id that objectOrder() does not list is not opened,
// even if its name was found.
void MainWindow::OpenSdi(const QString &ofName)
{
    int id = -1;
    if (omObject *object = objByName(ofName, false)) {
        id = object->id;
    } else if (structurePane) {
        for (omObject *candidate : qAsConst(structurePane->objects))
            if (candidate->tableName() == ofName) {
                id = candidate->id;
                break;
            }
    }
    if (id == -1)
        if (omForm *form = formByName(ofName, false))
            id = form->id;
    if (id == -1 || !objectOrder().contains(id))
        return;
    checkMenuButton(id);
    openSdiForm(id, -1, QString(), false);
}

void MainWindow::delayedOpenLastForm()
{
    debugLine(QStringLiteral("MW delayedOpenLastForm"));
    // -1 means that nothing is open; otherwise the current window is shown and loaded again
    // without a record to select.
    if (currentId != -1)
        openSdiForm(currentId, -1, QString(), false);
}

void MainWindow::formWindowClosed(int formId)
{
    auto *closed = qobject_cast<QWidget *>(sender());
    // Compared with the sender, this tells whether the closing window is still the one kept for
    // the id. After closeFormWindows has cleared formWindows it is null, so a view in a window of
    // its own takes the branch below and its geometry is not saved.
    QPointer<QWidget> kept = formWindows.value(formId);
    // A window no longer kept (the menu was rebuilt meanwhile) only goes.
    if (closed && closed != kept) {
        closed->deleteLater();
        return;
    }
    if (!formWindows.contains(formId))
        return;
    // The entry goes first, so that the next opening builds a new window instead of returning one
    // about to be deleted.
    formWindows.remove(formId);
    if (!kept)
        return;
    const QString ini = projectIniPath();
    if (!ini.isEmpty())
        Settings::writeIniValue(ini, QStringLiteral("Fgm/") + kept->objectName(), kept->saveGeometry());
    // The call comes from a signal of this very window, so it may only be deleted after the signal
    // has returned.
    kept->deleteLater();
}

// Returns null when no card can be made, which callers must check. A card returned here is not yet
// tracked, loaded or run, and each caller arranges its deletion.
QDialog *MainWindow::makeCard(const CardSpec &spec)
{
    if (!formMakers->canCreateCard()) {
        debugLine(QStringLiteral("MW no record card class for %1").arg(spec.objId));
        return nullptr;
    }
    QDialog *card = formMakers->createCard(this, spec);
    if (!card)
        return nullptr;
    card->setObjectName(QStringLiteral("formModal_%1").arg(spec.objId));
    const NamedLink request = windowLinks::cardRequest();
    connect(card, request.signal, this, request.slot);
    return card;
}

void MainWindow::pushCard(QDialog *card)
{
    // Dropping gone windows first leaves the new card directly above a live window, to which
    // dlgFinished can return.
    forgetGoneWindows();
    windowStack.append(card);
    windowKinds.append(3);
}

// Runs a card modally; once it has finished it goes: a card deleted on
// close is gone already, any other is deleted here.
void MainWindow::runCard(QDialog *card)
{
    // The guarded pointer turns null if the card deletes itself while it runs, which a plain
    // pointer would not show.
    QPointer<QDialog> guard(card);
    if (auto *styled = qobject_cast<sizeSavingDialog *>(card))
        styled->styledExec();
    else
        Interaction::current().runDialog(card);
    if (guard)
        guard->deleteLater();
    forgetGoneWindows();
}

// Windows and cards that are gone leave the chain of asking windows.
void MainWindow::forgetGoneWindows()
{
    // Going backwards keeps the indexes still to be visited valid after a removal. Both lists lose
    // the same index, or kinds would belong to the wrong windows.
    for (int i = windowStack.size() - 1; i >= 0; --i)
        if (!windowStack.at(i)) {
            windowStack.remove(i);
            windowKinds.remove(i);
        }
}

void MainWindow::openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                           int mainObjId)
{
    // The shorter overloads call the full one directly, so sender() there still gives the window
    // that emitted the signal.
    openModal(formId, objId, recId, tabs, activeTab, copy, mainObjId, -1, false, QHash<int, QString>());
}

void MainWindow::openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                           int mainObjId, int mainRecId)
{
    openModal(formId, objId, recId, tabs, activeTab, copy, mainObjId, mainRecId, false, QHash<int, QString>());
}

void MainWindow::openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                           int mainObjId, int mainRecId, bool autoSave)
{
    openModal(formId, objId, recId, tabs, activeTab, copy, mainObjId, mainRecId, autoSave, QHash<int, QString>());
}

void MainWindow::openModal(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                           int mainObjId, int mainRecId, bool autoSave, const QHash<int, QString> &fieldValues)
{
    if (!objById(objId))
        return;
    QObject *from = sender();
    const QString name = from ? from->objectName() : QString();
    if (autoSave) {
        // Only a form view saves records through an invisible card.
        if (!name.startsWith(viewPrefix))
            return;
        // The three flags go by position: the first is set for cards that work without being
        // shown, the second for the card of openModalConstructor, the third for a single file.
        QDialog *card = makeCard({formId, objId, tabs, activeTab, true, false, false});
        if (!card)
            return;
        // This card does not go through runCard, so it must delete itself. It is neither tracked
        // nor put on the chain, so the requester stays as it is.
        connect(card, &QDialog::finished, card, &QObject::deleteLater);
        connectCardUpdate(card, from);
        formMakers->setParentRecord(card, mainObjId, mainRecId);
        formMakers->initCard(card, recId, copy, false, true, QHash<int, QString>());
        formMakers->loadCard(card);
        return;
    }
    QDialog *card = makeCard({formId, objId, tabs, activeTab, false, false, false});
    if (!card)
        return;
    trackDialog(card);
    pushCard(card);
    bool callerObject = false;
    if (name.startsWith(objectPanePrefix) || name.startsWith(pickerPrefix)) {
        connectCardUpdate(card, from);
        // True only when the pane shows the card's own object: from "formSdi_12", a card of object
        // 12 gives true and one of object 15 false. A form view below always counts as true.
        callerObject = objId == nameId(name);
    } else if (name.startsWith(viewPrefix)) {
        connectCardUpdate(card, from);
        const omForm *view = formById(nameId(name));
        // A view of this type also has to hear that the card was cancelled, not only that it
        // saved.
        if (view && view->type == Enums::Form_Link) {
            const NamedLink cancelled = windowLinks::cardCancel();
            connect(card, cancelled.signal, from, cancelled.slot);
        }
        callerObject = true;
    }
    if (mainObjId != -1)
        formMakers->setParentRecord(card, mainObjId, mainRecId);
    formMakers->initCard(card, recId, copy, callerObject, true, fieldValues);
    // runCard blocks until the card ends, so loading is put off to run inside the card's event
    // loop. With the card as context, the call is dropped if the card goes first.
    QTimer::singleShot(1, card, [this, card] { formMakers->loadCard(card); });
    runCard(card);
}

// Differs from openModal in that a form view is told of the save through a link of its own, the
// card is loaded before it runs, and a single file needs no modal run.
void MainWindow::openModalSub(int formId, int objId, int recId, const QList<int> &tabs, int activeTab, bool copy,
                              int mainObjId, int mainRecId, bool isSingleFile)
{
    if (!objById(objId))
        return;
    QDialog *card = makeCard({formId, objId, tabs, activeTab, false, false, isSingleFile});
    if (!card)
        return;
    trackDialog(card);
    pushCard(card);
    QObject *from = sender();
    const QString name = from ? from->objectName() : QString();
    if (name.startsWith(objectPanePrefix)) {
        connectCardUpdate(card, from);
    } else if (name.startsWith(viewPrefix)) {
        const NamedLink updated = windowLinks::cardUpdateSub();
        connect(card, updated.signal, from, updated.slot);
    }
    formMakers->initCard(card, recId, copy, true, true, QHash<int, QString>());
    if (mainObjId != -1)
        formMakers->setParentRecord(card, mainObjId, mainRecId);
    // Without runCard the call returns at once, and the card is deleted by its own finished
    // signal. trackDialog has already connected dlgFinished, which still takes it off the chain.
    if (isSingleFile) {
        // The card asks for its file and finishes by itself.
        connect(card, &QDialog::finished, card, &QObject::deleteLater);
        formMakers->addSingleFile(card);
        return;
    }
    formMakers->loadCard(card);
    runCard(card);
}

// Saves the initial records of each child object through unseen cards, one after another, since
// runDialog returns only when a card has finished. Only a form view may ask for this.
void MainWindow::openModalSubBatch(const QList<int> &childObjIds, int mainObjId, int mainRecId)
{
    // The view may go while its cards run.
    QPointer<QObject> from = sender();
    if (!from || !from->objectName().startsWith(viewPrefix))
        return;
    const QList<int> tabs = {1, 2, 3, 4, 5, 6, 7, 8};
    for (int childId : childObjIds) {
        omObject *child = objById(childId);
        if (!child)
            continue;
        // The records are copied because events run between the cards and the child is not looked
        // at again. Empty ones are left out first, so that the last index is really the last card:
        // of three records with an empty second, two remain and index 1 is linked to the view.
        QList<QHash<int, QString>> records;
        for (const omObject::Record &record : qAsConst(child->initialRecords))
            if (!record.isEmpty())
                records.append(valuesOf(record));
        for (int i = 0; i < records.size(); ++i) {
            endProgress();
            QDialog *card = makeCard({-1, childId, tabs, 1, true, false, false});
            // A card that cannot be made ends the whole batch, not just this child.
            if (!card)
                return;
            connect(card, &QDialog::finished, card, &QObject::deleteLater);
            // The view reloads once per child object.
            if (i == records.size() - 1)
                connectCardUpdate(card, from.data());
            formMakers->setParentRecord(card, mainObjId, mainRecId);
            formMakers->initCard(card, -1, false, false, false, QHash<int, QString>());
            // The record's values are set before applyInitialValues and loadCard, so both work on
            // a card that already holds them.
            formMakers->setPresetValues(card, records.at(i));
            formMakers->applyInitialValues(card, true, QHash<int, QString>());
            formMakers->loadCard(card);
            QPointer<QDialog> guard(card);
            Interaction::current().runDialog(card);
            if (guard)
                guard->deleteLater();
            // With the view gone, nobody is left to reload, and the remaining records are not
            // processed.
            if (!from)
                return;
        }
    }
}

// Serves structurePane alone and hands the card's values back to it. loadCard is not called: the
// card shows the values passed in, and idx takes the place of a record id.
void MainWindow::openModalConstructor(int objId, const QHash<int, QString> &fidsValues, int idx)
{
    if (!structurePane || sender() != structurePane || !objById(objId))
        return;
    QDialog *card = makeCard({-1, objId, {1}, 1, false, true, false});
    if (!card)
        return;
    formMakers->initCard(card, idx, false, false, true, QHash<int, QString>());
    formMakers->setPresetValues(card, fidsValues);
    trackDialog(card);
    pushCard(card);
    const NamedLink values = windowLinks::cardValues();
    connect(card, values.signal, structurePane, values.slot);
    runCard(card);
}

void MainWindow::dlgFinished(int result)
{
    Q_UNUSED(result)
    QObject *from = sender();
    // The connection goes first, so that a second finished signal from the same dialog cannot take
    // another card off the chain.
    if (auto *dialog = qobject_cast<QDialog *>(from))
        disconnect(dialog, &QDialog::finished, this, &MainWindow::dlgFinished);
    debugLine(QStringLiteral("dlgFinished %1 %2 %3")
                  .arg(from ? from->objectName() : QString())
                  .arg(requesterKind)
                  .arg(windowKinds.size()));
    forgetGoneWindows();
    // Only cards (3) and entries of kind 2 are removed; a main window of kind 1 or 4 stays at the
    // bottom. Kinds 1, 3, 3 become 1, 3, and the first card is the requester again.
    if (!windowKinds.isEmpty() && (windowKinds.last() == 3 || windowKinds.last() == 2)) {
        windowKinds.removeLast();
        windowStack.removeLast();
    }
    forgetGoneWindows();
    // If the chain is empty, requester and requesterKind keep their former values.
    if (!windowStack.isEmpty()) {
        requesterKind = windowKinds.last();
        requester = windowStack.last();
    }
    trackedDialogs.removeAll(qobject_cast<QDialog *>(from));
}

void MainWindow::closeTrackedDialogs()
{
    while (!trackedDialogs.isEmpty()) {
        QPointer<QDialog> dialog = trackedDialogs.takeFirst();
        if (!dialog)
            continue;
        // Without this, reject() would call dlgFinished for each dialog, which would change the
        // chain and the requester during the clean-up. Each dialog has already left the list, so
        // the loop also ends if reject() leads to further calls.
        disconnect(dialog, &QDialog::finished, this, &MainWindow::dlgFinished);
        dialog->reject();
    }
}

void MainWindow::closeFormWindows(bool keepSplitter)
{
    // Cleared before the deletions, so that code run by a destructor finds no window here that is
    // half gone.
    formWindows.clear();
    // The windows are gathered first, because removing one shifts the layout's indexes. Views in
    // windows of their own are not in the layout and stay open; formWindowClosed deletes them when
    // they close.
    QList<QWidget *> windows;
    for (int i = 0; i < ui->mainLayout->count(); ++i) {
        QWidget *widget = ui->mainLayout->itemAt(i)->widget();
        if (widget && (widget->objectName().startsWith(QLatin1String("form"))
                       || widget->objectName().startsWith(QLatin1String("view"))))
            windows.append(widget);
    }
    for (QWidget *widget : qAsConst(windows)) {
        ui->mainLayout->removeWidget(widget);
        // Deletes at once rather than later, so this must not be called from a slot that one of
        // these windows triggered.
        delete widget;
    }
    while (QLayoutItem *item = ui->layoutLeftMenu->takeAt(0)) {
        // The layout gives up the item but not its widget's deletion, so both are deleted; a
        // spacer has no widget, and deleting null does nothing.
        delete item->widget();
        delete item;
    }
    if (!keepSplitter)
        updateSplitterWidth();
}

// Closing asks before it stops an SMS view that is sending; true when the
// user keeps the program running.
bool MainWindow::stopForSendingSms()
{
    // Each view that is sending gets its own question, and the first No ends the search. Ids of
    // views closed since then give null and are skipped.
    for (int id : qAsConst(smsForms)) {
        QWidget *view = formWindows.value(id);
        if (!view || !formMakers->isSending(view))
            continue;
        const int answer = question(trText(QStringLiteral("Confirmation")),
                                    trText(QStringLiteral("Sending SMS messages. Cancel sending and close the program?")),
                                    trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false);
        if (answer != QMessageBox::Yes)
            return true;
    }
    return false;
}
