// The state of the connection of a project reached through the network
// client: online, lost, or never made; stopping the client and emptying the
// project's windows afterwards.
#include "app/mainwindow.h"

#include "app/formwindowfactory.h"
#include "core/enums.h"
#include "core/trtext.h"
#include "formula/usefulfunctions.h"
#include "network/netclient.h"
#include "ui_mainwindow.h"
#include "widgets/interaction/interaction.h"
#include "widgets/requesterwindow.h"

#include <QAbstractButton>
#include <QPushButton>
#include <QApplication>
#include <QLayoutItem>
#include <QThread>
#include <QTimer>

#include <functional>

namespace {
// Runs the call on the client's thread and waits for it. A blocking call
// into a thread that has ended would never return: then nothing runs.
bool callAndWait(netClient *client, const std::function<void()> &call)
{
    if (!client)
        return false;
    QThread *thread = client->thread();
    if (thread == QThread::currentThread()) {
        call();
        return true;
    }
    if (!thread || !thread->isRunning())
        return false;
    QMetaObject::invokeMethod(client, call, Qt::BlockingQueuedConnection);
    return true;
}

QString mayBeSavedText()
{
    return trText(QStringLiteral("The server did not answer; the record may have been saved."));
}

bool clientRuns(netClient *client)
{
    if (!client)
        return false;
    QThread *thread = client->thread();
    return thread && (thread == QThread::currentThread() || thread->isRunning());
}
} // namespace

void MainWindow::connectNetSignals(bool on)
{
    netClient *client = net.data();
    if (!client)
        return;
    if (on) {
        connect(client, &netClient::AddToQueue, this, &MainWindow::addToQueue, Qt::UniqueConnection);
        connect(client, &netClient::RequestTimeout, this, &MainWindow::requestTimeout, Qt::UniqueConnection);
    } else {
        disconnect(client, &netClient::AddToQueue, this, &MainWindow::addToQueue);
        disconnect(client, &netClient::RequestTimeout, this, &MainWindow::requestTimeout);
    }
}

void MainWindow::stopNetwork(bool disconnect)
{
    dropKeptRequest();
    waiting = false;
    projectKind = -1;
    netState = Enums::NS_Offline;
    answerQueue.clear();
    userData.clear();
    // An image run ends with its connection.
    resourceQueue.clear();
    currentResource.clear();
    netClient *client = net.data();
    if (!client)
        return;
    // Nothing of a dying client reaches the window.
    connectNetSignals(false);
    if (disconnect)
        callAndWait(client, [client] { client->disconnectFromServer(); });
    client->setStopped(true);
    callAndWait(client, [client] { client->preparingToDie(); });
    // The client deletes itself on its thread; a later connection makes a new one.
    net = nullptr;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    QThread::msleep(10);
}

void MainWindow::flushRequests()
{
    // The client takes its calls in order: once an empty one has run, every
    // request queued before it has been written.
    callAndWait(net.data(), [] {});
}

bool MainWindow::isInternetConnection() const
{
    netClient *client = net.data();
    return !isLocal(false) && client && client->lanAddress().isEmpty();
}

bool MainWindow::filesAvailable() const
{
    // Through the relay the server's file store is out of reach; the cloud disk is not.
    return !isInternetConnection() || fileStorage.kind != 1;
}

void MainWindow::setNetStatus(Enums::NetState st, bool msgbox)
{
    debugLine(QStringLiteral("setNetStatus: %1, msgBox: %2, curDbType: %3")
                  .arg(int(st))
                  .arg(msgbox ? 1 : 0)
                  .arg(projectKind));
    if (projectKind == 1)
        return;
    if (st == Enums::NS_Online) {
        netState = Enums::NS_Online;
        return;
    }
    if (st != Enums::NS_Offline || !net)
        return;
    QPointer<netClient> client = net;
    const QString baseName = client->baseName();
    const QString cause = client->failureCause();
    const int kindBefore = projectKind;
    // The kept windows' connection made anew failed as the lost one did.
    const bool forKeptWindows = keptRequest.active;
    doubtLostSave();
    const QString saveNote = lostSaveNote();
    if (doubtfulSave.card && (doubtfulSave.pane || doubtfulSave.readingRecords))
        doubtfulListFailed();
    stopNetwork(false);
    if (kindBefore == -1 && !forKeptWindows) {
        connectionFailed(baseName, cause, msgbox);
        return;
    }
    if (!msgbox)
        return;
    // What ended a connection that was up, when the client knows, before
    // the save's fate.
    const QString ended = forKeptWindows ? QString() : cause;
    askAfterLoss(baseName, ended.isEmpty() || saveNote.isEmpty() ? ended + saveNote
                                                                  : ended + QLatin1Char('\n') + saveNote);
}

// A card's save was out and got no answer.
bool MainWindow::savePending() const
{
    return waiting && (awaitedCode == Enums::RC_AddRecord || awaitedCode == Enums::RC_EditRecord);
}

