#pragma once

#include <QMap>
#include <QString>
#include <QWidget>

#include <memory>

class ContextMenu;
class MainHost;
class QAction;
class QPoint;

namespace Ui {
class sdiResources;
}

// The pane of a project's resources: the string constants of the structure
// (edited in place in the structure pane's map, each change announced by
// ConstChanged) and the image files of the project's "_resource" folder.
class sdiResources : public QWidget
{
    Q_OBJECT
public:
    // `constants` is the structure pane's map; neither it nor the main window is owned.
    sdiResources(QWidget *mainWindow, MainHost *host, QMap<QString, QString> *constants);
    ~sdiResources() override;

    // Tab 0 when `strings`, else tab 1; both lists loaded anew.
    void showTab(bool strings);
    // Back to the empty look of a pane without a project.
    void clear();

    void fillConstants();
    // Lists the images of "_resource" (created when missing); the one named
    // `select` becomes current.
    void fillImages(const QString &select);
    void updateEditButton();

    // The "_resource" folder of the open project, made with the project
    // folder when missing; empty without an open project.
    QString resourceDir() const;

    std::unique_ptr<Ui::sdiResources> ui;
    ContextMenu *constMenu = nullptr;
    ContextMenu *imageMenu = nullptr;
    QAction *actRename = nullptr;
    QAction *actOpen = nullptr;

signals:
    void ConstChanged();

public slots:
    void currentTabChanged();
    void stringContextMenu(const QPoint &pos);
    void imageContextMenu(const QPoint &pos);
    void createConstClicked();
    void editConstClicked();
    void deleteConst();
    void addConst(const QString &name, const QString &value);
    void editConst(const QString &name, const QString &value, const QString &oldName);
    void addImageClicked();
    void btnExplorerClicked();
    void renameImage();
    void renameImageReally(const QString &newName, const QString &oldPath);
    void deleteImages();
    void openImage();

private:
    // The first cell whose text is `text`, the name column searched first.
    bool findCell(const QString &text, int &row, int &column) const;
    // Puts the chosen file into "_resource" under `target`; a file already
    // there is replaced only once the copy is complete.
    bool copyInto(const QString &source, const QString &target);

    QWidget *mw;
    MainHost *host;
    QMap<QString, QString> *constants;
};
