/*
 * Shows one folder of template files as a list and turns clicks on it into file operations or a
 * started office program. Rows carry the absolute path and the kind of entry, and the slots work
 * from the selected row, not from a separate model. Creating and renaming pass through a second
 * dialog whose signal comes back to the slot that does the work. Paths are tested against the
 * templates folder again just before the disk is touched, because it may have changed since the
 * list was filled. subDirName records the level shown and steers the list, the template dialogs
 * and the file manager.
 */
#include "documents/templates/modaltemplatesmanager.h"

#include "ui_modaltemplatesmanager.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/programfolder.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"
#include "designer/modalname.h"
#include "designer/structure/sdiobjects.h"
#include "documents/templates/modaltemplate.h"
#include "documents/templates/templatecreator.h"
#include "documents/templates/templateoffice.h"
#include "documents/templates/templatepaths.h"
#include "formula/usefulfunctions.h"
#include "model/forms/omform.h"
#include "model/omobject.h"
#include "widgets/menus/contextmenu.h"

#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QToolButton>
#include <QUrl>

namespace {

// Serves both as the label of the row that leads back and as the text isUpRow() looks for, so the
// two cannot drift apart.
const QString upText = QStringLiteral("..");
// Set on the rows of sub-folders: a row keeps its kind when the disk
// changes under it.
const int folderRole = Qt::UserRole + 1;

// False for a null row too, and for a row that never had the role set, so callers may pass
// selectedRow() unchecked.
bool isFolderRow(const QListWidgetItem *item)
{
    return item && item->data(folderRole).toBool();
}

// The deletion questions set the name in bold markup, so a name is escaped first: the ampersand in
// "R&D" would otherwise be read as the start of an entity.
QString htmlName(const QString &text)
{
    return text.toHtmlEscaped();
}

} // namespace

// Without a pane there is no host, and the dialog then has no parent and stays empty. The early
// returns below come before connectSignals(), so a dialog without an object has no working
// buttons.
modalTemplatesManager::modalTemplatesManager(sdiObjects *pane, omObject *obj, omForm *formDef)
    : sizeSavingDialog(pane && pane->host() ? pane->host()->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalTemplatesManager>()), host(pane ? pane->host() : nullptr),
      structurePane(pane)
{
    ui->setupUi(this);
    setMainWindow(host);
    // The size is looked up under the dialog's object name, so renaming the dialog in its form
    // file loses the remembered size.
    setupSize(host ? host->dialogSize(objectName()) : QSize(), 2);

    ui->vl_Main->setContentsMargins(0, 0, 0, 0);
    setWindowTitle(trText(windowTitle()));
    ui->tabTemplates->setTabText(0, trText(ui->tabTemplates->tabText(0)));
    ui->tabTemplates->setTabIcon(0, QIcon(QStringLiteral(":/ctrl/img/ctrl/print.png")));
    for (QToolButton *button : {ui->btn_Create, ui->btn_Edit, ui->btn_CreateDir, ui->btn_Explorer, ui->ctrl_Close})
        button->setText(trText(button->text()));

    // The icon path is also kept as a property on the button, and the loop below builds the icon
    // from it, so both come from one string.
    ui->btn_Create->setProperty("iconSource", QStringLiteral(":/tool/img/tool/add.png"));
    ui->btn_Edit->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/edit.png"));
    ui->btn_CreateDir->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/new_folder.png"));
    ui->btn_Explorer->setProperty("iconSource", QStringLiteral(":/ctrl/img/ctrl/folder.png"));
    for (QToolButton *button : {ui->btn_Create, ui->btn_Edit, ui->btn_CreateDir, ui->btn_Explorer})
        button->setIcon(QIcon(button->property("iconSource").toString()));
    modalFrame::useListDelegate(ui->listTemplates);
    modalFrame::styleTabs(ui->tabTemplates);
    // Icons follow the program font at four fifths of its height, rounded down: a height of 18
    // gives 14 pixels.
    const int side = int(0.8 * (host ? host->programFontMetrics().height() : fontMetrics().height()));
    ui->listTemplates->setIconSize(QSize(side, side));

    contextMenu = new ContextMenu(this, true);
    actionRename = new QAction(QIcon(QStringLiteral(":/img/img/quote.png")), trText(QStringLiteral("Rename")), contextMenu);
    actionDelete = new QAction(QIcon(Str::cancelIcon()), trText(QStringLiteral("Delete")), contextMenu);
    connect(actionRename, &QAction::triggered, this, &modalTemplatesManager::renameClicked);
    connect(actionDelete, &QAction::triggered, this, &modalTemplatesManager::deleteClicked);
    contextMenu->addAction(actionRename);
    contextMenu->addAction(actionDelete);

    // With a form, the object passed in is replaced by the one the form's id leads to, so the
    // object and the form cannot disagree.
    object = obj;
    form = formDef;
    if (form) {
        object = host ? host->objById(form->objId) : nullptr;
        // A form whose object is gone shows an empty list and can only be
        // closed by the window.
        if (!object)
            return;
        ui->btn_CreateDir->setEnabled(true);
    }
    if (!object)
        return;
    // The folder name is taken from the full name once and kept while the dialog lives.
    // templatesFolder() returns nothing while it is empty.
    templatesDirName = form ? form->fullName() : object->fullName();

    // Signals are connected before the first fill, so selection changes are followed from the
    // start.
    connectSignals();
    styleButtons();
    fillTemplatesList(QString());
}

