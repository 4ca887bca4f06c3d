/*
 * Shows and edits two kinds of project resource on two tabs: string constants, held in a map that
 * belongs to the caller, and image files, which live on disk. The constants table is a view of
 * that map, so an edit changes the map before the table and announces it with ConstChanged. The
 * image list is read from the folder, and each item carries its file's absolute path, by which the
 * rename, delete and open handlers find the file again. Dialogs hand their results back through
 * signals to addConst, editConst and renameImageReally.
 */
#include "projects/sdiresources.h"

#include "ui_sdiresources.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "projects/modalconst.h"
#include "designer/modalname.h"
#include "formula/usefulfunctions.h"
#include "runtime/lists/projectimages.h"
#include "widgets/interaction/interaction.h"
#include "widgets/menus/contextmenu.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QMessageBox>
#include <QUrl>

namespace {

// The limit is inclusive: a file of 65536 bytes is accepted and one of 65537 is refused. The
// message shows it as 65536 / 1024 = 64.
const int maxImageBytes = 65536;

// Adds the owner's write permission and keeps the others as they are. Some platforms refuse to
// remove a read-only file, so this runs before a file is replaced or deleted.
void makeWritable(const QString &path)
{
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
}

// Hands a file or folder to the desktop's default handler. The path is made absolute first,
// because a URL built from a relative path would not locate the file.
void openLocal(const QString &path)
{
    QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
}

} // namespace

sdiResources::sdiResources(QWidget *mainWindow, MainHost *host, QMap<QString, QString> *constants)
    : QWidget(mainWindow), ui(std::make_unique<Ui::sdiResources>()), mw(mainWindow), host(host),
      constants(constants)
{
    ui->setupUi(this);
    // The texts set in the form serve as the source texts for trText, so each one is read back and
    // replaced by its translation.
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    ui->tabWidget->setTabText(1, trText(ui->tabWidget->tabText(1)));
    for (QToolButton *button : {ui->btn_Create, ui->btn_Edit, ui->btn_AddImage, ui->btn_Explorer})
        button->setText(trText(button->text()));
    // horizontalHeaderItem gives null for a column without a header item, so the form has to
    // define headers for both columns.
    for (int c = 0; c < 2; ++c)
        ui->tbl_Const->horizontalHeaderItem(c)->setText(trText(ui->tbl_Const->horizontalHeaderItem(c)->text()));
    ui->tbl_Const->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Without an instance the widgets keep their default sizes and styles.
    if (usefulFunctions *functions = usefulFunctions::instance()) {
        ui->tabWidget->setIconSize(functions->iconSize());
        ui->tbl_Const->verticalHeader()->setDefaultSectionSize(functions->rowHeight());
        functions->styleToolButtons({ui->btn_Create, ui->btn_Edit, ui->btn_AddImage, ui->btn_Explorer}, false);
    }

    constMenu = new ContextMenu(this, true);
    QAction *actDelete = constMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), trText(QStringLiteral("Delete")));
    connect(actDelete, &QAction::triggered, this, &sdiResources::deleteConst);

    imageMenu = new ContextMenu(this, true);
    actRename = imageMenu->addAction(QIcon(QStringLiteral(":/img/img/quote.png")), trText(QStringLiteral("Rename")));
    actOpen = imageMenu->addAction(trText(QStringLiteral("Open")));
    QAction *actDeleteImages =
        imageMenu->addAction(QIcon(QStringLiteral(":/tool/img/tool/cancel.png")), trText(QStringLiteral("Delete")));
    // The default action matches the double click on an image, which is connected to renameImage
    // as well.
    imageMenu->setDefaultAction(actRename);
    connect(actRename, &QAction::triggered, this, &sdiResources::renameImage);
    connect(actOpen, &QAction::triggered, this, &sdiResources::openImage);
    connect(actDeleteImages, &QAction::triggered, this, &sdiResources::deleteImages);

    connect(ui->tabWidget, &QTabWidget::currentChanged, this, &sdiResources::currentTabChanged);
    connect(ui->tbl_Const, &QWidget::customContextMenuRequested, this, &sdiResources::stringContextMenu);
    connect(ui->listImages, &QWidget::customContextMenuRequested, this, &sdiResources::imageContextMenu);
    connect(ui->btn_Create, &QToolButton::clicked, this, &sdiResources::createConstClicked);
    connect(ui->btn_Edit, &QToolButton::clicked, this, &sdiResources::editConstClicked);
    // The slot takes no parameters, so the button and the double click can share it; Qt drops the
    // signals' arguments.
    connect(ui->tbl_Const, &QTableWidget::doubleClicked, this, &sdiResources::editConstClicked);
    connect(ui->btn_AddImage, &QToolButton::clicked, this, &sdiResources::addImageClicked);
    connect(ui->btn_Explorer, &QToolButton::clicked, this, &sdiResources::btnExplorerClicked);
    connect(ui->listImages, &QListWidget::itemDoubleClicked, this, &sdiResources::renameImage);
}

