// Message boxes, questions, notices, the server-message queue and the
// progress overlay of the main window.
#include "app/mainwindow.h"

#include "app/msgdata.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "network/netclient.h"
#include "widgets/interaction/interaction.h"
#include "widgets/longmessagebox.h"
#include "widgets/panelprogress.h"
#include "widgets/popup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QTextDocument>

namespace {
// Builds and runs the main window's boxes and drives its progress overlay. The plain messages
// funnel through showMessageBox, which like question builds a box on the heap and hands it to
// runStyledBox to be styled, run and deleted. Server messages use their own list, serverMessages:
// the first entry belongs to the box on screen, and a list that is not empty keeps a second box
// from opening. The overlay shares progressPanel and the timer progressPainted; showProgress also
// locks the window's size until hideProgress frees it, and endProgress decides between painting
// and handling events.
QString dialogStyleSheet()
{
    usefulFunctions *functions = usefulFunctions::instance();
    return functions ? functions->styleSheet() : QString();
}

// A text whose sender escaped its values for rich text (a cell's "&quot;")
// is shown as rich text also when it holds no tag, which Qt's guess needs.
void setBoxText(QMessageBox *box, const QString &text)
{
    // Only these named entities and decimal references count, so "A & B" stays plain text while "5
    // &lt; 7" is shown as "5 < 7".
    static const QRegularExpression entity(QStringLiteral("&(?:quot|lt|gt|amp|apos|#[0-9]+);"));
    if (!Qt::mightBeRichText(text) && text.contains(entity)) {
        box->setTextFormat(Qt::RichText);
        // Rich text treats a line feed as an ordinary space, so each one becomes a break to keep
        // the lines of the text.
        box->setText(QString(text).replace(QLatin1Char('\n'), QLatin1String("<br/>")));
        return;
    }
    box->setText(text);
}

// Runs one of the window's own boxes: buttons named "last" (the ones the
// program's style sheet styles), the dialog style sheet, the seam; the box
// goes afterwards.
int runStyledBox(QMessageBox *box)
{
    // The buttons must exist by now, so callers set the standard buttons first. The names are
    // given before the style sheet because Qt does not match a sheet again when a property changes
    // later.
    for (QAbstractButton *button : box->buttons())
        button->setAccessibleName(QStringLiteral("last"));
    box->setStyleSheet(dialogStyleSheet());
    const int result = Interaction::current().runBox(box);
    // The box belongs to this function once it is passed in; callers get only the button's number
    // and must not touch the box afterwards.
    delete box;
    return result;
}
} // namespace

void MainWindow::debugLine(const QString &text) const
{
    if (settings.debugLog && logger::instance())
        logger::instance()->write(text);
}

void MainWindow::message(const QString &text, QWidget *parent)
{
    messageBox(text, 0, parent);
}

void MainWindow::titledMessage(const QString &title, const QString &text, QWidget *parent)
{
    showMessageBox(title, text, 0, parent);
}

void MainWindow::warning(const QString &text)
{
    messageBox(text, 1, nullptr);
}

// Picks only the title; showMessageBox picks the icon from the same kind in a switch of its own,
// so a new kind needs a case in both. Kind 2, for example, falls to the default in each and gives
// "Information" with the information icon.
void MainWindow::messageBox(const QString &text, int kind, QWidget *parent)
{
    QString title;
    switch (kind) {
    case 0: title = Enums::programTitle(); break;
    case 1: title = trText(QStringLiteral("Warning")); break;
    case 4: title = trText(QStringLiteral("Alert")); break;
    default: title = trText(QStringLiteral("Information")); break;
    }
    showMessageBox(title, text, kind, parent);
}