// Defined here because the unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
modalTemplatesManager::~modalTemplatesManager() = default;

// Must run only once, or a click would call its slot twice. The edit button and a double click
// share editTemplate(), which reads the selected row and ignores the item the double click passes.
void modalTemplatesManager::connectSignals()
{
    connect(ui->btn_Create, &QToolButton::clicked, this, &modalTemplatesManager::createTemplateClicked);
    connect(ui->btn_Edit, &QToolButton::clicked, this, &modalTemplatesManager::editTemplate);
    connect(ui->listTemplates, &QListWidget::itemDoubleClicked, this, &modalTemplatesManager::editTemplate);
    connect(ui->btn_CreateDir, &QToolButton::clicked, this, &modalTemplatesManager::createSubDirClicked);
    connect(ui->btn_Explorer, &QToolButton::clicked, this, &modalTemplatesManager::showInExplorerClicked);
    connect(ui->listTemplates, &QListWidget::itemSelectionChanged, this, &modalTemplatesManager::listSelectionChanged);
    connect(ui->listTemplates, &QListWidget::customContextMenuRequested, this,
            &modalTemplatesManager::showContextMenu);
    connect(ui->ctrl_Close, &QToolButton::clicked, this, &QDialog::reject);
}

// The close button is styled by hand and the other four through the shared helper. Without a
// usefulFunctions instance the close button still gets its icon, and the rest keep their defaults.
void modalTemplatesManager::styleButtons()
{
    ui->ctrl_Close->setIcon(QIcon(Str::cancelIcon()));
    ui->ctrl_Close->setProperty("iconSource", Str::cancelIcon());
    usefulFunctions *functions = usefulFunctions::instance();
    if (!functions)
        return;
    ui->ctrl_Close->setToolButtonStyle(Qt::ToolButtonStyle(functions->toolButtonStyle()));
    if (host)
        ui->ctrl_Close->setIconSize(host->toolIconSize());
    functions->styleToolButtons(
        QList<QToolButton *>{ui->btn_Create, ui->btn_Edit, ui->btn_CreateDir, ui->btn_Explorer}, false);
}

// --- the folder and the list

QString modalTemplatesManager::templatesFolder(bool create) const
{
    // An empty result means there is no folder to work on, and callers test for it before they
    // build a path from it.
    if (!host || templatesDirName.isEmpty())
        return QString();
    return templateFolderPath(host->projectDir(host->currentProject(), false), templatesDirName, create);
}

// The text alone is not enough: a file called "...dotx" has ".." as its base name. Such a row has
// a path, while the way back has none, so the missing path decides.
bool modalTemplatesManager::isUpRow(const QListWidgetItem *item)
{
    return item && item->text() == upText && !item->data(Qt::UserRole).isValid();
}

