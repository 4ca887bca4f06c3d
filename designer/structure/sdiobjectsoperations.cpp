// The operations tab: new, edited, copied and deleted operations through
// the dialog of each operation type.
#include "designer/structure/sdiobjects.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/structure/modalnewmacro.h"
#include "designer/operations/modalmacrocase.h"
#include "designer/operations/modalmacrodadatainn.h"
#include "designer/operations/modalmacromakedoc.h"
#include "designer/operations/modalmacroprevrecdata.h"
#include "designer/operations/modalmacrorunmacro.h"
#include "designer/operations/modalmacrosetvalue.h"
#include "designer/operations/modalmacrourlencoding.h"
#include "designer/structure/panedialog.h"
#include "model/operations/omoperation.h"
#include "ui_sdiobjects.h"
#include "widgets/menus/contextmenu.h"

#include <QListWidget>
#include <QMessageBox>

// Runs the commands of the operations list. A new operation starts in the chooser, while edit and
// copy start from selectedMacroId; all three meet in openMacro, which picks the set-up method for
// the type. That method asks macroSource for the operation to load, builds the dialog and hands it
// to runMacroDialog, which connects its SaveMacro signal to saveMacro. The dialogOpen flag stays
// raised meanwhile, and each level puts back the value it found. Deletion works directly on the
// list and the model, then saves the structure.
void sdiObjects::createMacroClicked()
{
    const bool wasOpen = dialogOpen;
    dialogOpen = true;
    // The chooser deletes itself when it closes.
    auto *chooser = new modalNewMacro(mw);
    if (mw)
        mw->trackDialog(chooser);
    // The editor opens once the chooser is gone: the chooser left behind it
    // would show a second pair of Create and Cancel.
    bool chosen = false;
    Enums::MacroType type = Enums::MacroType(0);
    QLocale::Language lang = QLocale::AnyLanguage;
    // The lambda writes to local variables by reference, so the connection must not outlive this
    // call; it is cut as soon as the chooser returns. The choice is only noted here and acted on
    // afterwards.
    const QMetaObject::Connection choice =
        connect(chooser, &modalNewMacro::NewMacro, this, [&](Enums::MacroType chosenType, QLocale::Language chosenLang) {
            chosen = true;
            type = chosenType;
            lang = chosenLang;
        });
    chooser->styledExec();
    disconnect(choice);
    // Closing the chooser without a choice leaves chosen false, and the initial type and language
    // are never used.
    if (chosen)
        createMacro(type, lang);
    // Put back only after createMacro returns, so the flag covers the editor as well as the
    // chooser.
    dialogOpen = wasOpen;
}

void sdiObjects::createMacro(Enums::MacroType macroType, QLocale::Language lang)
{
    openMacro(macroType, false, false, lang);
}

void sdiObjects::editMacroClicked()
{
    if (omOperation *macro = macroById(selectedMacroId))
        openMacro(macro->type, true, false, QLocale::AnyLanguage);
}

void sdiObjects::copyMacroClicked()
{
    if (omOperation *macro = macroById(selectedMacroId))
        openMacro(macro->type, false, true, QLocale::AnyLanguage);
}

// With edit and copy both false the dialog starts a new operation. The result tells whether the
// type has a dialog, not whether one was opened: the set-up method may still stop in macroSource.
// Only the declension dialog uses the language.
bool sdiObjects::openMacro(int type, bool edit, bool copy, QLocale::Language lang)
{
    switch (type) {
    case Enums::Macro_SetValue: setupMacroSetValue(edit, copy); return true;
    case Enums::Macro_RunMacro: setupMacroRunMacro(edit, copy); return true;
    case Enums::Macro_Document: setupMacroMakeDocument(edit, copy); return true;
    case Enums::Macro_Declension: setupMacroCase(edit, copy, lang); return true;
    case Enums::Macro_CompanyData: setupMacroDadataINN(edit, copy); return true;
    case Enums::Macro_PrevValue: setupMacroDataFromPrevRec(edit, copy); return true;
    case Enums::Macro_UrlEncode: setupMacroURLEncoding(edit, copy); return true;
    default: return false;
    }
}

// True with a null source means a new operation, true with a source means edit or copy, and false
// means no dialog may open. Asking to edit a Macro_SetValue while a Macro_RunMacro is selected
// gives false, so a dialog never receives an operation of another type.
bool sdiObjects::macroSource(int type, bool edit, bool copy, omOperation *&source) const
{
    source = nullptr;
    if (!edit && !copy)
        return true;
    omOperation *selected = macroById(selectedMacroId);
    if (!selected || selected->type != type)
        return false;
    source = selected;
    return true;
}