// A save whose request was written out may have reached the server before
// the road broke: its card is in doubt from now on.
void MainWindow::doubtLostSave()
{
    netClient *client = net.data();
    if (savePending() && requester && client && client->awaitedRequestSent())
        doubtfulSave = {requester, requesterKind, Enums::RCode(awaitedCode), QByteArray(), nullptr, true};
}

// So may a kept save of a card in doubt and one whose list was being read
// again: only a save that never left was not saved.
QString MainWindow::lostSaveNote() const
{
    const bool saveOut = savePending();
    const bool readingList = doubtfulSave.card && (doubtfulSave.pane || doubtfulSave.readingRecords);
    if (readingList || (saveOut && doubtfulSave.card && doubtfulSave.card == requester))
        return mayBeSavedText();
    return saveOut ? trText(QStringLiteral("The record was not saved.")) : QString();
}

void MainWindow::doubtfulListFailed()
{
    doubtfulSave.pane = nullptr;
    doubtfulSave.readingRecords = false;
    if (RequesterWindow *card = requesterWindow(doubtfulSave.card.data()))
        card->requestFailed();
}

bool MainWindow::emptySaveAnswer(int code, const QByteArray &data)
{
    if (!data.isEmpty() || !net || requesterKind != 3
        || (code != Enums::RC_AddRecord && code != Enums::RC_EditRecord))
        return false;
    QPointer<QObject> card = requester;
    if (!card)
        return false;
    waiting = false;
    hideProgress();
    // The next Save of this card reads the list again and asks first.
    doubtfulSave = {card, requesterKind, Enums::RCode(code), QByteArray(), nullptr, false};
    if (RequesterWindow *window = requesterWindow(card.data()))
        window->requestFailed();
    message(mayBeSavedText(), qobject_cast<QWidget *>(card.data()));
    return true;
}

void MainWindow::askAfterLoss(const QString &baseName, const QString &saveNote)
{
    QPointer<netClient> client = net;
    QApplication::alert(this, 0);
    QString text = trText(QStringLiteral("Connection with the project %1 interrupted.")).arg(baseName);
    if (!saveNote.isEmpty())
        text += QLatin1Char('\n') + saveNote;
    int choice = askChoice(trText(QStringLiteral("Alert")), text, QMessageBox::Information,
                           {trText(QStringLiteral("Cancel")), trText(QStringLiteral("Restore")),
                            trText(QStringLiteral("Quit"))});
    // Restore, Quit and a box closed otherwise close the cards: typed values
    // go only when the user agrees.
    if (choice != 0 && !typedValuesMayGo())
        choice = 0;
    offlineKept = choice == 0;
    if (choice == 0) {
        // The windows keep what they show.
        hideProgress();
        if (clientRuns(client)) {
            netClient *alive = client.data();
            QMetaObject::invokeMethod(alive, [alive] { alive->setStopped(false); }, Qt::QueuedConnection);
            callAndWait(alive, [alive] { alive->preparingToDie(); });
        }
    } else if (choice == 1) {
        clearUiAfterDisconnect();
        connectToDb(baseName);
    } else {
        hideProgress();
        clearUiAfterDisconnect();
        openBaseManager();
    }
}

bool MainWindow::typedValuesMayGo()
{
    bool typed = false;
    bool inDoubt = false;
    for (const QPointer<QDialog> &dialog : qAsConst(trackedDialogs)) {
        const bool typedHere = formMakers->hasTypedValues(dialog.data());
        typed = typed || typedHere;
        inDoubt = inDoubt || (typedHere && doubtfulSave.card && doubtfulSave.card == dialog.data());
    }
    if (!typed)
        return true;
    QString text = trText(QStringLiteral("The values typed in the open card will be lost."));
    if (inDoubt)
        text += QLatin1Char(' ') + trText(QStringLiteral("The record may have been saved."));
    const int choice = askChoice(trText(QStringLiteral("Alert")), text,
                                 QMessageBox::Warning,
                                 {trText(QStringLiteral("Continue")), trText(QStringLiteral("Back to the card"))});
    return choice == 0;
}

// A kept window's request after the connection was lost: the window goes on
// waiting while the connection is made anew, with the login of Restore, and
// the request goes once that login is in. One request is kept: a newer one
// takes its place, and the window of the older one stops waiting.
void MainWindow::requestWithoutConnection(Enums::RCode rcode, const QByteArray &data)
{
    QPointer<QObject> before = keptRequest.window;
    const bool replaced = keptRequest.active && before != requester;
    keptRequest = {true, requester, requesterKind, rcode, data};
    if (replaced)
        if (RequesterWindow *window = requesterWindow(before.data()))
            window->requestFailed();
    // Out of the asking window's own call: connecting shows the progress.
    QTimer::singleShot(0, this, &MainWindow::connectForKeptRequest);
}

void MainWindow::connectForKeptRequest()
{
    if (!keptRequest.active || net)
        return;
    connectToDb(settings.lastProject);
    // No client could be made: the windows stay kept as they were.
    if (!net)
        dropKeptRequest();
}