// Returns the first selected row, or null when nothing is selected. The list owns the row, and the
// next fill deletes it, so the pointer must not be kept across a refill.
QListWidgetItem *modalTemplatesManager::selectedRow() const
{
    const QList<QListWidgetItem *> selected = ui->listTemplates->selectedItems();
    return selected.isEmpty() ? nullptr : selected.first();
}

// Constructing the item with the list as its parent also appends it. An empty path is not stored
// at all, because isUpRow() recognises the way back by the role being unset.
void modalTemplatesManager::addRow(const QString &text, const QString &icon, const QString &path, bool folder)
{
    auto *item = new QListWidgetItem(text, ui->listTemplates);
    if (!icon.isEmpty())
        item->setIcon(QIcon(icon));
    if (!path.isEmpty())
        item->setData(Qt::UserRole, path);
    item->setData(folderRole, folder);
}

// Rebuilds the list from the disk and makes subDir the current level. Row pointers taken before
// the call are dangling after it.
void modalTemplatesManager::fillTemplatesList(QString subDir)
{
    subDirName = subDir;
    ui->listTemplates->clear();
    // Sub-folders can be made only for a form and only at the top, which keeps the tree one level
    // deep.
    ui->btn_CreateDir->setEnabled(form && subDirName.isEmpty());
    // Called directly because clearing a list with no selection raises no signal, as on the first
    // fill, and the edit button would keep its former state.
    listSelectionChanged();
    QString folder = templatesFolder(false);
    if (folder.isEmpty())
        return;
    if (!subDirName.isEmpty()) {
        // The way back is added before the sub-folder is checked, so a user whose sub-folder has
        // vanished can still return to the top.
        addRow(upText, QStringLiteral(":/tool/img/tool/up.png"), QString(), false);
        const QString sub = QDir(folder).filePath(subDirName);
        if (!isOneFileName(subDirName) || !templatePaths::isRealFolder(sub)) {
            usefulFunctions::styleListItems(ui->listTemplates);
            return;
        }
        folder = sub;
    }
    // The filters depend on the installed office versions, so the same folder can list different
    // files on another machine.
    const QStringList filters = host ? Enums::templateNameFilters(host->wordVersion(), host->excelVersion(),
                                                                   host->outlookVersion(), host->officeSuiteInstalled())
                                     : QStringList();
    const bool libre = host && host->isLibreOffice();
    // The last argument is true only at the top level, so folders nested inside a sub-folder are
    // not asked for.
    for (const QFileInfo &entry : templatePaths::entries(folder, filters, subDirName.isEmpty())) {
        // A folder shows its whole name, a file its name without the last suffix: "Offer.v2.dotx"
        // is listed as "Offer.v2" and takes its icon from "dotx".
        if (entry.isDir())
            addRow(entry.fileName(), QStringLiteral(":/ctrl/img/ctrl/folder.png"), entry.absoluteFilePath(), true);
        else
            addRow(entry.completeBaseName(), Str::templateIcon(entry.suffix(), libre), entry.absoluteFilePath(), false);
    }
    usefulFunctions::styleListItems(ui->listTemplates);
}

// Reads the top level whatever level is shown, since that is where sub-folders are made and
// renamed.
QStringList modalTemplatesManager::subDirectories()
{
    return templatePaths::subFolders(templatesFolder(false));
}

void modalTemplatesManager::listSelectionChanged()
{
    const QListWidgetItem *row = selectedRow();
    const QString path = row ? row->data(Qt::UserRole).toString() : QString();
    // Only a template row enables the edit button: the way back has no path, and a folder row is
    // entered by double click instead.
    ui->btn_Edit->setEnabled(!path.isEmpty() && !isFolderRow(row));
}

