/*
 * Wraps the shared card core for link and e-mail notification forms: the form decides which tabs
 * stay and which object fields lead elsewhere, and the core does the building, loading and
 * conditions. The constructor settles everything in a fixed order: the form is read, the core
 * takes the tabs, unlisted ones are removed, and then buttons and fields are built. After that the
 * calls mostly pass straight to the core, whose lists and ids the card exposes by reference. A
 * record is shown by setting its id and then loading the values that were requested for it.
 */
#include "runtime/detail/avdetail.h"

#include "core/uiprefs.h"
#include "model/emailentries/omformemailobjfield.h"
#include "model/forms/omformemailnotify.h"
#include "model/forms/omformlink.h"
#include "model/linkentries/omformlinkobjfield.h"
#include "model/omobject.h"
#include "model/operations/omoperation.h"
#include "runtime/detail/detailcardcore.h"
#include "runtime/detail/detaillinks.h"
#include "ui_avdetail.h"

#include <QTabWidget>

#include <algorithm>

namespace {

// What the link views' card shows its own way; `gotoTargets` are the
// object links the form lets go to another object.
detailCardStyle linkViewStyle(const QHash<int, int> *gotoTargets)
{
    detailCardStyle style;
    style.framesFitSuffix = true;
    // Only the address is kept here, which lets the core be created while the map is still empty.
    // The map is filled when the form's tabs are read.
    style.gotoTargets = gotoTargets;
    style.smsTextColumns = true;
    style.spacersOnlyWithTexts = true;
    // The watch starts once the program opening the file has it.
    style.files.watchDelayMs = 1000;
    style.files.renewCopy = true;
    return style;
}

} // namespace

// Members are initialised in the order they are declared, so the core has to exist before the
// references bind to its lists. The references then share the core's data for the card's whole
// life and nothing needs copying back.
avDetail::avDetail(MainHost *host, omForm *linkForm, omObject *obj)
    : QWidget(nullptr)
    , core(std::make_unique<detailCardCore>(host, obj, this, linkViewStyle(&gotoTargets)))
    , objId(core->objId)
    , recId(core->recId)
    , valueColumns(core->valueColumns)
    , linkColumns(core->linkColumns)
    , smsTextColumns(core->smsTextColumns)
    , groupColumnKeys(core->conditionKeys)
    , groupColumns(core->conditionColumns)
    , fileValues(core->fileValues)
    , linkedRecordIds(core->linkedRecordIds)
    , ui(std::make_unique<Ui::avDetail>())
    , mainWindow(host)
    , form(linkForm)
    , object(obj)
{
    ui->setupUi(this);
    formId = form ? form->id : -1;
    core->relayTo(this);
    // Results are saved with the wait flag: the card reloads on the answer.
    connect(core.get(), &detailCardCore::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { emit RequestData(code, data, true); });
    // This has to come before the tabs are removed and built, since it fills both the list of tabs
    // to keep and the goto targets the core reads through its style.
    readFormTabs(form);
    if (uiPrefs::iconSize.isValid())
        ui->tabs_Detail->setIconSize(uiPrefs::iconSize);
    const QList<QBoxLayout *> buttonRows{ui->hl_Buttons_1, ui->hl_Buttons_2, ui->hl_Buttons_3, ui->hl_Buttons_4,
                                         ui->hl_Buttons_5, ui->hl_Buttons_6, ui->hl_Buttons_7, ui->hl_Buttons_8};
    core->prepare(ui->tabs_Detail, detailFormTabs(*ui, buttonRows, -1));
    // A card without fields stops here with the core's notice: the tabs are not thinned out, and
    // neither operation buttons nor a send button are added.
    if (!core->hasFields()) {
        core->showNoFields();
        return;
    }
    removeUnlistedTabs();
    // Operations are matched against the form's id here, not the object's, so the card offers
    // those bound to this link or notification form.
    core->buildOperationButtons([this](const omOperation *operation) { return operation->objFormId == formId; });
    core->buildTabs(tabNumbersOnCard(), [this](int position) { return tabNumber(ui->tabs_Detail->tabText(position)); });
    core->finishBuilding();
    addSendButton();
}

avDetail::~avDetail() = default;

