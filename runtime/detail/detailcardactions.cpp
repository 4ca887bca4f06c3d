// The detail cards' core acting on the record: operation buttons, the goto
// buttons of object links, SMS sending and the links of texts.
#include "runtime/detail/detailcardcore.h"

#include "runtime/controls/ctrlmacros.h"
#include "runtime/detail/detailactions.h"
#include "runtime/detail/detaillinks.h"
#include "runtime/detail/detailsmssending.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QUrl>

// Connects what the user presses on a card to the code that answers it. Each tab's buttons sit in
// one panel whose clicks come back to macroClicked with an operation id, while goto controls and
// links in texts end in a signal or in the desktop's URL handler. The SMS methods pass their calls
// on to smsSending, which prepare() creates, so prepare() has to run before them.
void detailCardCore::buildOperationButtons(const std::function<bool(const omOperation *)> &belongs)
{
    const QMap<int, QList<omOperation *>> byTab = detailActions::operationsByTab(host, belongs);
    for (auto it = byTab.cbegin(); it != byTab.cend(); ++it) {
        ctrlMacros *panel = detailActions::makeOperationPanel(it.key(), it.value(), images, card);
        connect(panel, &ctrlMacros::MacroClicked, this, &detailCardCore::macroClicked);
        const detailCardTab tab = tabOf(it.key());
        tab.buttons->insertWidget(tab.buttonsAt, panel);
        panel->styleButtons();
    }
}

void detailCardCore::macroClicked(int id)
{
    QString templateName;
    bool print = false;
    // An id that documentTemplate turns down emits nothing here.
    if (detailActions::documentTemplate(host, id, templateName, print))
        emit ExportToOffice(templateName, print);
}

void detailCardCore::gotoObjForm(int fieldId, int targetObjId)
{
    // Target 0 emits nothing. A field without an entry in linkedRecordIds goes out with record id
    // -1.
    if (targetObjId != 0)
        emit Goto(targetObjId, linkedRecordIds.value(fieldId, -1));
}

void detailCardCore::sendSMSClicked(int fid, const QString &text)
{
    smsSending->send(fid, text);
}

void detailCardCore::setSendResult(int fid, const QString &comment)
{
    smsSending->setSendResult(fid, comment);
}

void detailCardCore::setSmsAnswer(const QString &answer)
{
    smsSending->setAnswer(answer);
}

void detailCardCore::closeSmsDialog()
{
    smsSending->closeDialog();
}

void detailCardCore::textLinkClicked(const QUrl &url)
{
    if (detailLinks::isOpenable(url))
        QDesktopServices::openUrl(url);
}
