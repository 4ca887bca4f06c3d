// The road of requests to the local engine or the network client, and of
// answers back to the window that asked.
#include "app/mainwindow.h"

#include "app/mainwindowhost.h"

#include "core/str.h"
#include "core/trtext.h"
#include "data/engine/localrequest.h"
#include "network/netclient.h"
#include "widgets/requesterwindow.h"

#include <QTimer>

namespace {
int kindBit(int kind)
{
    return 1 << kind;
}

// The requester kinds an answer code is delivered to; 0 for codes without a
// window to deliver to.
int answerKinds(int code)
{
    switch (code) {
    case Enums::RC_FormData:
    case Enums::RC_FilterInit:
    case Enums::RC_DeleteRecords:
    case Enums::RC_ImportData:
    case Enums::RC_ExportCsv:
    case Enums::RC_DocRecord:
    case Enums::RC_DocList:
    case Enums::RC_DocSubList:
    case Enums::RC_DocRecords:
    case Enums::RC_TemplateList:
    case Enums::RC_TemplateFile:
    case Enums::RC_DeleteSubRecord:
    case Enums::RC_TagList:
    case Enums::RC_Hint:
        return kindBit(1) | kindBit(2) | kindBit(4);
    case Enums::RC_SelectData:
        return kindBit(2);
    case Enums::RC_ReadModal:
    case Enums::RC_AddRecord:
    case Enums::RC_EditRecord:
    case Enums::RC_PrevRecData:
        return kindBit(3) | kindBit(4);
    case Enums::RC_ReadValues:
    case Enums::RC_SaveValues:
        return kindBit(1) | kindBit(4);
    case Enums::RC_CalcSum:
    case Enums::RC_ResultData:
    case Enums::RC_ResultDataPost:
    case Enums::RC_ResultDoc:
    case Enums::RC_ResultTable:
    case Enums::RC_CompositeCalc:
    case Enums::RC_SmsGateways:
    case Enums::RC_SubListData:
        return kindBit(4);
    default:
        return 0;
    }
}
} // namespace

bool MainWindow::isLocal(bool anyLocalKind) const
{
    if (anyLocalKind)
        return projectKind == 1 || projectKind == 2;
    if (projectKind == 1)
        return true;
    return projectKind == 2 && localOpen;
}

void MainWindow::sendRequest(Enums::RCode rcode, const QByteArray &data)
{
    sendRequest(rcode, data, true);
}

void MainWindow::sendViewRequest(Enums::RCode rcode, const QByteArray &data)
{
    sendRequest(rcode, data, false);
}

void MainWindow::sendRequest(Enums::RCode rcode, const QByteArray &data, bool wait)
{
    if (wait) {
        waiting = true;
        awaitedCode = qint8(rcode);
    }
    QObject *from = sender();
    const QString name = from ? from->objectName() : QString();
    // A record card's request is remembered only when it waits for its answer.
    if (wait || !name.startsWith(QLatin1String("formModal"))) {
        if (!name.startsWith(QLatin1String("modalChat")))
            requester = from;
        if (name.startsWith(QLatin1String("formSdi")))
            requesterKind = 1;
        else if (name.startsWith(QLatin1String("formModal")))
            requesterKind = 3;
        else if (name.startsWith(QLatin1String("formSelect")))
            requesterKind = 2;
        else if (name.startsWith(QLatin1String("viewForm")))
            requesterKind = 4;
    }
    if (!isLocal(false)) {
        // A connection made anew for a kept window takes no request before its login.
        if (keptRequest.active) {
            if (wait)
                requestWithoutConnection(rcode, data);
            return;
        }
        if (net) {
            if (!wait || !holdDoubtfulSave(rcode, data))
                sendToServer(rcode, data, wait);
        }
        else if (wait && offlineKept)
            requestWithoutConnection(rcode, data);
        return;
    }
    // The engine answers through Response before it returns.
    localRequest::run(host, rcode, data);
}

void MainWindow::sendToServer(Enums::RCode rcode, const QByteArray &data, bool wait)
{
    if (netClient *client = net.data())
        QMetaObject::invokeMethod(
            client, [client, rcode, data, wait] { client->request(rcode, data, wait); }, Qt::QueuedConnection);
}