void avDetail::readFormTabs(omForm *source)
{
    const auto addGoto = [this](int fieldId, int target) {
        // A target of -1 means the entry names no other object. Such a field enters neither list,
        // so gotoFields and the keys of gotoTargets name the same fields.
        if (target == -1)
            return;
        gotoFields << fieldId;
        gotoTargets.insert(fieldId, target);
    };
    if (auto *link = dynamic_cast<omFormLink *>(source)) {
        tabs = link->tabs;
        for (const auto &entry : omFormLink::fieldsOfType(link, Enums::FT_Object))
            if (auto *objEntry = qobject_cast<omFormLinkObjField *>(entry.data()))
                addGoto(objEntry->id, objEntry->gotoTarget);
    } else if (auto *notify = dynamic_cast<omFormEmailNotify *>(source)) {
        tabs = notify->tabs;
        for (const auto &entry : omFormEmailNotify::fieldsOfType(notify, Enums::FT_Object))
            if (auto *objEntry = dynamic_cast<omFormEmailObjField *>(entry.data()))
                addGoto(objEntry->id, objEntry->gotoTarget);
    }
}

// Turns a tab's title into its number, from 1. A name of the object wins over a numeric reading:
// if the first tab is named "2", the title "2" gives 1. If no tab has that name, the title "2"
// gives 2, and a title that is neither name nor number gives -1.
int avDetail::tabNumber(const QString &title) const
{
    // An unnamed tab is found by its number only.
    const int at = object && !title.isEmpty() ? object->tabNames().indexOf(title) : -1;
    if (at >= 0)
        return at + 1;
    bool ok = false;
    const int number = title.toInt(&ok, 10);
    return ok ? number : -1;
}

void avDetail::removeUnlistedTabs()
{
    const QList<QWidget *> designed{ui->tab_Det1, ui->tab_Det2, ui->tab_Det3, ui->tab_Det4,
                                    ui->tab_Det5, ui->tab_Det6, ui->tab_Det7, ui->tab_Det8};
    for (int n = designed.size(); n >= 1; --n) {
        if (tabs.contains(n))
            continue;
        QWidget *tab = designed.at(n - 1);
        // The position is looked up by page each time, because earlier removals may have shifted
        // it and it need not equal n - 1.
        const int at = ui->tabs_Detail->indexOf(tab);
        if (at >= 0)
            ui->tabs_Detail->removeTab(at);
        // Removing a tab leaves its page alive, so the page is deleted separately, once control is
        // back in the event loop.
        tab->deleteLater();
    }
}

// The designed numbers ("tab_Det<n>") of the tabs left, ascending.
QList<int> avDetail::tabNumbersOnCard() const
{
    QList<int> numbers;
    // The first 7 characters, "tab_Det", are cut off and the rest is read as the number:
    // "tab_Det3" gives 3. The object name is used because a title can be any text and a position
    // changes when tabs are removed.
    for (int i = 0; i < ui->tabs_Detail->count(); ++i)
        numbers << ui->tabs_Detail->widget(i)->objectName().mid(7).toInt();
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

int avDetail::tabCount() const
{
    return ui->tabs_Detail->count();
}

int avDetail::currentTab() const
{
    const int at = ui->tabs_Detail->currentIndex();
    // With no tab there is no position to read a title from, so -1 is returned at once. A title
    // that tabNumber cannot resolve gives -1 as well.
    return at < 0 ? -1 : tabNumber(ui->tabs_Detail->tabText(at));
}

void avDetail::setRecId(int id)
{
    // This writes through the reference into the core's own id. It neither requests nor loads
    // anything, so the old values stay on the card until loadRecord or clearCard.
    recId = id;
}

void avDetail::loadRecord(const QByteArray &data)
{
    core->loadRecord(data);
}

void avDetail::clearCard()
{
    core->clearCard();
}

QString avDetail::linkifyText(const QString &text)
{
    return detailLinks::linkifyText(text);
}

QStringList avDetail::requestColumns() const
{
    return core->requestColumns();
}

QList<int> avDetail::keptTabs() const
{
    return core->tabSet.kept;
}

QList<int> avDetail::builtTabs() const
{
    return core->tabSet.built;
}

QList<int> avDetail::hiddenFields() const
{
    return core->hiddenFieldIds;
}

bool avDetail::evaluateCondition(const QString &conditionText) const
{
    return core->conditionsHold(conditionText);
}

void avDetail::gotoObjForm(int fid, int targetObjId)
{
    core->gotoObjForm(fid, targetObjId);
}
