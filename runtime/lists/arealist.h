#pragma once

#include "core/enums.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/paintcolumns.h"
#include "ui_arealist.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QRect>
#include <QStringList>
#include <QWidget>

class MainHost;
class QTableWidgetItem;
class QToolButton;
class hintWidget;
class listDocumentsDialog;
class omField;
class omObject;
class smartContextMenu;

// The record list of the object pane: one page of an object's records. The
// host builds the page request from the list's parts and hands the answer's
// "L" section back to fillList; the list never reads the database.
class areaList : public QWidget
{
    Q_OBJECT
public:
    areaList(MainHost *mainWindow, omObject *object, bool importExport, QWidget *parent = nullptr);
    ~areaList() override;

    // Request parts.
    QString pageLimit();
    QString sortOrder() const;
    void prepareColumns();
    void resetPaging();

    void fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    void clearList();
    bool isEmpty() const;
    QString currentRowText() const;
    void showHint(int code, const QString &text);
    void setDocuments(const QByteArray &answer);
    void addFilterTab(QWidget *panel);

    void setListEnabled(bool enabled);
    void setRefreshEnabled(bool enabled);
    // Called by the host at each load: Journal then lists only the notices
    // received after it.
    void markJournalRead();
    void setEditButtonsEnabled(bool recordButtons, bool create);
    void setDocumentsVisible(bool visible);
    void updatePaging();
    void updateRecCount();

    int currentPage() const { return paging.page.currentPage; }
    int currentRecordId() const { return currentRecId; }
    int previousRecordId() const { return prevRecId; }
    qint64 pageOffsetSent() const { return paging.offset; }

    int objectId = -1;
    QList<int> listFieldIds;
    QStringList listColumnRefs;
    QList<int> otherFieldIds;
    QStringList otherColumnRefs;
    QStringList extraColumnRefs;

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

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void btnCreateClicked();
    void btnEditClicked();
    void btnCopyClicked();
    void listContextMenu(QPoint pos);
    void listSelectionChanged();
    void listItemClicked(QTableWidgetItem *item);
    void listItemDoubleClicked(QTableWidgetItem *item);
    void deleteOne();
    void deleteAll();
    void gotoNextPage();
    void gotoPreviousPage();
    void btnRefreshClicked();
    void btnJournalClicked();
    void btnDocumentsClicked();
    void btnHintClicked();

private:
    listCore::journalMark journal;
    using Pair = QPair<int, int>;

    void makeRecordButtons(bool importExport);
    void styleButtons();
    void limitButtonWidths();
    void setListTabIcon();
    void buildColumns();
    void wire(bool importExport);
    void fillRow(int row, int recId, const QStringList &cells, int rIdToSel, int fallbackRecId, int &fallbackRow);
    QTableWidgetItem *cellItem(int column, omField *field, const QString &text, const QTableWidgetItem &rowItem);
    QTableWidgetItem *firstItem(int row) const;
    void finishColumns();
    int rowHeight() const;
    int valueColumnCount() const;

    Ui::areaList ui;
    MainHost *mainWindow = nullptr;
    omObject *object = nullptr;

    listCore::pager paging;
    int currentRecId = -1;
    int prevRecId = -1;
    bool filling = false;
    QRect hintRect;
    QPointer<listDocumentsDialog> documents;
    bool templatesReceived = false;

    listCore::objectColumns columns; // every table column but the last, empty one
    QList<int> columnAlignments;        // of each column field, read at every fill
    listCells::pictures pictures;       // per fill

    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    QToolButton *btnCopy = nullptr;
    QToolButton *btnExport = nullptr;
    QToolButton *btnImport = nullptr;
    QToolButton *btnDocuments = nullptr;
    smartContextMenu *contextMenu = nullptr;
    hintWidget *hints = nullptr;

    // Row colours.
    paintColumns paint;
    QMap<Pair, QStringList> rowValues;
};
