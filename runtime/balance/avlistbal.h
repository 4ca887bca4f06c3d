#pragma once

#include "runtime/balance/formlistparts.h"
#include "runtime/lists/listcells.h"
#include "runtime/lists/listcore.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/paintcolumns.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QStringList>
#include <QWidget>

#include <memory>

class MainHost;
class omField;
class omFormBal;
class omObject;

namespace Ui {
class avListBal;
}

// The record list of a balance form: one page of the form's object with the
// object's own list columns. Its selected row names the record whose balance
// the card beside it shows; the host builds the request from the list's parts
// and hands the answer's "L" section to fillList.
class avListBal : public QWidget
{
    Q_OBJECT
public:
    using Pair = QPair<int, int>;

    avListBal(MainHost *mainWindow, omFormBal *form, omObject *object);
    ~avListBal() override;

    QString pageLimit();
    QString sortOrder() const;
    void resetPaging();

    void fillList(const QByteArray &section, int rIdToSel, bool warnOnNavFail);
    void addFilterTab(QWidget *panel);
    void clearList();
    bool isEmpty() const;
    QString currentRowText() const;
    // The record id of the first selected item as text; empty for none.
    QString currentRowKey() const;
    // A change notice came: Refresh and Journal can be used.
    void enableRefresh();
    // Called by the host at each load: Journal then lists only the notices
    // received after it.
    void markJournalRead();

    int currentPage() const { return paging.page.currentPage; }

    int objId = -1;
    int curRecId = -1;
    QList<omField *> columnFields;
    QList<int> columnFieldIds;
    QStringList columnRefs;
    QList<Pair> conditionPairs;
    QStringList conditionRefs;
    QHash<int, QString> imageColumns;
    QHash<int, int> columnWidths;

signals:
    void SelRecordChanged(int recId, bool requestData);
    void PageChanged();

public slots:
    void listSelectionChanged();
    void gotoNextPage();
    void gotoPreviousPage();
    void activateFirstTab();

private slots:
    void btnRefreshClicked();
    void btnJournalClicked();

private:
    listCore::journalMark journal;
    void setTabTitleAndIcon();
    void buildColumns();
    void wire();
    void fillRow(int row, const QStringList &cells, int rIdToSel);
    void finishFill(const QList<int> &filledRows);
    void updateRecCount();
    int rowHeight() const;

    std::unique_ptr<Ui::avListBal> ui;
    MainHost *mainWindow = nullptr;
    omFormBal *form = nullptr;
    omObject *object = nullptr;

    listCore::pager paging;
    bool filling = false;
    paintColumns paint;
    QMap<Pair, QStringList> paintValues;
    listCells::pictures pictures; // per fill
};