// Defined here because the header only forward-declares Ui::sdiResources, and unique_ptr needs the
// complete type to delete it.
sdiResources::~sdiResources() = default;

// Both fills are called outright, since currentChanged is not emitted when the wanted tab is
// already the current one.
void sdiResources::showTab(bool strings)
{
    ui->tabWidget->setCurrentIndex(strings ? 0 : 1);
    fillConstants();
    fillImages(QString());
}

// Empties the view only; the constants map and the files stay untouched. Going back to tab 0 does
// not refill the images, because currentTabChanged reacts to tab 1 alone.
void sdiResources::clear()
{
    ui->tbl_Const->clearContents();
    ui->tbl_Const->setRowCount(0);
    ui->listImages->clear();
    ui->tabWidget->setCurrentIndex(0);
}

// Reads the folder again whenever the image tab comes up, so files added or removed outside the
// program are noticed.
void sdiResources::currentTabChanged()
{
    if (ui->tabWidget->currentIndex() == 1)
        fillImages(QString());
}

// ---- string constants

void sdiResources::fillConstants()
{
    QTableWidget *table = ui->tbl_Const;
    table->clearContents();
    // Rows are allocated in blocks and trimmed at the end, which avoids a resize for each
    // constant. With 100 rows in place, the constant at row 100 finds 100 < 101 and raises the
    // count to 201.
    table->setRowCount(100);
    // The map's order is case-sensitive by UTF-16 code units: B before a.
    const QStringList names = constants ? constants->keys() : QStringList();
    int row = 0;
    for (const QString &name : names) {
        if (table->rowCount() < row + 1)
            table->setRowCount(row + 101);
        table->setItem(row, 0, new QTableWidgetItem(name));
        table->setItem(row, 1, new QTableWidgetItem(constants->value(name)));
        // Making the first cell current normally selects it as well, and updateEditButton below
        // looks at the selection.
        if (row == 0)
            table->setCurrentItem(table->item(0, 0));
        ++row;
    }
    // Cuts the spare rows off; with no constants, or no map, the table ends up with 0 rows.
    table->setRowCount(names.size());
    table->resizeColumnsToContents();
    // Has to follow resizeColumnsToContents, which would otherwise replace this width.
    table->setColumnWidth(2, 1);
    updateEditButton();
}

void sdiResources::updateEditButton()
{
    ui->btn_Edit->setEnabled(!ui->tbl_Const->selectedItems().isEmpty());
}

// Goes through the table column by column, so a name in column 0 is found before an equal text
// among the values. The comparison is exact and case-sensitive. When nothing matches, row and
// column keep the values the caller gave them.
bool sdiResources::findCell(const QString &text, int &row, int &column) const
{
    const QTableWidget *table = ui->tbl_Const;
    for (int c = 0; c < table->columnCount(); ++c)
        for (int r = 0; r < table->rowCount(); ++r)
            if (table->item(r, c) && table->item(r, c)->text() == text) {
                row = r;
                column = c;
                return true;
            }
    return false;
}

void sdiResources::stringContextMenu(const QPoint &pos)
{
    // A click on empty space has no item under it and opens no menu. The position is in viewport
    // coordinates, hence the mapping through the viewport rather than the table.
    if (!ui->tbl_Const->itemAt(pos))
        return;
    constMenu->popup(ui->tbl_Const->viewport()->mapToGlobal(pos));
}

