/*
 * Lists the sub-folders of "Project" that hold a project or connection and shows the selected
 * one's properties. fillBases reads the folders, stores each record in ownBases or remoteBases
 * under the folder name and puts the kind into the list item. selectedBaseChanged finds the record
 * again by the item's text, so text and map key must stay equal. The selection and its kind also
 * decide which buttons and menu actions are available. Whether the program folder is on a local
 * drive is found out once, in the constructor, and limits creating, editing and the context menu.
 */
#include "projects/sdibases.h"

#include "ui_sdibases.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "data/transfer/dbimporter.h"
#include "formula/usefulfunctions.h"
#include "widgets/listdelegate.h"
#include "widgets/menus/contextmenu.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QSettings>
#include <QToolButton>

#include <cmath>

namespace {
const QString splitterKey = QStringLiteral("Splitters/sdiBases_splitter");

// A kind other than 2 or 3 gets the local icon, even an unexpected one read from an ini.
QString kindIcon(int kind)
{
    if (kind == 2)
        return QStringLiteral(":/ctrl/img/ctrl/server.png");
    if (kind == 3)
        return QStringLiteral(":/ctrl/img/ctrl/connect.png");
    return QStringLiteral(":/ctrl/img/ctrl/local.png");
}

QToolButton *makeButton(QWidget *parent, const QString &icon)
{
    auto *button = new QToolButton(parent);
    button->setAccessibleName(QStringLiteral("menu"));
    button->setProperty("iconSource", icon);
    button->setIcon(QIcon(icon));
    return button;
}

// All buttons get the widest one's width; text beside the icon needs a little
// more room.
void equalWidths(const QList<QToolButton *> &buttons)
{
    // With size hints of 60, 82 and 75 and a density of 1, the limit becomes 82, or 85 with text
    // beside the icons. It is a maximum, not a fixed width.
    int widest = 0;
    for (QToolButton *button : buttons) {
        // A button that has not been laid out yet has no useful width, so it takes its size hint
        // first.
        button->resize(button->sizeHint());
        widest = qMax(widest, button->width());
    }
    usefulFunctions *functions = usefulFunctions::instance();
    if (functions && functions->toolButtonStyle() == Qt::ToolButtonTextBesideIcon)
        widest += 3 * functions->density();
    for (QToolButton *button : buttons)
        button->setMaximumWidth(widest);
}
} // namespace

sdiBases::sdiBases(QWidget *mainWindow) : QWidget(mainWindow), ui(new Ui_sdiBases), mainWindow(mainWindow)
{
    ui->setupUi(this);
    restoreSplitters();
    createToolButtons();
    // Has to be known before setupListAndMenu and setSelectionButtonsEnabled run, as both depend
    // on it; the buttons it enables must already exist.
    onLocalDrive = usefulFunctions::isLocalPath(programFolder());
    btnCreate->setEnabled(onLocalDrive);
    btnEdit->setEnabled(onLocalDrive);
    retranslate();
    setupListAndMenu();
    setSelectionButtonsEnabled(false);
    // Connected before the first fill, so that selecting the first entry there also fills the
    // property page.
    connect(ui->listBases, &QListWidget::itemSelectionChanged, this, &sdiBases::selectedBaseChanged);
    fillBases(QString(), false);
    // textEdited comes from the user's typing only. The clear() in fillBases does not emit it, so
    // a refill cannot start another one.
    connect(ui->editFilterName, &QLineEdit::textEdited, this, &sdiBases::filterNameEdited);
    connect(ui->listBases, &QWidget::customContextMenuRequested, this, &sdiBases::dbContextMenu);
    connect(btnCreate, &QToolButton::clicked, this, &sdiBases::btnCreateClicked);
    connect(btnEdit, &QToolButton::clicked, this, &sdiBases::editBase);
    connect(btnOptimize, &QToolButton::clicked, this, &sdiBases::optimizeBase);
    connect(btnExplorer, &QToolButton::clicked, this, &sdiBases::openExplorer);
    connect(ui->listBases, &QListWidget::itemDoubleClicked, this, &sdiBases::openBase);
    connect(btnExport, &QToolButton::clicked, this, &sdiBases::exportVekoClicked);
    connect(btnImport, &QToolButton::clicked, this, &sdiBases::importClicked);
    importer = new DBImporter(this);
}