void modalTemplatesManager::showContextMenu(QPoint pos)
{
    // The row under the pointer decides whether the menu opens, but its actions work on the
    // selected row.
    const QListWidgetItem *row = ui->listTemplates->itemAt(pos);
    const bool onEntry = row && !isUpRow(row);
    actionRename->setVisible(onEntry);
    actionDelete->setVisible(onEntry);
    if (!onEntry)
        return;
    // The position arrives in the coordinates of the viewport, not of the list widget, so the
    // viewport has to convert it.
    contextMenu->exec(ui->listTemplates->viewport()->mapToGlobal(pos));
}

// --- entering folders and opening templates

void modalTemplatesManager::editTemplate()
{
    // Handles all three kinds of row: the way back refills the top level, a folder is entered, and
    // anything else is opened as a template.
    const QListWidgetItem *row = selectedRow();
    if (!row)
        return;
    if (isUpRow(row)) {
        fillTemplatesList(QString());
        return;
    }
    const QString path = QDir::toNativeSeparators(row->data(Qt::UserRole).toString());
    if (isFolderRow(row)) {
        // Entering works from the top only, because subDirName holds a single folder name and not
        // a path.
        if (subDirName.isEmpty())
            fillTemplatesList(QFileInfo(path).fileName());
        return;
    }
    openTemplate(path);
}

// Hides the dialog first so that it does not stand in front of the office program. The file is
// tested again here, as it may have been removed or replaced by a link since it was listed. The
// dialog closes whether or not the test passes.
void modalTemplatesManager::openTemplate(const QString &path)
{
    hide();
    if (host)
        host->showProgress(true, false, false);
    const QString folder = templatesFolder(false);
    const QFileInfo file(path);
    if (templatePaths::liesInOrBelow(folder, path) && file.isFile() && !file.isSymLink())
        templateOffice::openForEditing(host, path);
    accept();
    if (host)
        host->hideProgress();
}

// --- new templates and sub-folders

void modalTemplatesManager::createTemplateClicked()
{
    // Stops before the dialog opens when the name does not qualify as a template folder, since the
    // dialog builds the new path from it.
    if (!isTemplateFolderName(templatesDirName))
        return;
    auto *dialog = new modalTemplate(host, templatesDirName, subDirName);
    if (host)
        host->trackDialog(dialog);
    // Connected before styledExec(), because the signal is sent while that call is still running.
    connect(dialog, &modalTemplate::CreateTemplate, this, &modalTemplatesManager::tryCreateTemplate);
    dialog->styledExec();
}

// Creates the file after the name dialog has worked out its path. A type without an opening text,
// a path outside the folder and a taken name all skip the creator and end in the general message.
void modalTemplatesManager::tryCreateTemplate(Enums::TemplateType type, QString path)
{
    hide();
    if (host)
        host->showProgress(true, false, false);
    const QString text = templateOffice::openingText(type);
    bool created = false;
    QString failure;
    // Only a new file inside the templates folder is written.
    const QString folder = templatesFolder(false);
    const bool allowed = templatePaths::liesInOrBelow(folder, path) && !QFileInfo::exists(path);
    if (!text.isEmpty() && allowed) {
        if (host)
            host->setProgressText(text);
        templateCreator creator(host, object, form);
        created = creator.create(type, path);
        // Stays empty for a failure the creator has no words for, and the message then has just
        // its first line.
        failure = creator.failure();
    }
    accept();
    if (!created && host) {
        QString message = trText(QStringLiteral("Fail to create template"));
        if (!failure.isEmpty())
            message += Str::newLine() + failure;
        host->messageBox(message, 0);
    }
    if (host)
        host->hideProgress();
}

// The existing names are read from disk at this moment, so a folder added by another program since
// the last fill counts as well.
void modalTemplatesManager::createSubDirClicked()
{
    auto *dialog = new modalName(host, subDirectories());
    if (host)
        host->trackDialog(dialog);
    connect(dialog, &modalName::NewName, this, &modalTemplatesManager::createSubDir);
    dialog->styledExec();
}

