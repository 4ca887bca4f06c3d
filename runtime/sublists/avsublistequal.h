#pragma once

#include "core/enums.h"
#include "runtime/lists/recordtable.h"
#include "runtime/sublists/avsublist.h"
#include "runtime/sublists/equalcolumns.h"
#include "runtime/sublists/equalpaint.h"

#include <QHash>
#include <QMultiHash>
#include <QPixmap>

#include <memory>

class ContextMenu;
class QSplitter;
class ExportHelper;
class MainHost;
class QFileSystemWatcher;
class QListWidget;
class QListWidgetItem;
class QTableWidgetItem;
class QToolButton;
class omField;
class omForm;
class omObject;

namespace Ui {
class avSublistEqual;
}
namespace listPaging {
class answerRows;
}

// The records of the link object that tie the host's current record to
// records of another object: one row per link record, with the link object's
// own fields and the far record's fields as columns.
class avSublistEqual : public avSublist
{
    Q_OBJECT
public:
    // objId: the far object; gotoId: an object or form the menu goes to (-1
    // none); editable: Create, Edit and Delete are offered.
    avSublistEqual(MainHost *mainWindow, omForm *form, int objId, int gotoId, bool editable);
    ~avSublistEqual() override;

    void showHint(int code, QString text) override;
    void fillList(QString section, int recIdToSelect) override;
    bool isEmpty() override;
    void clearList() override;
    void setButtonsEnabled(bool enabled) override;
    QString currentRowText() override;
    QString sortOrder() override;
    void fillFiles() override;
    void openFileReady() override;

    MainHost *mainWindow = nullptr;
    omForm *form = nullptr;
    omObject *linkObject = nullptr;
    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    ContextMenu *listMenu = nullptr; // null when the list is not editable
    QList<omField *> columnFields;
    QHash<int, QString> imageColumns;
    QHash<int, int> columnWidths;
    std::unique_ptr<ExportHelper> exportHelper;
    QList<omField *> paintFields;
    QHash<int, QStringList> paintConditions;
    QList<QPair<int, int>> conditionColumns;
    QHash<QPair<int, int>, QStringList> conditionValues; // one value per row, in row order
    QList<int> rowRecIds;                               // -1 for a malformed row
    QHash<int, QHash<int, int>> gotoTargets;            // field -> link record -> record

    // Record files of the link records (equalfiles.cpp).
    QList<int> fileFieldIds; // file fields in field order: their positions in the panel
    QMultiHash<int, QPair<int, QString>> recordFiles; // link record -> (file field, name)
    ContextMenu *fileMenu = nullptr;
    QString currentFileName;
    bool openWithDefault = true;
    QFileSystemWatcher *watcher = nullptr;

    // SMS recipients (equalsms.cpp): "<object>:<field>" of the text, the phone
    // and the group field, their references, and their cells per link record.
    QStringList smsKeys;
    QStringList smsRefs;
    QHash<int, QHash<QString, QString>> smsValues;

    // Lists the files of recId, or of every record, in the panel; asks for
    // what this machine lacks.
    void loadRecordFiles(int recId, bool allRecords);
    // Splitter handles: enabled and 9 pixels wide with mixed files, else 1.
    static void setFilePanelHandles(QSplitter *splitter, bool mixed);
    // The answer for one link record after a message was sent to it.
    void fillPage(int unused, QString section);

signals:
    void OpenModalEqual(int objId, int recId);
    void SelRecordChanged(int recId);
    void DeleteRecord(int objId, int recId);
    void Goto(int objFormId, int recId);
    void DownloadFiles(QStringList list, bool thumbs);
    void SendOne(int recId);
    void DoubleClick(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);

private slots:
    void btnAddClicked();
    void btnEditEqualClicked();
    void listSelectionChanged();
    void deleteOne();
    void gotoActionTriggered();
    void sendOne();
    void singleFileSelectionChanged();
    void fileContextMenu(QPoint pos);
    void fileDoubleClicked(QListWidgetItem *item);
    void openFileClicked();
    void openFileWith();
    void openFile(QString filePath);
    void requestOneFile();
    void delayAddFileWatch();

private:
    void makeButtons();
    void styleButtons();
    void buildColumns();
    void buildHeaders();
    void prepareGoto();
    void wire(bool editable);
    bool fillRow(int row, const QStringList &cells, int recIdToSelect);
    // The files, goto targets and SMS values of a record's row.
    void readRecordCells(int recId, const QStringList &cells);
    // A cell made from its row's item; `singleRow` keeps line breaks and
    // leaves a picture cell without a picture empty.
    QTableWidgetItem *cellItem(int column, const QString &cell, const QTableWidgetItem &row, bool singleRow = false);
    int expectedCells() const;
    // Files (equalfiles.cpp).
    void prepareFilePanel();
    void buildFileColumns();
    void makeFileMenu();
    void collectFiles(int recId, const QStringList &cells, bool onlyFiles);
    void fillSingleFileList(const listPaging::answerRows &rows, int recIdToSelect);
    // One panel item of record r; null when the storage kind shows none.
    // `downloads` receives the thumbnails to fetch, when given.
    QListWidgetItem *fileItem(int recId, int fieldId, const QString &name, QStringList *downloads);
    QList<QPair<int, QPair<int, QString>>> orderedFiles() const;
    QString recordFolderOf(int recId) const;
    QString objectFolder() const;
    bool localFiles(bool anyLocal) const;
    QListWidgetItem *selectedFile() const;
    void openWith(const QString &path);
    // SMS (equalsms.cpp).
    void prepareSms();
    void collectSms(int recId, const QStringList &cells, int from);

    Ui::avSublistEqual *ui = nullptr;
    recordTable records;
    int gotoId = -1;
    omObject *gotoObject = nullptr;
    omForm *gotoForm = nullptr;
    equalColumns::Columns columns;
    equalPaint::Rules colours;
    QString background;                   // of a cell without a row colour
    QList<int> alignments;                // per column, per fill
    QList<QPair<omObject *, omField *>> conditionFields; // of conditionKeys, per fill
    QList<int> fileRecordOrder;   // link records with files, in row order
    int fileRecId = -1;           // the record of currentFileName
    QString pathToWatch;
};
