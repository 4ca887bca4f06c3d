/*
 * Sets up a frameless main window, chooses what it opens with, and saves its state on closing. The
 * constructor loads the ini settings first, because the language, log, date format, style and
 * placement that follow are taken from them. initAfterShow() must run once the window is on
 * screen: it measures the header, creates the panes, then imports an archive, loads the last
 * project or shows the home pane. closeEvent() closes the project and network before it writes the
 * layout back, and the closing flag tells the rest of the window that this is under way.
 */
#include "app/mainwindow.h"

#include "app/formwindowfactory.h"
#include "app/mainwindowhost.h"
#include "app/importdialogmakers.h"
#include "app/listdetaildialogs.h"
#include "app/recorddialogs.h"
#include "app/savedgeometry.h"
#include "app/templatesmanagermaker.h"
#include "app/vekostyle.h"
#include "widgets/escapekeyeater.h"
#include "widgets/eventeater.h"
#include "widgets/panelprogress.h"
#include "widgets/popup.h"
#include "core/enums.h"
#include "core/logger.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/translator.h"
#include "core/trtext.h"
#include "designer/structure/sdiobjects.h"
#include "documents/documentdriver.h"
#include "formula/usefulfunctions.h"
#include "projects/sdibases.h"
#include "projects/sdiembedded.h"
#include "runtime/documenthost.h"
#include "runtime/lists/listdialogs.h"
#include "ui_mainwindow.h"
#include "widgets/menus/contextmenu.h"
#include "widgets/windowdragger.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QSplitter>

MainWindow::MainWindow(QWidget *parent)
    : QMainWindow(parent), ui(new Ui::MainWindow), formMakers(std::make_unique<FormWindowFactory>())
{
    ui->setupUi(this);
    setWindowTitle(Enums::programTitle());
    setObjectName(QStringLiteral("mainWindow"));
    host = new MainWindowHost(this);
    // The record lists' journal buttons open the journal dialog.
    if (!listDialogs::current().runJournal)
        listDialogs::current().runJournal = &MainWindow::runJournal;
    installRecordDialogs();
    installImportDialogs();
    installListDetailDialogs();
    installTemplatesManager();
    // Every document host makes its documents with the program's engine.
    if (!documentMakers::current().makeExport)
        documentMakers::current().makeExport = &documentDriver::make;

    // The settings come before the blocks below, which hand values on to shared objects. An object
    // that does not exist is skipped, and an empty log path or date format leaves that object's
    // own default in force.
    settings.load(iniPath());
    if (Translator *translator = Translator::instance())
        translator->setLanguage(settings.lang);
    if (logger *log = logger::instance(); log && !settings.debugLogPath.isEmpty())
        log->logPath = settings.debugLogPath;
    if (usefulFunctions *functions = usefulFunctions::instance(); functions && !settings.dateFormat.isEmpty())
        functions->setDateFormat(settings.dateFormat);
    // A key that is refused only logs a warning, and start-up goes on.
    if (usefulFunctions *functions = usefulFunctions::instance(); functions && !functions->setScramblerKey(settings.scramblerKey))
        qWarning("ScramblerKey is not a number; the scrambler has no key.");
    setupFileTransfers();

    maximized = settings.maximized;
    dragger = new WindowDragger(ui->centralWidgetMain);
    dragger->setObjectName(QStringLiteral("dragger"));
    connect(dragger, &WindowDragger::doubleClicked, this, &MainWindow::maximize);

    buildMenu();
    // Changing the flags hides a window that is already on screen, so it is done before the first
    // show. Without the system title bar, the dragger made above stands in for it.
    setWindowFlags(Qt::FramelessWindowHint | Qt::WindowMinimizeButtonHint);
    if (usefulFunctions *functions = usefulFunctions::instance())
        qApp->setStyleSheet(functions->styleSheet());

    style = new VekoStyle;
    style->accentColor = QColor(settings.color);
    applyIconStyle();

    // These effects and the wheel step below are application-wide, so they hold for dialogs and
    // panes too, not just this window.
    QApplication::setEffectEnabled(Qt::UI_AnimateCombo, false);
    QApplication::setEffectEnabled(Qt::UI_AnimateMenu, false);
    QApplication::setEffectEnabled(Qt::UI_FadeMenu, false);
    QApplication::setWheelScrollLines(1);

    ui->layoutMainMenu->setSpacing(2);
    ui->layoutCentralWidget->setSpacing(9);
    ui->layoutLeftMenu->setSpacing(2);

    placeWindow();
}