void sdiResources::createConstClicked()
{
    auto *dialog = new modalConst(host);
    // Connected before the dialog runs, so that no save is missed.
    connect(dialog, &modalConst::SaveConst, this,
            [this](const QString &name, const QString &value) { addConst(name, value); });
    dialog->styledExec();
}

void sdiResources::editConstClicked()
{
    // currentRow is -1 when no cell is current, and item() can be null for an unfilled cell;
    // either case ends the edit quietly.
    const int row = ui->tbl_Const->currentRow();
    QTableWidgetItem *nameItem = row < 0 ? nullptr : ui->tbl_Const->item(row, 0);
    QTableWidgetItem *valueItem = row < 0 ? nullptr : ui->tbl_Const->item(row, 1);
    if (!nameItem || !valueItem)
        return;
    auto *dialog = new modalConst(host);
    // The old name travels through the dialog and comes back as the third argument of SaveConst,
    // where editConst uses it to find the row and the map entry.
    dialog->edit(nameItem->text(), valueItem->text());
    connect(dialog, &modalConst::SaveConst, this, &sdiResources::editConst);
    dialog->styledExec();
}

void sdiResources::addConst(const QString &name, const QString &value)
{
    if (!constants)
        return;
    // insert overwrites the value if the name is already in the map, so adding an existing name
    // acts as a change of its value.
    constants->insert(name, value);
    emit ConstChanged();
    // The table is rebuilt because the new name may belong anywhere in the map's order. The
    // rebuild makes the first row current, so the new constant is looked up afterwards and made
    // current instead.
    fillConstants();
    int row = 0;
    int column = 0;
    if (findCell(name, row, column))
        ui->tbl_Const->setCurrentCell(row, column);
    updateEditButton();
}

void sdiResources::editConst(const QString &name, const QString &value, const QString &oldName)
{
    int row = 0;
    int column = 0;
    if (!constants || !findCell(oldName, row, column))
        return;
    // Taking another constant's name would silently drop that constant.
    if (name != oldName && constants->contains(name)) {
        if (host)
            host->messageBox(trText(QStringLiteral("Constant with the same name already exists.")), 0, this);
        return;
    }
    // A map key cannot be changed in place, so a rename is a removal followed by an insertion.
    // When only the value changes, the same key is removed and put back.
    constants->remove(oldName);
    constants->insert(name, value);
    emit ConstChanged();
    QTableWidget *table = ui->tbl_Const;
    table->setUpdatesEnabled(false);
    // setItem deletes the item that was in the cell, so pointers to the old items must not be
    // kept. The row stays where it is until the next fillConstants puts it in map order.
    table->setItem(row, 0, new QTableWidgetItem(name));
    table->setItem(row, 1, new QTableWidgetItem(value));
    table->setUpdatesEnabled(true);
}

void sdiResources::deleteConst()
{
    const int row = ui->tbl_Const->currentRow();
    QTableWidgetItem *nameItem = row < 0 ? nullptr : ui->tbl_Const->item(row, 0);
    // The host is required here because nothing is deleted without its confirmation question.
    if (!nameItem || !constants || !host)
        return;
    const QString name = nameItem->text();
    const int answer = host->question(trText(QStringLiteral("Constant deletion")),
                                      trText(QStringLiteral("Delete <b>%1</b>?")).arg(name),
                                      trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this);
    if (answer != QMessageBox::Yes)
        return;
    // The entry leaves the map and the table together, which spares a full refill and keeps the
    // remaining rows in step with the map.
    constants->remove(name);
    ui->tbl_Const->removeRow(row);
    emit ConstChanged();
    updateEditButton();
}

// ---- project images

QString sdiResources::resourceDir() const
{
    // Although const, this method writes to the disk: it creates folders. Callers that must not
    // create anything ask projectImages::resourceFolder directly, as btnExplorerClicked does.
    const QString project = host ? host->currentProject() : QString();
    if (project.isEmpty())
        return QString();
    host->projectDir(project, true);
    const QString folder = projectImages::resourceFolder(host);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return QString();
    // The absolute form matters to renameImageReally, which compares this text with the
    // absolutePath of the files.
    return QDir(folder).absolutePath();
}