int MainWindow::showMessageBox(const QString &title, const QString &text, int kind, QWidget *parent)
{
    debugLine(QStringLiteral("   msgBox %1").arg(text));
    auto *box = new QMessageBox(parent ? parent : this);
    box->setWindowTitle(title);
    setBoxText(box, text);
    switch (kind) {
    case 0: box->setIcon(QMessageBox::Critical); break;
    case 1: box->setIcon(QMessageBox::Warning); break;
    case 4: box->setIconPixmap(QPixmap(QStringLiteral(":/ctrl/img/ctrl/exclamation.png"))); break;
    default: box->setIcon(QMessageBox::Information); break;
    }
    box->setStandardButtons(QMessageBox::Ok);
    return runStyledBox(box);
}

int MainWindow::question(const QString &title, const QString &text, const QString &yesText, const QString &noText,
                         bool defaultYes, QWidget *parent)
{
    debugLine(QStringLiteral("   question %1").arg(text));
    auto *box = new QMessageBox(parent ? parent : this);
    box->setWindowTitle(title);
    setBoxText(box, text);
    box->setIcon(QMessageBox::Information);
    box->setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // button() returns null for a standard button not yet set, so the texts can only follow
    // setStandardButtons.
    box->button(QMessageBox::Yes)->setText(yesText);
    box->button(QMessageBox::No)->setText(noText);
    box->setDefaultButton(defaultYes ? QMessageBox::Yes : QMessageBox::No);
    // Escape or closing the box counts as No even when defaultYes makes Enter mean Yes.
    box->setEscapeButton(QMessageBox::No);
    const int result = runStyledBox(box);
    // Only Yes and No can be pressed; anything else closed the box.
    return result == QMessageBox::Yes ? QMessageBox::Yes : QMessageBox::No;
}

int MainWindow::askYesNo(const QString &title, const QString &text, bool defaultYes)
{
    return question(title, text, trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), defaultYes, nullptr);
}

void MainWindow::longMessage(const QString &title, const QString &text, bool html, QWidget *parent)
{
    auto *box = new longMessageBox(title, text, html, parent ? parent : this);
    Interaction::current().runDialog(box);
}

void MainWindow::showPopUp(const QString &text, int x, int y, int durationMs, bool alignRight)
{
    if (popUp)
        popUp->showMessage(text, x, y, durationMs, alignRight);
}

void MainWindow::hidePopUp()
{
    if (popUp)
        popUp->hideQuickly();
}

// dlgFinished takes the dialog off the list again when it ends; closeTrackedDialogs rejects those
// still on it.
void MainWindow::trackDialog(QDialog *dialog)
{
    connect(dialog, &QDialog::finished, this, &MainWindow::dlgFinished);
    trackedDialogs.append(dialog);
}

// A lower number outranks a higher one, and the message on screen counts too. With kind 1 in the
// list, kinds 1 and 2 are held back; with only kind 2 there, kind 1 is not.
bool MainWindow::serverMessageQueued(int kind) const
{
    for (MsgData *queued : serverMessages)
        if (queued->kind <= kind)
            return true;
    return false;
}

// True means that this call ran a box; false covers both a message added to the list and one
// dropped because serverMessageQueued found its equal or better.
bool MainWindow::showServerMessage(int kind, const QString &title, const QString &text)
{
    if (!serverMessages.isEmpty()) {
        if (!serverMessageQueued(kind))
            serverMessages.append(new MsgData(kind, title, text, this));
        return false;
    }
    // The entry goes in before the box runs, because a message arriving while the box is open must
    // find the list not empty.
    serverMessages.append(new MsgData(kind, title, text, this));
    auto *box = new QMessageBox;
    // This box has no parent and Qt deletes it on closing, so there is no delete here as in
    // runStyledBox.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowTitle(title);
    box->setText(text);
    box->setIconPixmap(QPixmap(QStringLiteral(":/ctrl/img/ctrl/exclamation.png")));
    box->setStandardButtons(QMessageBox::Ok);
    connect(box, &QMessageBox::finished, this, &MainWindow::serverMsgClosed);
    // A duration of 0 keeps the taskbar entry alerting until the window is activated.
    if (kind == 1 || kind == 2)
        QApplication::alert(this, 0);
    Interaction::current().runBox(box);
    return true;
}

