#pragma once

#include "core/enums.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/recordtable.h"
#include "ui_arealist.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

class MainHost;
class QTableWidgetItem;
class QToolButton;
class listDocumentsDialog;
class omField;
class omObject;
class smartContextMenu;

// The record list of the object pane: one page of an object's records. The
// host builds the page request from the list's parts and hands the answer's
// "L" section back to fillList; the list never reads the database.
class areaList : public QWidget, public listCore::objectRequest
{
    Q_OBJECT
public:
    areaList(MainHost *mainWindow, omObject *object, bool importExport, QWidget *parent = nullptr);
    ~areaList() override;

    // Request parts.
    QString pageLimit() { return records.paging.limit(mainWindow); }
    QString sortOrder() const;
    void prepareColumns();
    void resetPaging() { records.paging.reset(); }

    void fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    void clearList();
    bool isEmpty() const { return records.isEmpty(); }
    QString currentRowText() const { return records.currentRowText(); }
    void showHint(int code, const QString &text) { records.showHint(code, text); }
    void setDocuments(const QByteArray &answer);
    void addFilterTab(QWidget *panel);

    void setListEnabled(bool enabled);
    void setRefreshEnabled(bool enabled);
    // Called by the host at each load: Journal then lists only the notices
    // received after it.
    void markJournalRead() { records.markJournalRead(); }
    void setEditButtonsEnabled(bool recordButtons, bool create);
    void setDocumentsVisible(bool visible);
    void updatePaging() { records.paging.update(); }
    void updateRecCount();

    int currentPage() const { return records.paging.page.currentPage; }
    // The pages the filtered records fill, as the last answer counted them.
    int filteredPages() const { return records.paging.page.filteredPages; }
    // The page the next request asks for.
    void setPage(int page) { records.paging.page.currentPage = qMax(1, page); }
    // The record of the page's last row; -1 without rows.
    int lastRowRecordId() const;
    int currentRecordId() const { return currentRecId; }
    int previousRecordId() const { return prevRecId; }
    // The record the engine read the card for beside the page last filled:
    // the record to select when the page holds it, else the first row's; -1
    // without rows. The list may have selected another (the fallback row).
    int pageCardRecordId() const { return pageCardRecId; }
    qint64 pageOffsetSent() const { return records.paging.offset; }
    // The rows of the page last filled: each record with the values, as
    // stored, of the fields the list shows.
    struct listedRow {
        int recId = -1;
        QHash<int, QString> values;
    };
    QList<listedRow> pageRows() const;

signals:
    void OpenModal(int objId, int recId, int tabCode, bool copy);
    void Edit(int recId);
    void Click(int recId);
    void DoubleClick(int recId);
    void SelRecordChanged(int recId, int prevRecId, bool requestData);
    void RequestData(Enums::RCode code, QByteArray data);
    void PageChanged();
    void RefreshData(int rIdToSel);
    void ExportToOffice(QString templateNameExt, bool printOrSend);
    void DeleteRecord(int recId, bool confirmDel);
    void DeleteRecords(QString recList);
    void Export();
    void Import();

public slots:
    void activateFirstTab();

private slots:
    void deleteOne();
    void deleteAll();
    void btnJournalClicked() { records.runJournal(); }
    void btnDocumentsClicked();

private:

    void makeRecordButtons(bool importExport);
    void styleButtons();
    void limitButtonWidths();
    void setListTabIcon();
    void buildColumns();
    void wire(bool importExport);
    void fillRow(int row, int recId, const QStringList &cells);
    QTableWidgetItem *cellItem(int column, omField *field, const QString &text, const QTableWidgetItem &rowItem);

    Ui::areaList ui;
    MainHost *mainWindow = nullptr;
    omObject *object = nullptr;

    recordTable records;
    int currentRecId = -1;
    int prevRecId = -1;
    int pageCardRecId = -1;
    // The record id and cells of each row of the page last filled.
    QList<QPair<int, QStringList>> filledRows;
    QPointer<listDocumentsDialog> documents;
    bool templatesReceived = false;

    listCore::objectColumns columns; // every table column but the last, empty one
    QList<int> columnAlignments;        // of each column field, read at every fill

    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    QToolButton *btnCopy = nullptr;
    QToolButton *btnExport = nullptr;
    QToolButton *btnImport = nullptr;
    QToolButton *btnDocuments = nullptr;
    smartContextMenu *contextMenu = nullptr;
};
