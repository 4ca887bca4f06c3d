// The panes and dialogs the header bar leads to: the structure pane, the home
// pane, the projects pane (leaving the open project), the errors window, the
// connection details and the online help.
#include "app/mainwindow.h"
#include "app/mainwindowhost.h"

#include "core/enums.h"
#include "core/logger.h"
#include "core/settings.h"
#include "core/trtext.h"
#include "designer/structure/sdiobjects.h"
#include "network/netclient.h"
#include "projects/modalprojecterrors.h"
#include "projects/sdibases.h"
#include "projects/sdipromo.h"
#include "runtime/controls/ctrlpopupworkinfo.h"
#include "ui_mainwindow.h"
#include "widgets/conturedlabel.h"
#include "widgets/webaddress.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QToolButton>
#include <QUrl>

void MainWindow::openStruct(bool operations)
{
    // The structure pane always shows on the plain colour.
    SetBg(QString());
    uncheckMenu(QString());
    hidePanes();
    if (structurePane) {
        structurePane->fillStructureTree(currentId, true, operations);
        structurePane->show();
    }
    debugLine(QStringLiteral("MW openStruct %1").arg(operations ? 1 : 0));
    if (settings.adminLogging && logger::instance())
        logger::instance()->writeAdmin(QStringLiteral("Open constructor"));
}

void MainWindow::openMacros()
{
    openStruct(true);
}

sdiPromo *MainWindow::homePane()
{
    if (!newsPane) {
        newsPane = new sdiPromo(this, host);
        newsPane->hide();
        ui->mainLayout->addWidget(newsPane, 0);
    }
    return newsPane;
}

void MainWindow::showNews(bool setHtml, const QByteArray &html)
{
    if (setHtml)
        homePane()->showHtml(QString::fromUtf8(html));
    else
        homePane()->showContent();
}

void MainWindow::showHomePane()
{
    uncheckMenu(QString());
    hidePanes();
    homePane()->show();
}

void MainWindow::openBaseManager()
{
    SetBg(settings.wallpaper);
    // A second press returns to the single-user project selected in the list.
    if (basesPane && basesPane->isVisible()) {
        const QString selected = basesPane->selectedName();
        if (!selected.isEmpty() && projectType(selected) == 1) {
            basesPane->hide();
            loadProject(selected);
            return;
        }
    }
    hidePopUp();
    hideProgress();
    closeProject();
    stopNetwork(true);
    closeTrackedDialogs();
    uncheckMenu(QString());
    hidePanes();
    closeFormWindows(false);
    updateConstructorButton();
    setWindowTitle(Enums::programTitle());
    showProjectKind(-1);
    if (headerInfo)
        headerInfo->clear();
    ui->toolWork->hide();
    if (basesPane)
        basesPane->fillBases(settings.lastProject, true);
    saveMainSplitter();
    mainSplitterShown = false;
    settings.lastProject.clear();
    if (!Settings::writeIniValue(iniPath(), QStringLiteral("DB"), QString()))
        message(trText(QStringLiteral("Error writing to configuration file")));
    if (basesPane)
        basesPane->show();
}

void MainWindow::updateErrorsButton()
{
    const QString folder = currentProjectDir(false);
    ui->toolErrors->setVisible(!folder.isEmpty()
                               && QFileInfo(QDir(folder).filePath(QStringLiteral("error.txt"))).isFile());
}

void MainWindow::openProjectErrors()
{
    const QString folder = currentProjectDir(false);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return;
    auto *window = new modalProjectErrors(QDir(folder).filePath(QStringLiteral("error.txt")), nullptr);
    connect(window, &QObject::destroyed, this, &MainWindow::updateErrorsButton);
    window->show();
    window->raise();
    window->activateWindow();
}

void MainWindow::openWorkInfo()
{
    netClient *client = net.data();
    if (!client)
        return;
    QString user = client->login();
    if (user.isEmpty())
        user = client->computer();
    const QList<QPair<QString, QString>> rows {
        {trText(QStringLiteral("User")), user},
        {trText(QStringLiteral("Connection")), Enums::connectionKindName(isInternetConnection() ? 3 : 2)},
        {trText(QStringLiteral("Storage")), Enums::storageName(fileStorage.kind)},
    };
    auto *popup = new ctrlPopupWorkInfo(this, rows);
    popup->setObjectName(QStringLiteral("ctrlPopupWorkInfo"));
    // Right edge at the button's right edge, top at its bottom.
    // Shown first: the pop-up takes its final size when it is shown.
    popup->show();
    QToolButton *button = ui->toolWork;
    const QPoint corner = mapToGlobal(button->mapTo(this, QPoint(button->width(), button->height())));
    popup->move(corner.x() - popup->width(), corner.y());
}

// The help addresses are program settings ("HelpRu" for Russian, "HelpEn" for
// every other language); without a web address the user is told.
void MainWindow::openOnlineHelp()
{
    const QString key = settings.lang == QLatin1String("ru") ? QStringLiteral("HelpRu") : QStringLiteral("HelpEn");
    const QUrl address(Settings::readIniValue(iniPath(), key).toString().trimmed(), QUrl::StrictMode);
    debugLine(QStringLiteral("MW openOnlineHelp"));
    if (isWebAddress(address))
        QDesktopServices::openUrl(address);
    else
        messageBox(trText(QStringLiteral("Help is not available.")), 2, this);
}
