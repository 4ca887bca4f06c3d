#pragma once

#include "formula/projectinfo.h"
#include "projects/projectrecords.h"

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class ContextMenu;
class DBImporter;
class QAction;
class QToolButton;
class Ui_sdiBases;

// The projects pane: the projects and connections found under "Project",
// filtered by name, and the read-only properties of the selected one.
class sdiBases : public QWidget
{
    Q_OBJECT
public:
    explicit sdiBases(QWidget *mainWindow);
    ~sdiBases() override;

    // Refills the list and selects `selectName` (the first entry when empty).
    void fillBases(const QString &selectName, bool clearFilter);
    // The text of the first selected entry; empty when none.
    QString selectedName() const;
    // Every sub-folder of "Project", sorted by name, projects or not.
    QStringList projectNames() const;
    void saveSplitters();
    // True when no sub-folder of "Project" is a listed project or connection.
    bool noProjects() const;
    // The program's tool-button style and icon size on the pane's buttons.
    void styleButtons();

    QMap<QString, dbOwn> ownBases;
    QMap<QString, dbRemote> remoteBases;
    // The archives handed to the pane, oldest first.
    QStringList importedArchives;

public slots:
    // Unpacks a project archive into "_import", checks it and asks for the
    // new project's name; ignored while an import is under way.
    void importVeko(const QString &archivePath);

private slots:
    void selectedBaseChanged();
    void btnCreateClicked();
    void createProject();
    void createConnection();
    void dbContextMenu(const QPoint &pos);
    void editBase();
    void optimizeBase();
    void openExplorer();
    void deleteBase();
    void saveDatabase(bool edit, const QString &oldName, const dbOwn &base);
    // The ini of the folder `name` holds what was written.
    bool checkSettingsWritten(const QString &name, const dbOwn &written);
    void saveConnection(bool edit, const QString &oldName, const dbRemote &conn);
    void openBase();
    void filterNameEdited();
    void exportVekoClicked();
    void exportVeko(const projectInfo &info, bool archiveFiles);
    void importClicked();
    void importVekoReally(const QString &destDbName, const projectInfo &info, const QString &archivePath);
    void importVekoCancel();

private:
    void restoreSplitters();
    void createToolButtons();
    void retranslate();
    void setupListAndMenu();
    void setSelectionButtonsEnabled(bool enabled);
    QString projectsFolder() const;
    // The folder of a listed entry while it exists directly inside "Project";
    // otherwise the user is told, the list refilled and the result empty.
    QString entryFolder(const QString &name);
    // A folder directly inside "Project" (not "Project" itself).
    bool insideProjects(const QString &folder) const;
    // Renames a folder inside "Project"; false when the target exists or the
    // rename fails.
    bool renameFolder(const QString &oldName, const QString &newName);
    bool writeNewIni(const QString &folder);
    QString settingsPath() const;
    bool debugLog() const;
    void debugLine(const QString &text) const;
    // The steps of importVeko after "_import" was made; false when one ended it.
    bool unpackImport(const QString &archivePath, const QString &importFolder);
    void importOlderResources(const QString &folder);
    void unpackFilesArchive(const QString &folder, const QString &archivePath);
    void keepEditedRemark(const QString &projectName, const QString &remark);

    Ui_sdiBases *ui = nullptr;
    ContextMenu *contextMenu = nullptr;
    QAction *actionExport = nullptr;
    QAction *actionDelete = nullptr;
    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    QToolButton *btnExport = nullptr;
    QToolButton *btnImport = nullptr;
    QToolButton *btnOptimize = nullptr;
    QToolButton *btnExplorer = nullptr;
    QWidget *mainWindow = nullptr;
    bool onLocalDrive = false;
    DBImporter *importer = nullptr;
    // Set from the start of an import until its dialog closed.
    bool importing = false;
};