sdiBases::~sdiBases()
{
    // Frees only the structure of pointers; the widgets themselves belong to the pane as its
    // children.
    delete ui;
}

QString sdiBases::projectsFolder() const
{
    return programPath(QStringLiteral("Project"));
}

QString sdiBases::settingsPath() const
{
    MainHost *host = MainHost::instance();
    return host ? host->iniPath() : programPath(Enums::iniFileName());
}

bool sdiBases::debugLog() const
{
    MainHost *host = MainHost::instance();
    return host && host->debugLog();
}

void sdiBases::createToolButtons()
{
    btnCreate = makeButton(this, QStringLiteral(":/tool/img/tool/add.png"));
    btnEdit = makeButton(this, QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    btnExport = makeButton(this, QStringLiteral(":/ctrl/img/ctrl/export.png"));
    btnImport = makeButton(this, QStringLiteral(":/ctrl/img/ctrl/import.png"));
    btnOptimize = makeButton(this, QStringLiteral(":/ctrl/img/ctrl/compress.png"));
    btnExplorer = makeButton(this, QStringLiteral(":/ctrl/img/ctrl/folder.png"));
    btnCreate->setObjectName(QStringLiteral("btnCreate"));
    btnEdit->setObjectName(QStringLiteral("btnEdit"));
    btnExport->setObjectName(QStringLiteral("btnExport"));
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnOptimize->setObjectName(QStringLiteral("btnOptimize"));
    btnExplorer->setObjectName(QStringLiteral("btnExplorer"));
    btnCreate->setText(trText(QStringLiteral("Create")));
    btnEdit->setText(trText(QStringLiteral("Edit")));
    btnExport->setText(trText(QStringLiteral("Export")));
    btnImport->setText(trText(QStringLiteral("Import")));
    btnOptimize->setText(trText(QStringLiteral("Optimize")));
    btnExplorer->setText(trText(QStringLiteral("Explorer")));
    styleButtons();

    // The indexes put the buttons in front of whatever the form's layout already holds. They share
    // the room up to the width limit set below, and the stretch takes up the rest.
    ui->hl_controlBases->insertWidget(0, btnCreate, 1);
    ui->hl_controlBases->insertWidget(1, btnEdit, 1);
    ui->hl_controlBases->insertWidget(2, btnExport, 1);
    ui->hl_controlBases->insertWidget(3, btnImport, 1);
    ui->hl_controlBases->insertStretch(4, 0);
    equalWidths({btnCreate, btnEdit, btnExport, btnImport});

    ui->hl_controlBase->insertWidget(0, btnOptimize, 1);
    ui->hl_controlBase->insertStretch(1, 0);
    ui->hl_controlBase->insertWidget(2, btnExplorer, 1);
    equalWidths({btnOptimize, btnExplorer});
}

// The text now on each widget serves as the key for its translation, so this is meant for the
// form's original texts: a second call would look up texts already translated.
void sdiBases::retranslate()
{
    ui->tabs_Projects->setTabText(0, trText(ui->tabs_Projects->tabText(0)));
    ui->tabs_ProjectProp->setTabText(0, trText(ui->tabs_ProjectProp->tabText(0)));
    for (QLabel *label : {ui->labelFilter, ui->labelOwnName, ui->labelOwnType, ui->labelOwnPage,
                          ui->labelOwnAutoArchive, ui->labelOwnRecords, ui->labelRemoteName,
                          ui->labelRemoteLogin})
        label->setText(trText(label->text()));
}

void sdiBases::setupListAndMenu()
{
    // A view does not take ownership of its delegate, so the list is passed as the parent.
    ui->listBases->setItemDelegate(new ListDelegate(ui->listBases));
    usefulFunctions *functions = usefulFunctions::instance();
    if (functions) {
        ui->tabs_Projects->setIconSize(functions->iconSize());
        ui->tabs_ProjectProp->setIconSize(functions->iconSize());
    }
    MainHost *host = MainHost::instance();
    const QFont font = host ? host->programFont() : this->font();
    // The icons are a little smaller than a text line: a font height of 17 gives 15.3, rounded
    // down to 15.
    const int side = static_cast<int>(std::floor(0.9 * QFontMetrics(font).height()));
    ui->listBases->setIconSize(QSize(side, side));
    if (functions)
        ui->lineOwnPaging->setFixedWidth(functions->dateEditWidth(font.family(), font.pointSize(), false));

    // On a network folder there is no menu and no Delete key. contextMenu, actionExport and
    // actionDelete then stay null, so they have to be tested before use.
    if (!onLocalDrive)
        return;
    contextMenu = new ContextMenu(this);
    QAction *open = contextMenu->addAction(trText(QStringLiteral("Open")));
    contextMenu->setDefaultAction(open);
    connect(open, &QAction::triggered, this, &sdiBases::openBase);
    QAction *edit =
        contextMenu->addAction(QIcon(QStringLiteral(":/ctrl/img/ctrl/edit.png")), trText(QStringLiteral("Edit")));
    connect(edit, &QAction::triggered, this, &sdiBases::editBase);
    actionExport = contextMenu->addAction(QIcon(QStringLiteral(":/ctrl/img/ctrl/export.png")),
                                          trText(QStringLiteral("Export")));
    connect(actionExport, &QAction::triggered, this, &sdiBases::exportVekoClicked);
    actionDelete = contextMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")),
                                          trText(QStringLiteral("Delete")));
    actionDelete->setShortcut(QKeySequence(Qt::Key_Delete));
    // The menu's key works on the focused list too: a menu's own actions fire
    // only while it is open.
    actionDelete->setShortcutContext(Qt::WidgetShortcut);
    ui->listBases->addAction(actionDelete);
    connect(actionDelete, &QAction::triggered, this, &sdiBases::deleteBase);
}

