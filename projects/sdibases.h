#pragma once

#include "projects/projectrecords.h"

#include <QMap>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>

class ContextMenu;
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
};
