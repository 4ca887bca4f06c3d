// The link views' card acting on its record: the files lists, operation
// buttons, SMS sending and the e-mail notification's hand-over.
#include "runtime/details/avdetail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformemailnotify.h"
#include "model/operations/omoperation.h"
#include "runtime/controls/ctrlmacros.h"
#include "runtime/detail/detailactions.h"
#include "runtime/detail/detailsmssending.h"
#include "runtime/detail/recordfilelists.h"
#include "ui_avdetail.h"

#include <QHBoxLayout>
#include <QTimer>
#include <QToolButton>

namespace {
// The watch starts once the program opening the file has it.
const int watchDelayMs = 1000;
// The box follows the hand-over, not the click.
const int emailBoxDelayMs = 100;
} // namespace

// files stays null until this runs, and the forwarding methods below call straight through it. So
// do loadRecord and clearCard when they empty the lists, which means the lists must exist before
// the first answer arrives.
void avDetail::makeFileLists()
{
    recordFileLists::options settings;
    settings.watchDelayMs = watchDelayMs;
    settings.renewCopy = true;
    files = new recordFileLists(mainWindow, this, fileValues, objId, recId, settings);
    files->relayTo(this);
}

void avDetail::fillFiles()
{
    files->fill();
}

void avDetail::refreshThumbnails()
{
    files->refreshThumbnails();
}

void avDetail::clearFileLists()
{
    files->clear();
}

void avDetail::OpenFileReady()
{
    files->openFileReady();
}

QListWidget *avDetail::fileList(int tabIndex) const
{
    return files->list(tabIndex);
}

int avDetail::currentFileField() const
{
    return files->activeField();
}

void avDetail::renameFile()
{
    files->renameFile();
}

// Adds one panel of buttons for each tab that has operations of this form. The map is ordered by
// tab key, so panels that end up in the same row stand in ascending key order.
void avDetail::buildOperationButtons()
{
    const auto belongs = [this](const omOperation *operation) { return operation->objFormId == formId; };
    const QMap<int, QList<omOperation *>> byTab = detailActions::operationsByTab(mainWindow, belongs);
    for (auto it = byTab.cbegin(); it != byTab.cend(); ++it) {
        ctrlMacros *panel = detailActions::makeOperationPanel(it.key(), it.value(), images, this);
        connect(panel, &ctrlMacros::MacroClicked, this, &avDetail::macroClicked);
        // Keys outside 1 to 8 fall back to the first tab: key 3 uses row 3, while 0 and 9 both use
        // row 1. The panel itself is still made with the original key.
        const int number = it.key() >= 1 && it.key() <= 8 ? it.key() : 1;
        tabParts(number).buttons->addWidget(panel);
        panel->styleButtons();
    }
}

// documentTemplate fills both the template name and the print flag, and they count only when it
// returns true. For an id it turns down, the click emits nothing.
void avDetail::macroClicked(int id)
{
    QString templateName;
    bool print = false;
    if (detailActions::documentTemplate(mainWindow, id, templateName, print))
        emit ExportToOffice(templateName, print);
}

void avDetail::makeSmsSending()
{
    // The helper stays owned by smsHelper and its pointer is read once here, so smsHelper has to
    // be filled before this call. A helper created later would not reach the sender.
    smsSending = new detailSmsSending(mainWindow, object, smsHelper.get(), this, recId);
    // Results are saved with the wait flag: the card reloads on the answer.
    connect(smsSending, &detailSmsSending::RequestData, this,
            [this](Enums::RCode code, const QByteArray &data) { emit RequestData(code, data, true); });
}

void avDetail::sendSMSClicked(int fid, QString text)
{
    smsSending->send(fid, text);
}

void avDetail::setSendResult(int fid, QString comment)
{
    smsSending->setSendResult(fid, comment);
}

void avDetail::setSmsAnswer(const QString &answer)
{
    smsSending->setAnswer(answer);
}

void avDetail::closeSmsDialog()
{
    smsSending->closeDialog();
}

void avDetail::addSendButton()
{
    // A null form also ends here, because the cast then gives null. The tabs must have settled
    // before this call, since the first one present decides where the button goes.
    if (!dynamic_cast<omFormEmailNotify *>(form) || tabCount() == 0)
        return;
    // The first tab on the card need not be tab 1. If only tabs 3 and 5 are left, the title at
    // index 0 leads to the button row of tab 3.
    const int number = tabNumber(ui->tabs_Detail->tabText(0));
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("btnSend"));
    button->setText(trText(QStringLiteral("Send")));
    button->setIcon(QIcon(QStringLiteral(":/tool/img/tool/send.png")));
    button->setProperty("iconSource", QStringLiteral(":/tool/img/tool/send.png"));
    if (usefulFunctions *helpers = usefulFunctions::instance())
        helpers->styleToolButtons(QList<QToolButton *>{button}, false);
    // Measured after the text, icon and styling are set, so the minimum width covers them and the
    // layout cannot squeeze the button below it.
    button->adjustSize();
    button->setMinimumWidth(button->width());
    QHBoxLayout *row = tabParts(number).buttons;
    // Index 0 puts the button ahead of panels already in the row, and the stretch at index 1 then
    // pushes those to the far side.
    row->insertWidget(0, button);
    row->insertStretch(1, 1);
    connect(button, &QToolButton::clicked, this, &avDetail::sendEmailClicked);
}

void avDetail::sendEmailClicked()
{
    // Both ids are read at the click, so the request names the record the card is set to at that
    // moment, not the one it had when the button was made.
    const QString payload = QStringList{QString::number(formId), QString::number(recId)}.join(Str::sepParts());
    emit RequestData(Enums::RC_SendEmail, payload.toUtf8(), false);
    // The box follows the timer and not an answer to the request. With the card as context object,
    // the call is dropped if the card is destroyed within the delay.
    QTimer::singleShot(emailBoxDelayMs, this, &avDetail::showEmailAccepted);
}

// Only the server program sends notifications: a project without one
// accepts nothing, whatever the click sent.
void avDetail::showEmailAccepted()
{
    if (!mainWindow)
        return;
    const bool handedToServer = !mainWindow->isLocal();
    mainWindow->messageBox(handedToServer ? trText(QStringLiteral("Email notification accepted for sending."))
                                          : trText(QStringLiteral("Email notifications are sent by the server program only.")),
                           2, this);
}