// The set-up methods below create the dialog only after macroSource has agreed, so a refused
// request allocates nothing. The template is defined in this source file, which is enough because
// its users are here too.
template <class Dialog>
void sdiObjects::runMacroDialog(Dialog *dialog, omOperation *source, bool edit, bool copy)
{
    // An archive handed over while the dialog runs must not replace the
    // structure under it.
    const bool wasOpen = dialogOpen;
    dialogOpen = true;
    // Loading comes before the connection to saveMacro, so a signal sent while the fields are
    // being filled cannot save anything.
    if (source)
        dialog->setMacro(source, edit, copy);
    connect(dialog, &Dialog::SaveMacro, this, &sdiObjects::saveMacro);
    runDialog(mw, dialogOpen, dialog);
    dialogOpen = wasOpen;
}

void sdiObjects::setupMacroSetValue(bool edit, bool copy)
{
    omOperation *source = nullptr;
    if (macroSource(Enums::Macro_SetValue, edit, copy, source))
        runMacroDialog(new modalMacroSetValue(this, QStringList()), source, edit, copy);
}

void sdiObjects::setupMacroRunMacro(bool edit, bool copy)
{
    omOperation *source = nullptr;
    if (macroSource(Enums::Macro_RunMacro, edit, copy, source))
        runMacroDialog(new modalMacroRunMacro(this, QStringList()), source, edit, copy);
}

void sdiObjects::setupMacroMakeDocument(bool edit, bool copy)
{
    omOperation *source = nullptr;
    if (macroSource(Enums::Macro_Document, edit, copy, source))
        runMacroDialog(new modalMacroMakeDoc(this, QStringList()), source, edit, copy);
}

void sdiObjects::setupMacroCase(bool edit, bool copy, QLocale::Language lang)
{
    omOperation *source = nullptr;
    if (macroSource(Enums::Macro_Declension, edit, copy, source))
        runMacroDialog(new modalMacroCase(this, QStringList(), lang), source, edit, copy);
}

void sdiObjects::setupMacroDadataINN(bool edit, bool copy)
{
    omOperation *source = nullptr;
    if (macroSource(Enums::Macro_CompanyData, edit, copy, source))
        runMacroDialog(new modalMacroDadataINN(this, QStringList()), source, edit, copy);
}

void sdiObjects::setupMacroDataFromPrevRec(bool edit, bool copy)
{
    omOperation *source = nullptr;
    if (macroSource(Enums::Macro_PrevValue, edit, copy, source))
        runMacroDialog(new modalMacroPrevRecData(this, QStringList()), source, edit, copy);
}

void sdiObjects::setupMacroURLEncoding(bool edit, bool copy)
{
    omOperation *source = nullptr;
    if (macroSource(Enums::Macro_UrlEncode, edit, copy, source))
        runMacroDialog(new modalMacroUrlEncoding(this, QStringList()), source, edit, copy);
}

void sdiObjects::deleteMacro()
{
    QListWidget *list = ui->listMacros;
    const QList<QListWidgetItem *> selected = list->selectedItems();
    // The main window is required because it asks the question; without it nothing is deleted.
    if (selected.isEmpty() || !mw)
        return;
    QListWidgetItem *item = selected.first();
    // The id is copied out now because the item that carries it is destroyed further down, before
    // the model is told.
    const int id = item->data(Qt::UserRole).toInt();
    omOperation *macro = macroById(id);
    if (!macro)
        return;
    if (mw->askYesNo(trText(QStringLiteral("Operation deletion")),
                     trText(QStringLiteral("Delete operation <b>%1</b>?")).arg(macro->name), false)
        != QMessageBox::Yes)
        return;
    // The operation leaves both the list and the order of ids before it is retired, so look-ups
    // such as macroById no longer find it when the structure is saved.
    macros.removeOne(macro);
    macroSeq.removeAll(id);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete list->takeItem(list->row(item));
    model.retire(macro);
    if (!saveStructure())
        showError(Str::errorSaveStructure());
    // With no item left to select, the handler is called directly so that the pane still follows
    // the change.
    if (list->count() == 0) {
        selectedMacroChanged();
        return;
    }
    // The last item becomes current, not the neighbour of the deleted one: after deleting the
    // second of five, the former fifth is selected, now at row 3.
    QListWidgetItem *last = list->item(list->count() - 1);
    list->clearSelection();
    list->setCurrentItem(last);
    last->setSelected(true);
}

void sdiObjects::macroContextMenu(const QPoint &pos)
{
    QListWidget *list = ui->listMacros;
    // The menu opens only over an item. The position is relative to the viewport, so it is the
    // viewport and not the list that maps it to the screen.
    if (list->itemAt(pos))
        menuMacro->popup(list->viewport()->mapToGlobal(pos));
}
