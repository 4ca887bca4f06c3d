// The link views' card acting on its record: the files lists, operation
// buttons and SMS sending of the core, and the e-mail notification's hand-over.
#include "runtime/detail/avdetail.h"

#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omformemailnotify.h"
#include "runtime/detail/detailcardcore.h"
#include "ui_avdetail.h"

#include <QBoxLayout>
#include <QTimer>
#include <QToolButton>

namespace {
// The box follows the hand-over, not the click.
const int emailBoxDelayMs = 100;
} // namespace

// The rows come from the record already loaded, so this belongs after loadRecord. When only new
// thumbnails have arrived, refreshThumbnails is the call to use.
void avDetail::fillFiles()
{
    core->files->fill();
}

void avDetail::refreshThumbnails()
{
    core->files->refreshThumbnails();
}

void avDetail::clearFileLists()
{
    core->files->clear();
}

void avDetail::OpenFileReady()
{
    core->files->openFileReady();
}

QListWidget *avDetail::fileList(int tabIndex) const
{
    return core->files->list(tabIndex);
}

int avDetail::currentFileField() const
{
    return core->files->activeField();
}

void avDetail::renameFile()
{
    core->files->renameFile();
}

void avDetail::macroClicked(int id)
{
    core->macroClicked(id);
}

void avDetail::sendSMSClicked(int fid, QString text)
{
    core->sendSMSClicked(fid, text);
}

void avDetail::setSendResult(int fid, QString comment)
{
    core->setSendResult(fid, comment);
}

void avDetail::setSmsAnswer(const QString &answer)
{
    core->setSmsAnswer(answer);
}

void avDetail::closeSmsDialog()
{
    core->closeSmsDialog();
}

// Puts the send button in front of the first tab's button row. Link forms get none, and a card
// without tabs has no row to hold it, so it must run after the unlisted tabs are gone.
void avDetail::addSendButton()
{
    if (!dynamic_cast<omFormEmailNotify *>(form) || tabCount() == 0)
        return;
    // The first tab left need not be designed tab 1: if the form keeps tabs 3 and 5, the title
    // leads to 3 and the button goes into that tab's row.
    const int number = tabNumber(ui->tabs_Detail->tabText(0));
    auto *button = new QToolButton(this);
    button->setObjectName(QStringLiteral("btnSend"));
    button->setText(trText(QStringLiteral("Send")));
    button->setIcon(QIcon(QStringLiteral(":/tool/img/tool/send.png")));
    button->setProperty("iconSource", QStringLiteral(":/tool/img/tool/send.png"));
    if (usefulFunctions *helpers = usefulFunctions::instance())
        helpers->styleToolButtons(QList<QToolButton *>{button}, false);
    // The size is settled after the text, icon and style are set, and is then fixed as the minimum
    // so that a narrow row cannot squeeze the caption.
    button->adjustSize();
    button->setMinimumWidth(button->width());
    QBoxLayout *row = core->tabOf(number).buttons;
    row->insertWidget(0, button);
    // The stretch at position 1 keeps the button at the start and pushes whatever the row already
    // held to the other end.
    row->insertStretch(1, 1);
    connect(button, &QToolButton::clicked, this, &avDetail::sendEmailClicked);
}

void avDetail::sendEmailClicked()
{
    // The form id comes first and the record id second: form 12 with record 345 sends 12, the
    // separator, then 345. The record is the one set at the moment of the click.
    const QString payload = QStringList{QString::number(formId), QString::number(recId)}.join(Str::sepParts());
    // The wait flag is false because no answer follows. Requests relayed from the core go out with
    // true, so this one is emitted directly.
    emit RequestData(Enums::RC_SendEmail, payload.toUtf8(), false);
    // The card is the timer's context, so if it is deleted within the delay the box is not shown.
    QTimer::singleShot(emailBoxDelayMs, this, &avDetail::showEmailAccepted);
}

// The confirmation answers the click, not an answer: none comes, in a
// local project or a remote one.
void avDetail::showEmailAccepted()
{
    if (mainWindow)
        mainWindow->messageBox(trText(QStringLiteral("Email notification accepted for sending.")), 2, this);
}
