// Attached files of remote projects: the main window's part of the transfers
// (the socket of the server's file store, code 46 and the cloud disk).
#include "app/mainwindow.h"

#include "app/mainwindowhost.h"
#include "core/enums.h"
#include "network/filetransfers.h"
#include "network/netclient.h"
#include "network/yandex.h"

void MainWindow::setupFileTransfers()
{
    transfers = new fileTransfers(host, requester, requesterKind, this);
    transfers->client = [this] { return net.data(); };
    transfers->sendOverManager = [this](const QByteArray &json) {
        waiting = true;
        awaitedCode = qint8(Enums::RC_FileOperation);
        if (netClient *client = net.data())
            QMetaObject::invokeMethod(
                client, [client, json] { client->request(Enums::RC_FileOperation, json, true); },
                Qt::QueuedConnection);
    };
}

void MainWindow::applyFileStorage()
{
    if (!transfers)
        return;
    if (fileStorage.kind == 2)
        transfers->cloud()->setAccount(Yandex::serviceAddress(),
                                       Yandex::basicAuthorization(fileStorage.user, fileStorage.password),
                                       fileStorage.folder);
    else
        transfers->cloud()->setAccount(QString(), QString(), QString());
}

void MainWindow::midFilesOperationResult(const QByteArray &json)
{
    // An upload run sends its next file at once and waits again.
    waiting = false;
    transfers->midFilesOperationResult(json);
    if (!waiting)
        otherAnswer();
}
