// Logging in again after the server refused the credentials of a remote
// project.
#include "app/mainwindow.h"

#include "app/mainwindowhost.h"

#include "core/enums.h"
#include "core/trtext.h"
#include "network/netclient.h"
#include "projects/modallogin.h"


// The dialog's signals are connected before styledExec because they arrive while it runs: Login
// leads to reLogin, a rejected dialog to authCancel.
void MainWindow::openAuthDialog()
{
    debugLine(QStringLiteral("openAuthDialog"));
    netClient *client = net.data();
    if (!client)
        return;
    auto *dialog = new modalLogin(host, client->baseName(), client->login());
    connect(dialog, &modalLogin::Login, this, &MainWindow::reLogin);
    connect(dialog, &QDialog::rejected, this, &MainWindow::authCancel);
    trackDialog(dialog);
    dialog->styledExec();
}

void MainWindow::reLogin(const QString &user, const QString &pass)
{
    netClient *client = net.data();
    if (!client)
        return;
    // The log line takes the user name only; keep the password out of it.
    debugLine(QStringLiteral("MW:reLogin %1").arg(user));
    showProgress(true, false, true);
    setProgressText(trText(QStringLiteral("Connecting to project %1...")).arg(client->baseName()));
    // Both calls are queued to the client and run in its own thread, in the order posted, so the
    // credentials are set before the connection starts. The lambda copies user and pass because it
    // runs after this method has returned.
    QMetaObject::invokeMethod(
        client, [client, user, pass] { client->setCredentials(user, pass); }, Qt::QueuedConnection);
    QMetaObject::invokeMethod(client, [client] { client->connectAfterRelogin(); }, Qt::QueuedConnection);
}

// Leaves the remote project with a goodbye to the server.
void MainWindow::authCancel()
{
    stopNetwork(true);
    showNews(false, QByteArray());
    showHomePane();
}