void sdiBases::setSelectionButtonsEnabled(bool enabled)
{
    // Editing writes into the project folder: never on a network share.
    btnEdit->setEnabled(enabled && onLocalDrive);
    btnOptimize->setEnabled(enabled);
    btnExport->setEnabled(enabled);
}

void sdiBases::styleButtons()
{
    usefulFunctions *functions = usefulFunctions::instance();
    // The six buttons are created together before the first call, so testing one of them is
    // enough.
    if (!functions || !btnCreate)
        return;
    functions->styleToolButtons({btnCreate, btnEdit, btnImport, btnExport, btnOptimize, btnExplorer}, false);
}

// Reads the disk anew on each call, which may add a missing ini or type to a folder on the way. If
// selectName is not in the list, for example because the filter hides it, nothing is selected and
// the property page stays empty.
void sdiBases::fillBases(const QString &selectName, bool clearFilter)
{
    styleButtons();
    ui->listBases->clear();
    // An empty list emits no selection change: empty the page here.
    selectedBaseChanged();
    if (clearFilter)
        ui->editFilterName->clear();
    const QString filter = ui->editFilterName->text().trimmed();
    const QDir root(projectsFolder());
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
    const bool log = debugLog();
    for (const QString &name : folders) {
        if (name == Str::importSuffix())
            continue;
        // The filter matches anywhere in the name and ignores case: "sho" finds "Workshop".
        if (!filter.isEmpty() && !name.contains(filter, Qt::CaseInsensitive))
            continue;
        const projectFolder folder = readProjectFolder(root.filePath(name), log);
        if (!folder.isProject)
            continue;
        auto *item = new QListWidgetItem(QIcon(kindIcon(folder.kind)), name);
        // Connections stand out in italics and multi-user projects in a heavier weight; the others
        // keep the list's font.
        if (folder.kind == 3 || folder.kind == 2) {
            QFont font = ui->listBases->font();
            if (folder.kind == 3)
                font.setItalic(true);
            else
                font.setWeight(75);
            item->setFont(font);
        }
        // The maps are added to and not emptied by a refill, so records of entries the filter now
        // hides stay available.
        if (folder.kind == 3)
            remoteBases.insert(name, folder.remote);
        else
            ownBases.insert(name, folder.own);
        // Read back by selectedBaseChanged and dbContextMenu, so it has to be set before the item
        // can be selected.
        item->setData(Qt::UserRole, folder.kind);
        ui->listBases->addItem(item);
    }
    usefulFunctions::styleListItems(ui->listBases);
    if (ui->listBases->count() == 0)
        return;
    if (selectName.isEmpty()) {
        // Selecting emits the list's signal, and selectedBaseChanged then fills the property page.
        ui->listBases->item(0)->setSelected(true);
        return;
    }
    for (int row = 0; row < ui->listBases->count(); ++row) {
        QListWidgetItem *item = ui->listBases->item(row);
        if (item->text() == selectName) {
            item->setSelected(true);
            ui->listBases->scrollToItem(item, QAbstractItemView::EnsureVisible);
            return;
        }
    }
}

