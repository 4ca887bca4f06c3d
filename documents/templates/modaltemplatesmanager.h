#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QPoint>
#include <QString>
#include <QStringList>

#include <memory>

class ContextMenu;
class MainHost;
class QAction;
class QListWidgetItem;
class omForm;
class omObject;
class sdiObjects;
namespace Ui { class modalTemplatesManager; }

// The templates of one object or form, as its folder in the project folder
// holds them: sub-folders (one level deep) and template files listed,
// created, renamed, deleted, shown in the file manager, and a template
// opened in its office program. The list always shows what the folder
// holds; nothing outside the folder is touched and no link is followed.
// The opener runs the dialog and frees it.
class modalTemplatesManager : public sizeSavingDialog
{
    Q_OBJECT
public:
    // Exactly one of `object` and `form`; a form's own object is looked up.
    modalTemplatesManager(sdiObjects *structurePane, omObject *object, omForm *form);
    ~modalTemplatesManager() override;

    // Lists the templates folder (empty `subDir`) or one of its sub-folders.
    void fillTemplatesList(QString subDir);
    // The names of the templates folder's sub-folders, read afresh.
    QStringList subDirectories();

private slots:
    void createTemplateClicked();
    void tryCreateTemplate(Enums::TemplateType type, QString path);
    void editTemplate();
    void createSubDirClicked();
    void createSubDir(QString newName, QString savedData);
    void showInExplorerClicked();
    void renameClicked();
    void renameSubDir(QString subDirName, QString subDirPath);
    void renameSubDirReally(QString newName, QString savedData);
    void renameTemplate(QString templatePath);
    void renameTemplateReally(QString newPath);
    void deleteClicked();
    void listSelectionChanged();
    void showContextMenu(QPoint pos);

private:
    void connectSignals();
    void styleButtons();
    // The templates folder when it is there (and allowed); made first with
    // `create`. Empty otherwise.
    QString templatesFolder(bool create) const;
    QListWidgetItem *selectedRow() const;
    static bool isUpRow(const QListWidgetItem *item);
    void addRow(const QString &text, const QString &icon, const QString &path, bool folder);
    void deleteSubDir(QListWidgetItem *row, const QString &path);
    void deleteTemplate(QListWidgetItem *row, const QString &path);
    void openTemplate(const QString &path);

    std::unique_ptr<Ui::modalTemplatesManager> ui;
    MainHost *host = nullptr;
    sdiObjects *structurePane = nullptr;
    omObject *object = nullptr;
    omForm *form = nullptr;
    QString templatesDirName;
    QString subDirName;
    ContextMenu *contextMenu = nullptr;
    QAction *actionRename = nullptr;
    QAction *actionDelete = nullptr;
};