void sdiResources::fillImages(const QString &select)
{
    // Clearing the list deletes its items, so item pointers taken before a call are invalid after
    // it. Without a folder the list simply stays empty.
    QListWidget *list = ui->listImages;
    list->clear();
    const QString folder = resourceDir();
    if (folder.isEmpty())
        return;
    const QFileInfoList files =
        QDir(folder).entryInfoList(Enums::imageFileFilters(), QDir::Files, QDir::Unsorted);
    QListWidgetItem *current = nullptr;
    for (const QFileInfo &file : files) {
        // completeBaseName drops only the last suffix: "a.b.png" is shown as "a.b". Files such as
        // logo.png and logo.jpg therefore look the same in the list, and the path in Qt::UserRole
        // tells them apart.
        auto *item = new QListWidgetItem(QIcon(file.absoluteFilePath()), file.completeBaseName());
        item->setToolTip(file.completeBaseName());
        item->setData(Qt::UserRole, file.absoluteFilePath());
        list->addItem(item);
        // The first match wins when several files share the base name.
        if (!current && !select.isEmpty() && item->text() == select)
            current = item;
    }
    // With no match this passes null, which leaves the list without a current item.
    list->setCurrentItem(current);
    if (current)
        current->setSelected(true);
}

void sdiResources::imageContextMenu(const QPoint &pos)
{
    QListWidgetItem *item = ui->listImages->itemAt(pos);
    if (!item)
        return;
    // The clicked image is added to the selection instead of replacing it, so Delete can act on
    // several images. Rename and Open use the current item, which is why the clicked one is also
    // made current.
    item->setSelected(true);
    ui->listImages->setCurrentItem(item, QItemSelectionModel::Select);
    imageMenu->popup(ui->listImages->viewport()->mapToGlobal(pos));
}

bool sdiResources::copyInto(const QString &source, const QString &target)
{
    const QFileInfo targetInfo(target);
    // The partial file sits in the target's own folder, so the final step is a rename within one
    // directory. For logo.png it is ".~logo.png.part".
    const QString partial = targetInfo.dir().filePath(QStringLiteral(".~") + targetInfo.fileName() + QStringLiteral(".part"));
    // QFile::copy does not overwrite, so a leftover from an interrupted copy would make this one
    // fail.
    QFile::remove(partial);
    if (!QFile::copy(source, partial)) {
        QFile::remove(partial);
        return false;
    }
    // QFile::copy carries the source's permissions over, so a read-only source would leave a
    // read-only image.
    makeWritable(partial);
    // QFile::rename does not overwrite either, so the old file has to go first. By now the source
    // has been copied in full, which also covers the case where source and target are the same
    // file.
    if (targetInfo.exists()) {
        makeWritable(target);
        if (!QFile::remove(target)) {
            QFile::remove(partial);
            return false;
        }
    }
    if (!QFile::rename(partial, target)) {
        QFile::remove(partial);
        return false;
    }
    return true;
}

void sdiResources::addImageClicked()
{
    if (!host)
        return;
    const QString chosen = Interaction::current().openFileName(this, trText(QStringLiteral("Choose a file")),
                                                               host->lastFolder(),
                                                               QStringLiteral("Images(*.png *.jpg *.jpeg)"));
    if (chosen.isEmpty())
        return;
    const QFileInfo source(chosen);
    // The folder is remembered as soon as a file is chosen, even if the image is then refused for
    // its size.
    host->setLastFolder(source.absolutePath());
    const QString folder = resourceDir();
    if (folder.isEmpty())
        return;
    if (source.size() > maxImageBytes) {
        host->messageBox(trText(QStringLiteral("Valid image size is %1 Kb")).arg(maxImageBytes / 1024), 0, this);
        return;
    }
    const QString target = QDir(folder).filePath(source.fileName());
    // The question is asked only when the target exists; any answer but Yes leaves the existing
    // file alone.
    if (QFileInfo::exists(target)
        && host->question(trText(QStringLiteral("Confirmation")), trText(QStringLiteral("Replace existing file?")),
                          trText(QStringLiteral("Replace")), trText(QStringLiteral("Cancel")), true, this)
               != QMessageBox::Yes)
        return;
    if (!copyInto(source.absoluteFilePath(), target)) {
        host->messageBox(trText(QStringLiteral("Error copying file")), 0, this);
        return;
    }
    // Refills the list and makes the new image current by its base name.
    fillImages(QFileInfo(target).completeBaseName());
}