// The second argument exists because the signal carries it. It matters for renaming, where it
// holds the old path.
void modalTemplatesManager::createSubDir(QString newName, QString savedData)
{
    Q_UNUSED(savedData)
    const QString folder = templatesFolder(true);
    // A failed creation shows nothing: the list simply lacks the folder.
    if (!folder.isEmpty() && isOneFileName(newName) && templatePaths::liesIn(folder, QDir(folder).filePath(newName)))
        QDir(folder).mkdir(newName);
    // The refill reads the disk again, so the new folder appears only if it is really there.
    fillTemplatesList(QString());
    const QList<QListWidgetItem *> found = ui->listTemplates->findItems(newName, Qt::MatchExactly);
    // Selects the new folder and makes it the current row as well, so that both the highlight and
    // the keyboard start from it.
    if (!found.isEmpty()) {
        ui->listTemplates->clearSelection();
        found.first()->setSelected(true);
        ui->listTemplates->setCurrentItem(found.first());
    }
}

// Makes the templates folder if needed, so there is something to open. A sub-folder that is no
// longer a real folder falls back to its parent.
void modalTemplatesManager::showInExplorerClicked()
{
    QString folder = templatesFolder(true);
    if (folder.isEmpty())
        return;
    if (!subDirName.isEmpty()) {
        const QString sub = QDir(folder).filePath(subDirName);
        if (isOneFileName(subDirName) && templatePaths::isRealFolder(sub))
            folder = sub;
    }
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(folder).absoluteFilePath()));
}

// --- renaming

void modalTemplatesManager::renameClicked()
{
    const QListWidgetItem *row = selectedRow();
    if (!row || isUpRow(row))
        return;
    const QString path = QDir::toNativeSeparators(row->data(Qt::UserRole).toString());
    if (path.isEmpty())
        return;
    // The kind stored in the row decides, not the disk. If a folder has since been replaced by a
    // file, the checks in the renaming slot refuse it.
    if (isFolderRow(row))
        renameSubDir(QFileInfo(path).fileName(), path);
    else
        renameTemplate(path);
}

void modalTemplatesManager::renameSubDir(QString subDir, QString subDirPath)
{
    auto *dialog = new modalName(host, subDirectories());
    if (host)
        host->trackDialog(dialog);
    // The old path is handed to the dialog as well as the name, and renameSubDirReally() receives
    // it as savedData.
    dialog->setName(subDir, subDirPath);
    connect(dialog, &modalName::NewName, this, &modalTemplatesManager::renameSubDirReally);
    dialog->styledExec();
}

void modalTemplatesManager::renameSubDirReally(QString newName, QString savedData)
{
    const QString folder = templatesFolder(false);
    const QFileInfo old(savedData);
    // The new path is built beside the old one: "Old" under "Invoices" renamed to "New" gives
    // "New" under "Invoices". The link test below is needed beside exists(), which is false for a
    // link whose target is missing.
    const QString newPath = QDir(old.absolutePath()).filePath(newName);
    // Only a real sub-folder of this templates folder moves, to a free name
    // beside it.
    const bool allowed = isOneFileName(newName) && templatePaths::liesIn(folder, savedData)
                         && templatePaths::isRealFolder(savedData) && templatePaths::liesIn(folder, newPath)
                         && !QFileInfo::exists(newPath) && !QFileInfo(newPath).isSymLink();
    const bool renamed = allowed && QDir(old.absolutePath()).rename(old.fileName(), newName);
    QListWidgetItem *row = selectedRow();
    if (!row)
        return;
    if (!renamed) {
        if (host)
            host->messageBox(trText(QStringLiteral("Cannot rename directory")), 0);
        return;
    }
    // The row is updated in place, so it stays selected and keeps its position. Its path must
    // change too, or the next action would look for the old folder.
    row->setText(QFileInfo(newPath).fileName());
    row->setData(Qt::UserRole, QFileInfo(newPath).absoluteFilePath());
}

// edit() must come before styledExec(), as it puts the dialog into rename mode.
void modalTemplatesManager::renameTemplate(QString templatePath)
{
    auto *dialog = new modalTemplate(host, templatesDirName, subDirName);
    if (host)
        host->trackDialog(dialog);
    dialog->edit(templatePath);
    connect(dialog, &modalTemplate::RenameTemplate, this, &modalTemplatesManager::renameTemplateReally);
    dialog->styledExec();
}

