#pragma once

#include "core/enums.h"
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
class QTableWidgetItem;
class QToolButton;
class FlowLayout;
class omField;
class omFormEmailNotify;
class omObject;
class smartContextMenu;

namespace Ui {
class avListEmail;
}

// The record list of an e-mail notification form: one page of the form's
// object with the form's list columns, and the record actions the form
// allows. The host builds the request from the list's parts and members and
// hands the answer's "L" section to fillList.
class avListEmail : public QWidget, public formListParts::Shown
{
    Q_OBJECT
public:
    using Pair = QPair<int, int>;

    avListEmail(MainHost *mainWindow, omFormEmailNotify *form, omObject *object, const QString &iconPath);
    ~avListEmail() override;

    QString pageLimit() { return records.paging.limit(mainWindow); }
    QString sortOrder() const;
    // This list has no totals: always empty.
    QString totalsRequest() const;
    void resetPaging() { records.paging.reset(); }

    void fillList(const QByteArray &section, int rIdToSel, int fallbackRecId, bool warnOnNavFail);
    void showHint(int code, const QString &text) { records.showHint(code, text); }
    void addFilterTab(QWidget *panel);
    void clearList();
    bool isEmpty() const { return records.isEmpty(); }
    QString currentRowText() const { return records.currentRowText(); }
    void setRefreshEnabled(bool enabled);
    // Called by the host at each load: Journal then lists only the notices
    // received after it.
    void markJournalRead() { records.markJournalRead(); }
    void selectFirstRow() { records.selectFirstRow(); }

    int currentPage() const { return records.paging.page.currentPage; }
    int currentRecordId() const { return curRecId; }
    int previousRecordId() const { return prevRecId; }

    int objId = -1;
    bool notifyAfterFill = true;
    bool fillCompleted = false;

signals:
    void OpenModal(int formId, int objId, int recId, int activeTab, bool copy, int mainObjId);
    void Edit(int recId);
    void Click(int recId);
    void DoubleClick(int recId);
    void DeleteRecord(int objId, int recId, bool confirmDel);
    void SelRecordChanged(int recId, int prevRecId, bool requestData);
    void RequestData(Enums::RCode code, QByteArray data);
    void PageChanged();
    void RefreshData(int rIdToSel);
    // The view connects it as for its other lists; this list has no goto
    // entries, so it is never emitted.
    void Goto(int objFormId, int recId);

public slots:
    void activateFirstTab();

private slots:
    void deleteOne();
    void btnJournalClicked() { records.runJournal(); }

private:
    void setTabTitleAndIcon(const QString &iconPath);
    void makeRecordButtons();
    void styleButtons();
    void buildColumns();
    bool isEditable() const;
    void wireRecordButtons();
    void makeMenu();
    void wire();
    void setEditEnabled(bool enabled);
    QTableWidgetItem *cellItem(int column, omField *field, const QString &text, int recId);
    void endFill();
    void updateRecCount();

    std::unique_ptr<Ui::avListEmail> ui;
    MainHost *mainWindow = nullptr;
    omFormEmailNotify *form = nullptr;
    omObject *object = nullptr;

    recordTable records;
    int curRecId = -1;
    int prevRecId = -1;
    QToolButton *btnCreate = nullptr;
    QToolButton *btnEdit = nullptr;
    QToolButton *btnCopy = nullptr;
    smartContextMenu *menu = nullptr;
    QAction *deleteAction = nullptr;
    FlowLayout *totalsLayout = nullptr;
};