void MainWindow::endWait()
{
    waiting = false;
    otherAnswer();
}

void MainWindow::requestTimeout(const QString &msg)
{
    debugLine(QStringLiteral("MW::requestTimeout: %1").arg(msg));
    hideProgress();
    if (RequesterWindow *window = requesterWindow(requester.data()))
        window->requestFailed();
    if (msg.isEmpty()) {
        setNetStatus(Enums::NS_Offline, true);
        return;
    }
    setNetStatus(Enums::NS_Offline, false);
    stopNetwork(false);
    showMessageBox(trText(QStringLiteral("Connection impossible")), msg, 4, nullptr);
    showNews(false, QByteArray());
    showHomePane();
}

void MainWindow::Response(int code, const QString &text, int number)
{
    Response(code, text.toUtf8(), number);
}

void MainWindow::Response(int code, const QByteArray &data, int number)
{
    debugLine(QStringLiteral("   Response %1/#%2").arg(code).arg(number));
    switch (code) {
    case Enums::RC_Login:
        loginAnswer(data);
        break;
    case Enums::RC_ServerMessage:
        serverMessage(data);
        break;
    case Enums::RC_LoadResource:
    case Enums::RC_LoadResourceNow:
        resourceAnswer(data, code == Enums::RC_LoadResourceNow);
        break;
    case Enums::RC_FileOperation:
        midFilesOperationResult(data);
        break;
    case Enums::RC_ManagerToClient:
    case Enums::RC_Confirm:
        break;
    case Enums::RC_ChangeNotice:
        // Kept in the journal; the list window then offers Refresh and Journal.
        changeNotice(data);
        break;
    case Enums::RC_AuthError:
        hideProgress();
        openAuthDialog();
        break;
    case Enums::RC_NoAccessError:
    case Enums::RC_ConnLimitError:
    case Enums::RC_VersionError:
        refusedConnection(code, data);
        break;
    default:
        if (const int kinds = answerKinds(code))
            deliverAnswer(kinds, code, data);
        else
            errorAnswer(code, data);
        break;
    }
}

// An answer for a requester of another kind, or for one that is gone, is dropped.
void MainWindow::deliverAnswer(int kinds, int code, const QByteArray &data)
{
    if (requesterKind < 1 || requesterKind > 4 || !(kinds & kindBit(requesterKind)))
        return;
    if (emptySaveAnswer(code, data) || doubtfulRecordsAnswer(code, data))
        return;
    if (RequesterWindow *window = requesterWindow(requester.data()))
        window->HandleAnswer(code, data);
    // The list read again for a doubtful save is in (the pane asks no more
    // pages of it): the records the check compares are read next.
    if (code == Enums::RC_FormData && doubtfulSave.pane && doubtfulSave.pane == requester && !waiting) {
        doubtfulSave.pane = nullptr;
        QTimer::singleShot(0, this, &MainWindow::readDoubtfulRecords);
    }
}

void MainWindow::errorAnswer(int code, const QByteArray &data)
{
    hideProgress();
    // A window with an overlay of its own waits for its answer too.
    if (RequesterWindow *window = requesterWindow(requester.data()))
        window->requestFailed();
    if ((doubtfulSave.pane && doubtfulSave.pane == requester)
        || (doubtfulSave.readingRecords && doubtfulSave.card == requester))
        doubtfulListFailed();
    debugLine(QStringLiteral("Error code %1").arg(code));
    message(data.isEmpty() ? Str::errorText(code, QString()) : QString::fromUtf8(data));
}

// The server refused the connection: the client forgets its parameters.
void MainWindow::refusedConnection(int code, const QByteArray &data)
{
    hideProgress();
    if (netClient *client = net.data())
        QMetaObject::invokeMethod(client, [client] { client->clearConnectionParams(); }, Qt::QueuedConnection);
    message(Str::errorText(code, QString::fromUtf8(data)));
    showNews(false, QByteArray());
    showHomePane();
}