// The signal brings only the new path, so the old one is read from the selected row. The selection
// therefore has to stay as it was while the dialog is open.
void modalTemplatesManager::renameTemplateReally(QString newPath)
{
    QListWidgetItem *row = selectedRow();
    if (!row)
        return;
    const QString oldPath = row->data(Qt::UserRole).toString();
    const QString folder = templatesFolder(false);
    const QFileInfo old(oldPath);
    // A plain file of this folder moves to a free name beside it.
    const bool allowed = templatePaths::liesInOrBelow(folder, oldPath) && old.isFile() && !old.isSymLink()
                         && templatePaths::liesIn(old.absolutePath(), newPath) && !QFileInfo::exists(newPath)
                         && !QFileInfo(newPath).isSymLink();
    // The rename is tried only when the checks pass, and both kinds of refusal give the same
    // message and leave the row unchanged.
    if (!allowed || !QFile::rename(oldPath, newPath)) {
        if (host)
            host->messageBox(trText(QStringLiteral("Cannot rename file")), 0);
        return;
    }
    const QFileInfo renamed(newPath);
    row->setText(renamed.completeBaseName());
    row->setData(Qt::UserRole, renamed.absoluteFilePath());
}

// --- deleting

void modalTemplatesManager::deleteClicked()
{
    QListWidgetItem *row = selectedRow();
    // The host is required here because it asks the question. deleteSubDir() and deleteTemplate()
    // use it without another test.
    if (!row || isUpRow(row) || !host)
        return;
    const QString path = QDir::toNativeSeparators(row->data(Qt::UserRole).toString());
    if (path.isEmpty())
        return;
    if (isFolderRow(row))
        deleteSubDir(row, path);
    else
        deleteTemplate(row, path);
}

void modalTemplatesManager::deleteSubDir(QListWidgetItem *row, const QString &path)
{
    const QString text = trText(QStringLiteral("Delete directory <b>%1</b>?")).arg(htmlName(row->text()));
    // The question runs its own event loop, in which this dialog can be destroyed. The guarded
    // pointer is tested before any member is used again.
    QPointer<modalTemplatesManager> alive(this);
    const int answer = host->question(trText(QStringLiteral("Directory deletion")), text, trText(QStringLiteral("Delete")),
                                      trText(QStringLiteral("Cancel")), true, this);
    if (!alive || answer != QMessageBox::Yes)
        return;
    const QString folder = templatesFolder(false);
    if (folder.isEmpty())
        return;
    // Only a real sub-folder of this templates folder goes, by its own path.
    const bool allowed = templatePaths::liesIn(folder, path) && templatePaths::isRealFolder(path);
    if (!allowed || !usefulFunctions::removeFolder(QDir(path))) {
        host->messageBox(trText(QStringLiteral("Cannot delete directory")), 0);
        return;
    }
    // Deleting the item also takes it out of the list. It happens only after the folder has gone,
    // so a failed deletion keeps its row.
    delete row;
}

void modalTemplatesManager::deleteTemplate(QListWidgetItem *row, const QString &path)
{
    const QString text = trText(QStringLiteral("Delete template <b>%1</b>?")).arg(htmlName(row->text()));
    QPointer<modalTemplatesManager> alive(this);
    const int answer = host->question(trText(QStringLiteral("Template deletion")), text, trText(QStringLiteral("Delete")),
                                      trText(QStringLiteral("Cancel")), true, this);
    if (!alive || answer != QMessageBox::Yes)
        return;
    const QString folder = templatesFolder(false);
    const QFileInfo file(path);
    // Lying below the folder is enough here, since the template may be in a sub-folder. A link is
    // refused rather than removed.
    const bool allowed = templatePaths::liesInOrBelow(folder, path) && !file.isSymLink();
    if (!allowed || !QFile::remove(path)) {
        host->messageBox(trText(QStringLiteral("Cannot delete file")), 0);
        return;
    }
    delete row;
}