MainWindow::~MainWindow()
{
    // The panes and dialogs go first, while the settings and tables they
    // write into on their way out are still there.
    closing = true;
    // Direct children only: each deletes its own descendants, so a recursive list would hold
    // pointers to widgets already gone. Left to the base class, the children would die after the
    // members, settings included.
    qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly));
    // The form object only holds pointers to the widgets, so freeing it after them deletes nothing
    // twice.
    delete ui;
}

QString MainWindow::iniPath()
{
    return programPath(Enums::iniFileName());
}

// closeEvent() stores this result, so a remembered folder that has vanished is replaced by the
// home folder in the ini file as well.
QString MainWindow::lastFolder() const
{
    const QString folder = settings.lastPath;
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : QDir::homePath();
}

// projectsRoot is empty until initAfterShow() fills it; before that the path is worked out from
// the program's folder.
QString MainWindow::projectsFolder() const
{
    return projectsRoot.isEmpty() ? programPath(QStringLiteral("Project")) : projectsRoot;
}

// Empty when the last project's name is not a plain folder name, which also keeps the path inside
// the projects folder. Without create, the returned path may name a folder that does not exist.
QString MainWindow::currentProjectDir(bool create) const
{
    const QString name = settings.lastProject;
    if (!isPlainFolderName(name))
        return QString();
    const QString path = QDir(projectsFolder()).filePath(name);
    if (create)
        QDir().mkpath(path);
    return path;
}

Qt::ToolButtonStyle MainWindow::toolButtonStyle() const
{
    return Qt::ToolButtonStyle(settings.iconStyle);
}

QSize MainWindow::toolIconSize() const
{
    return settings.iconSize;
}

void MainWindow::placeWindow()
{
    if (settings.maximized) {
        // The normal rectangle is set and the flag cleared first, so that maximize() starts from
        // an unmaximized window that already has the geometry to return to.
        setGeometry(settings.normalGeometry);
        maximized = false;
        maximize();
        return;
    }
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    if (settings.windowGeometry.isEmpty()) {
        // Multiplying before dividing keeps the integer arithmetic from giving zero: an available
        // area of 1920 by 1040 gives a window of 1440 by 832.
        resize(available.width() * 3 / 4, available.height() * 4 / 5);
    } else {
        // Read the saved rectangle itself: Qt's restore would already cut it
        // to the screen in its own way.
        const QRect saved = savedNormalGeometry(settings.windowGeometry);
        // An unreadable rectangle leaves the size from the form, which still goes through the
        // checks below.
        if (saved.isValid())
            setGeometry(saved);
        bool reduced = false;
        // Width and height are cut separately. With 1920 by 1040 available, a saved 2560 by 900
        // becomes 1536 by 900 and is then moved to 10, 10.
        if (width() > available.width()) {
            resize(int(available.width() * 0.8), height());
            reduced = true;
        }
        if (height() > available.height()) {
            resize(width(), int(available.height() * 0.8));
            reduced = true;
        }
        const QPoint corner = pos();
        // The top left corner must lie within the first 80 percent each way, so that a usable part
        // of the window stays in view. With a width of 1920 the limit is x = 1536; a negative x,
        // as on a monitor to the left of the primary one, counts as outside.
        const bool inside = corner.x() >= 0 && corner.x() <= available.width() * 0.8 && corner.y() >= 0
                            && corner.y() <= available.height() * 0.8;
        if (reduced || !inside)
            move(10, 10);
    }
    SetBg(settings.wallpaper);
}

