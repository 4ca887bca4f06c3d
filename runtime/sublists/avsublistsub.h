#pragma once

#include "core/enums.h"
#include "runtime/lists/recordtable.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/equalcolumns.h"

#include <QHash>
#include <QMap>
#include <QMultiMap>
#include <QPair>

class ContextMenu;
class MainHost;
class QFileSystemWatcher;
class QListWidgetItem;
class QTableWidgetItem;
class QToolButton;
class omField;
class omFormChild;
class omFormLink;
class omObject;

namespace Ui {
class avSublistSub;
}

// The child records of the link form's current record: the child object's
// columns, row colours, hint buttons, record buttons and a row menu, and the
// files of the selected child record (of every one for a single-file child
// object) beside the table.
class avSublistSub : public avSublist
{
    Q_OBJECT
public:
    avSublistSub(MainHost *mainWindow, omFormLink *form, omFormChild *child);
    ~avSublistSub() override;

    void showHint(int code, QString text) override;
    void fillList(QString section, int recIdToSelect) override;
    bool isEmpty() override;
    void clearList() override;
    void setButtonsEnabled(bool enabled) override;
    QString currentRowText() override;
    QString sortOrder() override;
    void fillFiles() override;
    void openFileReady() override;

    using Pair = QPair<int, int>;

    MainHost *mainWindow = nullptr;
    omFormLink *form = nullptr;
    omObject *childObject = nullptr;
    omFormChild *child = nullptr;
    QList<omField *> columnFields;
    QHash<int, int> columnWidths;
    QHash<int, QString> radioImageColumns;
    QList<int> fileFieldIds;
    QMultiMap<int, QPair<int, QString>> recordFiles; // record -> (file field, name)
    ContextMenu *menu = nullptr; // null without "ctrl"
    ContextMenu *fileMenu = nullptr;
    QFileSystemWatcher *fileWatcher = nullptr;
    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    QToolButton *btnCopy = nullptr;
    QString fileToOpen;
    bool openWithDefault = true;
    int currentFileFid = -1;

signals:
    void OpenModalSub(int objId, int recId, bool copy, bool singleFile = false);
    void DoubleClick(int objId, int recId);
    void DeleteRecord(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void Goto(int objFormId, int recId);
    void DownloadFiles(QStringList list, bool thumbs);

private slots:
    void btnCreateClicked();
    void btnCopyClicked();
    void btnEditClicked();
    void deleteOne();
    void gotoActionTriggered();

    void singleFileSelectionChanged();
    void fileContextMenu(QPoint pos);
    void fileDoubleClicked(QListWidgetItem *item);
    void openFileClicked();
    void openFileWith();
    void openFileLocation();
    void deleteFile();
    void openFile(QString filePath);
    void requestOneFile();
    void delayAddFileWatch();

private:
    void createButtons();
    void styleButtons();
    void buildColumns();
    void buildMenu();
    void makeFilesMenu();
    void fillRow(int row, int recId, const QStringList &cells);
    QTableWidgetItem *cellItem(int column, const QString &cell, int recId);
    void readFiles(const QStringList &rows);
    int expectedCells() const;

    // Files.
    int storageKind() const;
    QString childFolder() const;
    QString recordFolder(int recId) const;
    void showRecordFiles(int recId, bool all);
    void sortFiles();
    void listFileEntries(int recId, bool all, bool download, QStringList *queued);
    QListWidgetItem *selectedFile() const;
    QString pathOf(const QListWidgetItem *item) const;
    void openWith(const QString &path);

    Ui::avSublistSub *ui = nullptr;
    recordTable records;
    equalColumns::Columns columns;
    QList<bool> hintColumns;     // per column: a hint button, no cell
    QList<int> alignments;       // per column, per fill
    QString watchAfterOpen;      // the file opened last, watched after a delay
    int fileRecId = -1;          // the record of the file asked for last
};