void MainWindow::dropKeptRequest()
{
    if (!keptRequest.active)
        return;
    const QPointer<QObject> window = keptRequest.window;
    keptRequest = KeptRequest();
    // Its windows are still there, kept as before.
    offlineKept = true;
    if (RequesterWindow *waitingWindow = requesterWindow(window.data()))
        waitingWindow->requestFailed();
}

// The login of a connection made anew for a kept window's request: on the
// structure the windows are built on, they go on as they are and the request
// is sent now. A changed structure empties them and logs in once more, as
// Restore does: the windows are gone before the new structure is read.
bool MainWindow::resumeAfterLogin(const QString &texts, const QJsonObject &json)
{
    netClient *client = net.data();
    if (!keptRequest.active || !client)
        return false;
    const KeptRequest kept = keptRequest;
    keptRequest = KeptRequest();
    if (texts != loginTexts || !structurePane) {
        const bool saveLost = kept.code == Enums::RC_AddRecord || kept.code == Enums::RC_EditRecord;
        const bool inDoubt = saveLost && doubtfulSave.card && doubtfulSave.card == kept.window;
        if (RequesterWindow *window = requesterWindow(kept.window.data()))
            window->requestFailed();
        const QString baseName = client->baseName();
        clearUiAfterDisconnect();
        stopNetwork(true);
        if (inDoubt)
            message(mayBeSavedText());
        else if (saveLost)
            message(trText(QStringLiteral("The record was not saved.")));
        connectToDb(baseName);
        return true;
    }
    readUserData(json);
    projectKind = projectType(client->baseName());
    showProjectKind(isInternetConnection() ? 3 : 2);
    hideProgress();
    setNetStatus(Enums::NS_Online, false);
    // A window gone meanwhile asks nothing.
    if (!kept.window)
        return true;
    requester = kept.window;
    requesterKind = kept.kind;
    waiting = true;
    awaitedCode = qint8(kept.code);
    if (!holdDoubtfulSave(kept.code, kept.data))
        sendToServer(kept.code, kept.data, true);
    return true;
}

// No login answer came: the connection could not be made at all.
void MainWindow::connectionFailed(const QString &baseName, const QString &cause, bool msgbox)
{
    netState = Enums::NS_Offline;
    setWindowTitle(Enums::programTitle());
    showProjectKind(-1);
    if (!msgbox)
        return;
    QString text = trText(QStringLiteral("Cannot connect to project %1")).arg(baseName);
    // What failed and which setting to look at, when the client knows.
    if (!cause.isEmpty())
        text += QLatin1Char('\n') + cause;
    const int choice = askChoice(trText(QStringLiteral("Error")), text,
                                 QMessageBox::Critical,
                                 {trText(QStringLiteral("Retry")), trText(QStringLiteral("Close"))});
    if (choice == 0) {
        connectToDb(baseName);
        return;
    }
    showNews(false, QByteArray());
    showHomePane();
    openBaseManager();
}

void MainWindow::clearUiAfterDisconnect()
{
    debugLine(QStringLiteral("clearUiAfterDisconnect"));
    doubtfulSave = DoubtfulSave();
    for (const QPointer<QWidget> &window : qAsConst(formWindows)) {
        if (!window)
            continue;
        const QString name = window->objectName();
        if (name.startsWith(QLatin1String("formSdi")) || name.startsWith(QLatin1String("viewForm")))
            formMakers->clearWindow(window.data());
    }
    setWindowTitle(Enums::programTitle());
    showProjectKind(-1);
    closeTrackedDialogs();
    hideProgress();
    projectKind = -1;
    showNews(false, QByteArray());
    showHomePane();
    // The layout as it was shown; a connection made again shows it anew.
    saveMainSplitter();
    mainSplitterShown = false;
    while (QLayoutItem *item = ui->layoutLeftMenu->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    debugLine(QStringLiteral("END clearUiAfterDisconnect"));
}

int MainWindow::askChoice(const QString &title, const QString &text, QMessageBox::Icon icon,
                          const QStringList &buttons, QWidget *parent, int defaultIndex)
{
    auto *box = new QMessageBox(parent ? parent : this);
    box->setWindowTitle(title);
    // Texts quote names and values typed by users: never markup.
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIcon(icon);
    QList<QAbstractButton *> made;
    for (const QString &caption : buttons) {
        QAbstractButton *button = box->addButton(caption, QMessageBox::ActionRole);
        button->setAccessibleName(QStringLiteral("last"));
        made << button;
    }
    if (defaultIndex >= 0 && defaultIndex < made.size()) {
        box->setDefaultButton(qobject_cast<QPushButton *>(made.at(defaultIndex)));
        box->setEscapeButton(made.at(defaultIndex));
    }
    if (usefulFunctions *functions = usefulFunctions::instance())
        box->setStyleSheet(functions->styleSheet());
    Interaction::current().runBox(box);
    const int choice = made.indexOf(box->clickedButton());
    delete box;
    return choice;
}