// A path to an existing file takes precedence over the last project; an empty or missing one is
// ignored.
void MainWindow::initAfterShow(const QString &path)
{
    // The button has its laid-out height only once the window is shown; the other header parts are
    // fixed to it so that the bar stays even.
    const int headerHeight = ui->toolProjects->height();
    dragger->setFixedHeight(headerHeight);
    ui->toolControl->setFixedHeight(headerHeight);
    ui->toolControl->setFixedWidth(headerHeight);
    ui->labelVeko->setFixedHeight(headerHeight);
    ui->labelVeko->setPixmap(QPixmap(QStringLiteral(":/img/img/veko6.ico"))
                                 .scaledToHeight(headerHeight, Qt::SmoothTransformation));

    lastForm = Settings::readIniValue(iniPath(), QStringLiteral("LF")).toString();
    usefulFunctions::firewallRule();
    settings.applyProxy();

    captionIcons = trText(QStringLiteral("Icons"));
    captionCountries = trText(QStringLiteral("Countries"));
    captionSmsGateways = trText(QStringLiteral("SMS gateways"));
    captionEmailGateways = trText(QStringLiteral("Email gateways"));
    smsGateways();

    QDir programDir(programFolder());
    programDir.mkpath(QStringLiteral("Project"));
    // From here on projectsFolder() returns this absolute path.
    projectsRoot = QFileInfo(programDir.filePath(QStringLiteral("Project"))).absoluteFilePath();

    projectKind = -1;
    pageSize = 500;
    localOpen = false;

    popUp = new PopUp(this);
    progressPanel = new panelProgress(this);
    // Direct connections run in the order they were made, so listeners to the window's own
    // ProgressCancel signal hear of the cancel before progressCanceled() runs.
    connect(progressPanel, &panelProgress::Cancel, this, &MainWindow::ProgressCancel);
    connect(progressPanel, &panelProgress::Cancel, this, &MainWindow::progressCanceled);
    progressPanel->hide();

    // Panes start hidden and go into mainLayout, because hidePanes() finds what to hide by walking
    // that layout.
    basesPane = new sdiBases(this);
    basesPane->hide();
    ui->mainLayout->addWidget(basesPane, 1);
    connect(ui->splitterMain, &QSplitter::splitterMoved, this, &MainWindow::mainSplitterMoved);
    // Releases on "splitterMain" reach the application-wide filter already.
    updateSplitterWidth();

    structurePane = new sdiObjects(host, this);
    structurePane->hide();
    ui->mainLayout->addWidget(structurePane, 1);
    connect(structurePane, &sdiObjects::StructChanged, this, &MainWindow::createUi);
    connect(structurePane, &sdiObjects::OpenModal, this, &MainWindow::openModalConstructor);

    menu = new ContextMenu(this, true); // frameless and translucent by its styling

    eater = new eventEater(this);
    escapeEater = new escapeKeyEater;
    // The constructor was given no parent, so ownership passes to the window here.
    escapeEater->setParent(this);

    // The documents chooser and the template dialog can open before the
    // check answers: they start from the look-up, which needs no office.
    officeSuiteInstalled = Settings::officeSuiteFound();
    // Connected before the check starts, so that its answer cannot be missed; ooCheckFinished()
    // then replaces the looked-up value.
    connect(&settings, &Settings::OpenOfficeCheckFinished, this, &MainWindow::ooCheckFinished);
    settings.checkOpenOffice();
    libreOffice = Settings::isLibreOffice();

    if (!settings.lastProject.isEmpty()) {
        showProgress(true, false, false);
        setProgressText(trText(QStringLiteral("Initializing %1...")).arg(QStringLiteral("MS Office")));
    }

    wordVersion = Settings::wordVersion();
    excelVersion = Settings::excelVersion();
    outlookVersion = Settings::outlookVersion();

    if (usefulFunctions *functions = usefulFunctions::instance())
        debugLine(Enums::programTitle() + QLatin1Char(' ')
                                + Enums::buildDate().toString(functions->dateFormat()));

    // The overlay may be up from the step above. The import and home branches take it down
    // themselves, while the project branch leaves it to the loading.
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        debugLine(QStringLiteral("MW:IAS import %1").arg(path));
        hideProgress();
        basesPane->show();
        basesPane->importVeko(path);
    } else if (!settings.lastProject.isEmpty()) {
        loadProject(settings.lastProject);
    } else {
        showNews(false, QByteArray());
        showHomePane();
        hideProgress();
        if (basesPane->noProjects()) {
            firstBaseHint = true;
            // The hint's position is the lower left corner of the Projects button in screen
            // coordinates; it is shown for 10000 ms.
            const QPoint corner = ui->toolProjects->mapToGlobal(QPoint(0, ui->toolProjects->height()));
            showPopUp(trText(QStringLiteral("Go to Projects to create first base")), corner.x(), corner.y(), 10000,
                      false);
        }
    }

    updateGeometry();
    repaint();
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, &MainWindow::primaryScreenChanged);
    connect(qApp, &QGuiApplication::screenAdded, this, &MainWindow::screenAdded);
}

