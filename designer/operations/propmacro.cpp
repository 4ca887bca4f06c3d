/*
 * Swaps a type-specific summary page into the panel whenever another operation is set.
 * setOperation stores the operation, drops the old page and picks a wrapper by type; the showPage
 * template behind the wrappers checks the class, builds the page and fills it. They all read the
 * shared `shown` pointer, so it has to be set before the switch runs. A go-to click travels the
 * other way: page signal, private slot, then GotoObjForm with the operation's id.
 */
#include "designer/operations/propmacro.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "designer/operations/pagemacrocase.h"
#include "designer/operations/pagemacrodadatainn.h"
#include "designer/operations/pagemacromakedoc.h"
#include "designer/operations/pagemacroprevrecdata.h"
#include "designer/operations/pagemacrorunmacro.h"
#include "designer/operations/pagemacrosetvalue.h"
#include "designer/operations/pagemacrourlencode.h"
#include "designer/structure/sdiobjects.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "model/operations/omoperationcase.h"
#include "model/operations/omoperationdadatainn.h"
#include "model/operations/omoperationdocument.h"
#include "model/operations/omoperationprevrecdata.h"
#include "model/operations/omoperationrunmacro.h"
#include "model/operations/omoperationsetvalue.h"
#include "model/operations/omoperationurlencode.h"
#include "ui_propmacro.h"

// With a parent of another class the cast gives null; the look-ups are then skipped and the pages
// get a null object and form.
propMacro::propMacro(QWidget *parent)
    : QWidget(parent), ui(new Ui::propMacro), pane(qobject_cast<sdiObjects *>(parent))
{
    ui->setupUi(this);
    ui->tabMacros->setTabText(0, trText(ui->tabMacros->tabText(0)));
    modalFrame::styleTabs(ui->tabMacros);
}

propMacro::~propMacro()
{
    delete ui;
}

void propMacro::setOperation(omOperation *operation)
{
    if (!operation) {
        clearOperation();
        return;
    }
    shown = operation;
    dropPage();
    ui->tabMacros->setTabText(0, Enums::macroTypeName(operation->type));
    // objFormId holds the id of a form or of an object, and the form is tried first. If form 12
    // belongs to object 5, object 5 is looked up; if there is no form 12, then 12 itself is looked
    // up as an object.
    const omForm *form = pane ? pane->formById(operation->objFormId) : nullptr;
    const omObject *object = pane ? pane->objById(form ? form->objId : operation->objFormId) : nullptr;
    switch (operation->type) {
    case Enums::Macro_SetValue: showPageSetValue(object, form); break;
    case Enums::Macro_RunMacro: showPageRunMacro(object, form); break;
    case Enums::Macro_Document: showPageMakeDoc(object, form); break;
    case Enums::Macro_Declension: showPageCase(object, form); break;
    case Enums::Macro_CompanyData: showPageDadataINN(object, form); break;
    case Enums::Macro_PrevValue: showPagePrevRecData(object, form); break;
    case Enums::Macro_UrlEncode: showPageUrlEncode(object, form); break;
    // Other types get the tab text and no page.
    default: break;
    }
}

void propMacro::clearOperation()
{
    ui->tabMacros->setTabText(0, trText(QStringLiteral("Properties")));
    dropPage();
    shown = nullptr;
}

void propMacro::gotoObjFormClicked()
{
    if (shown)
        emit GotoObjForm(shown->objFormId);
}

void propMacro::dropPage()
{
    // A go-to may reach here from inside the page's own click: the page
    // leaves the layout at once and is deleted once its signal has returned.
    if (shownPage) {
        ui->verticalLayout->removeWidget(shownPage);
        // Until it is deleted the page is still a child of the panel, so without this it would
        // stay visible next to its successor.
        shownPage->hide();
        shownPage->deleteLater();
        // The QPointer clears itself only at the deletion, so page() would go on returning the
        // outgoing page until then.
        shownPage = nullptr;
    }
}

// Page is the widget to build and Operation the model class it displays. Extra arguments go to the
// page's setOperation after the form; the run-macro page takes one, the target's name.
template <class Page, class Operation, class... Extra>
void propMacro::showPage(const omObject *object, const omForm *form, const Extra &...extra)
{
    // The switch went by the stored type, while this cast goes by the real class. When the two
    // disagree, no page is built and only the tab text changes.
    const auto *typed = dynamic_cast<const Operation *>(shown);
    if (!typed)
        return;
    auto *page = new Page(this);
    connect(page, &Page::gotoObjFormClicked, this, &propMacro::gotoObjFormClicked);
    ui->verticalLayout->addWidget(page);
    shownPage = page;
    page->setOperation(typed, object, form, extra...);
}

void propMacro::showPageSetValue(const omObject *object, const omForm *form)
{
    showPage<pageMacroSetValue, omOperationSetValue>(object, form);
}

void propMacro::showPageRunMacro(const omObject *object, const omForm *form)
{
    // The cast is done here as well because the target's id is needed before showPage makes its
    // own check. A failed cast, a missing pane or an unknown id gives an empty name.
    const auto *run = dynamic_cast<const omOperationRunMacro *>(shown);
    const omOperation *target = pane && run ? pane->macroById(run->macroId) : nullptr;
    showPage<pageMacroRunMacro, omOperationRunMacro>(object, form, target ? target->fullName() : QString());
}

void propMacro::showPageMakeDoc(const omObject *object, const omForm *form)
{
    showPage<pageMacroMakeDoc, omOperationDocument>(object, form);
}

void propMacro::showPageCase(const omObject *object, const omForm *form)
{
    showPage<pageMacroCase, omOperationCase>(object, form);
}

void propMacro::showPageDadataINN(const omObject *object, const omForm *form)
{
    showPage<pageMacroDadataINN, omOperationDadataINN>(object, form);
}

void propMacro::showPagePrevRecData(const omObject *object, const omForm *form)
{
    showPage<pageMacroPrevRecData, omOperationPrevRecData>(object, form);
}

void propMacro::showPageUrlEncode(const omObject *object, const omForm *form)
{
    showPage<pageMacroUrlEncode, omOperationUrlEncode>(object, form);
}