QString sdiBases::selectedName() const
{
    const QList<QListWidgetItem *> items = ui->listBases->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}

QStringList sdiBases::projectNames() const
{
    return QDir(projectsFolder()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

void sdiBases::selectedBaseChanged()
{
    const QList<QListWidgetItem *> items = ui->listBases->selectedItems();
    setSelectionButtonsEnabled(!items.isEmpty());
    // Without a selection only the fields and buttons change; the page last shown and the
    // visibility of Optimize stay as they were.
    if (items.isEmpty()) {
        for (QLineEdit *field : {ui->lineOwnName, ui->lineOwnPaging, ui->lineOwnArchive, ui->lineOwnType,
                                 ui->lineRemoteName, ui->lineRemoteLogin})
            field->clear();
        return;
    }
    QListWidgetItem *item = items.first();
    const int kind = item->data(Qt::UserRole).toInt();
    if (actionExport)
        actionExport->setEnabled(kind != 3);
    // Has to follow setSelectionButtonsEnabled, which has just enabled Export for any selected
    // entry, connections included.
    btnExport->setEnabled(kind != 3);
    if (actionDelete)
        actionDelete->setEnabled(kind != 2);
    btnOptimize->setVisible(kind != 3);
    if (kind != 3) {
        ui->stackedWidget->setCurrentWidget(ui->pageOwn);
        const dbOwn base = ownBases.value(item->text());
        ui->lineOwnName->setText(base.name);
        // Brings the start of a name too long for the field into view.
        ui->lineOwnName->setCursorPosition(0);
        ui->lineOwnType->setText(Enums::projectKindName(base.type));
        ui->lineOwnPaging->setText(QString::number(base.pageSize));
        ui->lineOwnArchive->setText(Enums::archivePeriodName(base.autoArchive));
    } else {
        ui->stackedWidget->setCurrentWidget(ui->pageRemote);
        const dbRemote conn = remoteBases.value(item->text());
        ui->lineRemoteName->setText(conn.name);
        ui->lineRemoteLogin->setText(conn.login);
    }
}

void sdiBases::dbContextMenu(const QPoint &pos)
{
    if (!contextMenu)
        return;
    QListWidgetItem *item = ui->listBases->itemAt(pos);
    if (!item)
        return;
    // Set again from the item under the pointer, the one the menu is opened on.
    if (actionDelete)
        actionDelete->setEnabled(item->data(Qt::UserRole).toInt() != 2);
    // A scroll area reports the position relative to its viewport, so it is mapped from there;
    // mapping from the list itself would shift the menu by the frame.
    contextMenu->exec(ui->listBases->viewport()->mapToGlobal(pos));
}

void sdiBases::filterNameEdited()
{
    // The filter must not be cleared here, as that would wipe what the user is typing. The first
    // match gets selected.
    fillBases(QString(), false);
}

void sdiBases::saveSplitters()
{
    QSettings ini(settingsPath(), QSettings::IniFormat);
    ini.setValue(splitterKey, ui->splitter->saveState());
}

void sdiBases::restoreSplitters()
{
    const QByteArray state = QSettings(settingsPath(), QSettings::IniFormat).value(splitterKey).toByteArray();
    // Before a state was ever saved the array is empty; restoreState rejects it and the form's own
    // sizes remain.
    ui->splitter->restoreState(state);
}

bool sdiBases::noProjects() const
{
    // Starts from the folders on disk because the maps may still hold projects deleted since. A
    // project read earlier but now hidden by the filter still counts, so filtering the list down
    // to nothing does not make this true.
    const QDir root(projectsFolder());
    const QStringList folders = root.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString &name : folders) {
        if (name == Str::importSuffix())
            continue;
        if (ownBases.contains(name) || remoteBases.contains(name))
            return false;
    }
    return true;
}