void MainWindow::importArchive(const QString &path)
{
    debugLine(QStringLiteral("MW importArchive %1").arg(path));
    // Both panes are null until initAfterShow() has made them. While the structure pane has a
    // dialog open the archive is dropped, not queued.
    if (structurePane && structurePane->dialogOpen)
        return;
    openBaseManager();
    if (basesPane)
        basesPane->importVeko(path);
}

void MainWindow::hidePanes()
{
    for (int i = 0; i < ui->mainLayout->count(); ++i)
        if (QWidget *widget = ui->mainLayout->itemAt(i)->widget())
            widget->hide();
}

void MainWindow::saveMainSplitter()
{
    // A project that never showed its layout (a connection that never came
    // up) keeps the one it has.
    if (!mainSplitterShown || settings.lastProject.isEmpty() || currentProjectDir(false).isEmpty())
        return;
    const QString path = projectIniPath(settings.lastProject);
    Settings::writeIniValue(path, QStringLiteral("MSS"), ui->splitterMain->saveState());
    Settings::writeIniValue(path, QStringLiteral("MSG"), ui->splitterMain->saveGeometry());
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    debugLine(QStringLiteral("MW close"));
    // Set before the question about SMS being sent, so views already see it; a refusal below has
    // to clear it again.
    closing = true;
    if (stopForSendingSms()) {
        // The program goes on: its views save their layout again.
        closing = false;
        event->ignore();
        return;
    }

    closeProject();
    stopNetwork(true);

    const QString ini = iniPath();
    // Just one geometry is written: the normal rectangle when maximized, else Qt's saved geometry.
    // The other key keeps its earlier value.
    Settings::writeIniValue(ini, QStringLiteral("Pst"), maximized);
    if (maximized)
        Settings::writeIniValue(ini, QStringLiteral("Pgm"), normalGeometry);
    else
        Settings::writeIniValue(ini, QStringLiteral("Si"), saveGeometry());
    Settings::writeIniValue(ini, QStringLiteral("LF"), lastForm);
    // The file choosers start where they were left at the next start too.
    Settings::writeIniValue(ini, QStringLiteral("LP"), lastFolder());

    saveMainSplitter();
    if (structurePane)
        structurePane->saveSplitters();
    if (embeddedPane)
        embeddedPane->saveSplitters();

    // The office check runs on a pool thread and reports to the settings; let
    // it finish before they go.
    QElapsedTimer waited;
    waited.start();
    // The answer can arrive as a queued event, so events must be processed or officeChecked would
    // stay false. User input is held back so that nothing new starts during closing, and after
    // about two seconds the window closes regardless.
    while (!officeChecked && waited.elapsed() < 2000)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);

    event->accept();
    debugLine(QStringLiteral("END"));
}

void MainWindow::ooCheckFinished(bool ooInstalled)
{
    // Ends the wait in closeEvent(), whatever the result of the check.
    officeChecked = true;
    officeSuiteInstalled = ooInstalled;
}

void MainWindow::primaryScreenChanged(QScreen *screen)
{
    Q_UNUSED(screen)
}

void MainWindow::screenAdded(QScreen *screen)
{
    Q_UNUSED(screen)
}