void sdiResources::btnExplorerClicked()
{
    const QString project = host ? host->currentProject() : QString();
    if (project.isEmpty())
        return;
    // Opening the explorer should not create the resource folder, so resourceDir is avoided here.
    // If the folder does not exist, the project's folder is opened instead.
    const QString folder = projectImages::resourceFolder(host);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        openLocal(folder);
    else
        openLocal(host->projectDir(project, false));
}

void sdiResources::renameImage()
{
    QListWidgetItem *item = ui->listImages->currentItem();
    const QString path = item ? item->data(Qt::UserRole).toString() : QString();
    if (path.isEmpty())
        return;
    auto *dialog = new modalName(host, QStringList());
    // The path goes along with the name and returns with NewName, so renameImageReally can tell
    // which file was meant.
    dialog->setName(item->text(), path);
    connect(dialog, &modalName::NewName, this, &sdiResources::renameImageReally);
    dialog->styledExec();
}

void sdiResources::renameImageReally(const QString &newName, const QString &oldPath)
{
    QListWidgetItem *item = ui->listImages->currentItem();
    // The current item may have changed since the dialog opened; the rename goes ahead only if it
    // still stands for the same file.
    if (!item || item->data(Qt::UserRole).toString() != oldPath)
        return;
    const QFileInfo old(oldPath);
    // The suffix is kept and the user changes only the base name: "logo.png" renamed to "stamp"
    // becomes "stamp.png".
    const QString newPath = old.dir().filePath(QStringLiteral("%1.%2").arg(newName, old.suffix()));
    // The name stays one plain step inside "_resource", and no file is replaced.
    const QString folder = resourceDir();
    // A name such as "sub/a" would put the file in another directory, and its absolutePath would
    // then differ from the folder. Without a host the folder is empty, which forbids the rename
    // too.
    const bool allowed = modalName::isOneName(newName) && !folder.isEmpty()
                         && QFileInfo(newPath).absolutePath() == folder && old.absolutePath() == folder
                         && !QFileInfo::exists(newPath);
    if (!allowed || !QFile::rename(oldPath, newPath)) {
        if (host)
            host->messageBox(trText(QStringLiteral("Cannot rename file")), 0, this);
        return;
    }
    // Text, tooltip and path are updated together in the existing item, which stays current; a
    // stale path would break the next rename, delete or open.
    item->setText(newName);
    item->setToolTip(newName);
    item->setData(Qt::UserRole, QFileInfo(newPath).absoluteFilePath());
    ui->listImages->doItemsLayout();
}

void sdiResources::deleteImages()
{
    const QList<QListWidgetItem *> items = ui->listImages->selectedItems();
    if (items.isEmpty() || !host)
        return;
    QStringList names;
    QStringList paths;
    // Names and paths are copied out before the question, so the deletion does not depend on items
    // that a refill of the list would destroy.
    for (QListWidgetItem *item : items) {
        names << item->text();
        paths << item->data(Qt::UserRole).toString();
    }
    const int answer = host->question(trText(QStringLiteral("Image deletion")),
                                      trText(QStringLiteral("Delete <b>%1</b>?")).arg(names.join(QStringLiteral(", "))),
                                      trText(QStringLiteral("Yes")), trText(QStringLiteral("No")), false, this);
    if (answer != QMessageBox::Yes)
        return;
    for (const QString &path : qAsConst(paths)) {
        makeWritable(path);
        QFile::remove(path);
    }
    // Reading the folder again shows what is really there, so a file that could not be removed
    // appears once more.
    fillImages(QString());
}

void sdiResources::openImage()
{
    QListWidgetItem *item = ui->listImages->currentItem();
    const QString path = item ? item->data(Qt::UserRole).toString() : QString();
    if (!path.isEmpty())
        openLocal(path);
}
