#pragma once

#include "runtime/balance/formlistparts.h"
#include "runtime/lists/recordtable.h"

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
class avListBal : public QWidget, public formListParts::Shown
{
    Q_OBJECT
public:
    using Pair = QPair<int, int>;

    avListBal(MainHost *mainWindow, omFormBal *form, omObject *object);
    ~avListBal() override;

    QString pageLimit() { return records.paging.limit(mainWindow); }
    QString sortOrder() const;
    void resetPaging() { records.paging.reset(); }

    void fillList(const QByteArray &section, int rIdToSel, bool warnOnNavFail);
    void addFilterTab(QWidget *panel);
    void clearList();
    bool isEmpty() const { return records.isEmpty(); }
    QString currentRowText() const { return records.currentRowText(); }
    // The record id of the first selected item as text; empty for none.
    QString currentRowKey() const;
    // A change notice came: Refresh and Journal can be used.
    void enableRefresh();
    // Called by the host at each load: Journal then lists only the notices
    // received after it.
    void markJournalRead() { records.markJournalRead(); }

    int currentPage() const { return records.paging.page.currentPage; }

    int objId = -1;
    int curRecId = -1;

signals:
    void SelRecordChanged(int recId, bool requestData);
    void PageChanged();

public slots:
    void listSelectionChanged();
    void gotoNextPage();
    void gotoPreviousPage();
    void activateFirstTab();

private slots:
    void btnJournalClicked() { records.runJournal(); }

private:
    void setTabTitleAndIcon();
    void buildColumns();
    void wire();
    void fillRow(int row, int recId, const QStringList &cells);
    void updateRecCount();

    std::unique_ptr<Ui::avListBal> ui;
    MainHost *mainWindow = nullptr;
    omFormBal *form = nullptr;
    omObject *object = nullptr;

    recordTable records;
};