void MainWindow::serverMsgClosed()
{
    if (auto *box = qobject_cast<QMessageBox *>(sender()))
        disconnect(box, &QMessageBox::finished, this, &MainWindow::serverMsgClosed);
    if (serverMessages.isEmpty())
        return;
    delete serverMessages.takeFirst();
    if (serverMessages.isEmpty())
        return;
    MsgData *next = serverMessages.takeFirst();
    const int kind = next->kind;
    const QString title = next->title;
    const QString text = next->text;
    delete next;
    showServerMessage(kind, title, text);
}

void MainWindow::showProgress(bool light, bool second, bool showCancel)
{
    Q_UNUSED(second)
    QObject *from = sender();
    debugLine(QStringLiteral("   SP %1").arg(from ? from->objectName() : QStringLiteral("null")));
    // Minimum and maximum both become the present size, so the window cannot be resized away from
    // the overlay, which is sized only once below.
    setMinimumSize(size());
    setMaximumSize(size());
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    progressPanel->applyStyle(light);
    progressPanel->ShowCancel(showCancel);
    progressPanel->SetLabelText(QString());
    progressPanel->resize(size());
    progressPanel->move(0, 0);
    progressPanel->raise();
    progressPanel->showProgress();
    // An invalid timer makes endProgress paint at once instead of waiting out progressPaintMs.
    progressPainted.invalidate();
    endProgress();
}

void MainWindow::hideProgress()
{
    debugLine(QStringLiteral("   HP"));
    // The limits go back to Qt's defaults, not to values remembered from before showProgress, and
    // this happens even without a panel.
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    if (progressPanel)
        progressPanel->hideProgress();
}

void MainWindow::setProgressText(const QString &text)
{
    progressPanel->SetLabelText(text);
    progressPainted.invalidate();
    endProgress();
}

void MainWindow::endProgress()
{
    // A Cancel shown is a wait on the server the user may end; otherwise the
    // overlay is only painted, since running the queue here (a project being
    // loaded, a card being built) would run other windows' deferred deletions.
    // A task calls this per row: a new text is painted at once, the same
    // picture again only every few ms.
    if (progressPanel && progressPanel->cancelVisible()) {
        // Slots can run inside this call, progressCanceled among them, so callers must expect
        // changed state when it returns.
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    } else if (progressPanel && (!progressPainted.isValid() || progressPainted.elapsed() >= progressPaintMs)) {
        // repaint() draws before it returns; update() would wait for an event loop that a busy
        // task does not reach.
        progressPanel->repaint();
        progressPainted.start();
    }
    debugLine(QStringLiteral("MW:UP end"));
}

void MainWindow::moveProgressTo(QWidget *host)
{
    // setParent also hides the panel, so it has to be shown again after the move.
    progressPanel->setParent(host);
    progressPanel->setFixedSize(host->size());
    progressPanel->updateGeometry();
}

// The panel's own flag is the answer. isVisible() can differ, since it is false when a parent is
// hidden, and a difference is only logged.
bool MainWindow::checkProgressVisibility() const
{
    const bool shown = progressPanel && progressPanel->shown();
    const bool visible = progressPanel && progressPanel->isVisible();
    if (shown != visible)
        debugLine(QStringLiteral("   progress PVisible: %1, isVisible: %2").arg(shown ? 1 : 0).arg(visible ? 1 : 0));
    return shown;
}

void MainWindow::progressCanceled()
{
    // Only a connection being made to a server can be cancelled here.
    if (!net)
        return;
    // Cancel is hidden before the text changes, so that endProgress paints the text rather than
    // handling events in the middle of the cancelling.
    progressPanel->ShowCancel(false);
    setProgressText(trText(QStringLiteral("Canceling...")));
    stopNetwork(false);
    hideProgress();
    showNews(false, QByteArray());
    showHomePane();
}
