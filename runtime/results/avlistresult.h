#pragma once

#include "core/enums.h"
#include "runtime/lists/listpaging.h"
#include "runtime/lists/recordtable.h"
#include "runtime/results/resultlistparts.h"

#include <QHash>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>

class MainHost;
class QTableWidgetItem;
class ContextMenu;
class ctrlTotal;
class FlowLayout;
class listDocumentsDialog;
class omField;
class omFormRes;
class omFormResField;
class omFormResResField;
class omObject;

namespace Ui {
class avListResult;
}

// The record list of a result form: one row per result row of the report,
// with the shown object fields, the shown result fields and every
// post-calculation as columns, and their totals as lines under the table or
// as an added bold last row. The host builds the request from the list's
// parts and members and hands the whole answer to fillList.
class avListResult : public QWidget, public listPaging::formPages
{
    Q_OBJECT
public:
    using Pair = QPair<int, int>;
    using RowTotal = QPair<int, int>; // (id, decimals)

    avListResult(MainHost *mainWindow, omFormRes *form, omObject *object);
    ~avListResult() override;

    void addFilterTab(QWidget *panel);
    void resetPaging() { records.paging.reset(); }
    QString pageLimit() { return records.paging.limit(mainWindow); }
    QString sortOrder() const;
    QString totalsRequest() const;
    // The request code: the post-calculation condition asks for all rows.
    Enums::RCode requestCode() const;

    void fillList(const QByteArray &answer, int rIdToSel, bool warn);
    void clearList();
    QHash<QString, QString> totalsSpec() const;
    // The dynamic columns of a form with a condition text: the names its
    // conditions compare with and their column references, one for one.
    // The rows request carries them as columns, and a document's rows
    // request (33) their keys once more.
    const QStringList &dynamicKeys() const { return condRefNames; }
    const QStringList &dynamicRefs() const { return condRefs; }
    void setRefreshEnabled(bool enabled);
    // Called by the host at each load: Journal then lists only the notices
    // received after it.
    void markJournalRead() { records.markJournalRead(); }
    void setDocumentsVisible(bool visible);
    void setDocuments(const QByteArray &answer);
    QString currentRowText() const { return records.currentRowText(); }
    bool isEmpty() const;

    int objId = -1;
    int curRecId = -1;
    QStringList requestNames;
    QList<int> shownFieldIds;
    QStringList shownFieldRefs;
    QList<omField *> shownFields;
    QList<Pair> paintRefPairs;
    QStringList paintRefs;
    QList<Pair> paintPairs;
    QList<int> gotoFieldIds;
    QStringList gotoRefs;
    QHash<int, int> gotoTargets;
    QHash<int, QHash<int, int>> gotoRecIds;
    QStringList calcRefNames;
    QStringList calcRefs;
    QStringList condRefNames;
    QStringList condRefs;
    QList<omFormResResField *> shownResFields;
    QList<QPair<int, ctrlTotal *>> bottomTotals;
    QList<ctrlTotal *> resBottomTotals;
    QList<ctrlTotal *> postBottomTotals;
    QMap<QString, RowTotal> rowTotals;
    QMap<QString, RowTotal> resRowTotals;
    QMap<QString, RowTotal> postRowTotals;
    QHash<QString, QString> rowTotalTexts;
    bool hasTotalsRow = false;
    QHash<int, QString> imageColumns;
    QHash<int, int> columnWidths;
    QList<paintRules::Rule> paintRules;
    QList<resultListParts::ResultRule> resPaintRules;

signals:
    void OpenModal(int recId, int activeTab);
    void DeleteRecord(int objId, int recId);
    void RequestData(Enums::RCode code, QByteArray data);
    void ExportToOffice(QString templateNameExt, bool printOrSend);
    void Goto(int objFormId, int recId);
    void PageChanged();
    void RefreshData(int rIdToSel);

public slots:
    void activateFirstTab();

private slots:
    void gotoActionTriggered();
    void btnDocumentsClicked();
    void listContextMenu(QPoint pos);
    void deleteOne();
    void btnJournalClicked() { records.runJournal(); }

private:
    void setTabTitleAndIcon();
    void styleButtons();
    QList<omField *> walkEntries();
    void addGotoLink(omField *field, int target);
    void addColumns(const QList<omField *> &candidates, QStringList *titles);
    void preparePaint();
    void addCalcRefs();
    void addResultColumns(QStringList *titles);
    void addConditionRefs();
    void noteColumnLooks();
    bool isEditable() const;
    void wireButtons();
    void makeMenu();
    QString linkedRef(const QString &name, const Pair &pair) const;
    int cellCount() const;
    bool readCounts(const QStringList &parts);
    void showEmptyPage(int rIdToSel, bool warn);
    void fillRow(int row, int recId, const QStringList &cells);
    void paintRows(const QList<int> &filledRows);
    void readTotals(const QStringList &parts);
    void fillTotalsRow();
    void updateRecCount();
    bool isTotalsRow(int row) const;

    std::unique_ptr<Ui::avListResult> ui;
    MainHost *mainWindow = nullptr;
    omFormRes *form = nullptr;
    omObject *object = nullptr;

    recordTable records;
    bool templatesAnswered = false;
    QPointer<listDocumentsDialog> docDialog;
    ContextMenu *menu = nullptr;
    FlowLayout *totalsLayout = nullptr;
    QHash<QString, Pair> paintColumnPairs; // condition column name -> pair
    QList<QString> resultColumnNames;      // full names of the result and post-calculation columns
    QList<int> resultColumnDecimals;
    QHash<QString, QStringList> resultValues;
};
