#pragma once

#include "runtime/documenthost.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

class TestFormHost;
class documentDriver;
class omForm;
class omObject;

// A document host of one kind (documentHost::hostKind) over a TestFormHost:
// the program's engine made as the program makes it, its requests down the
// host's road (local, or remote through a RemoteSimRoad), the document
// answers and the list loads' ends handed back as the views hand them. The
// list and filter facts are the test's.
class DocumentTestHost : public documentHost
{
public:
    DocumentTestHost(TestFormHost &road, int kind, omForm *form, omObject *object);
    ~DocumentTestHost() override;

    documentDriver *engine() const;
    // The user's choice of a template, as the views' slot hands it on.
    void exportToOfficeClicked(const QString &templateNameExt, bool printOrSend, const QString &subDir);
    // The end of a list load, as the views' LoadNext does it.
    void loadNext();

    int documentHostKind() const override { return kind; }
    omForm *documentForm() const override { return form; }
    omObject *documentObject() const override { return object; }
    int documentRecordId() const override { return recId; }
    QString currentRowText() const override { return rowText; }
    int listTotalRecords() const override { return totalRecords; }
    int listRowTotal() const override { return rowTotal < 0 ? totalRecords : rowTotal; }
    QList<QStringList> cardTableTexts() const override { return cardTexts; }
    QHash<QString, QString> listTotals() const override { return totals; }
    QStringList listDynamicKeys() const override { return dynamicKeys; }
    QStringList listDynamicRefs() const override { return dynamicRefs; }
    bool filtersEmpty() const override { return panelsEmpty; }
    bool applyFiltersChanged() override;
    void reloadList() override;
    void sendDocumentRequest(int code, const QByteArray &data) override;
    bool hasSublist(int objId) const override { return sublists.contains(objId); }
    QMap<int, QString> filterValues(int panel) const override { return panel == 0 ? mainFilter : listFilter; }
    QString sublistSortOrder(int objId) const override { return QStringLiteral("S%1").arg(objId); }
    QString documentDate() const override { return reportDate; }
    QStringList documentPeriod() const override { return reportPeriod; }

    // What the test sets.
    QString rowText;
    int recId = -1;
    int totalRecords = 0; // the entries of the list over all its pages
    int rowTotal = -1;    // the result list's counter; below 0 as totalRecords
    QList<QStringList> cardTexts; // the balance card's header, then its rows
    QHash<QString, QString> totals; // "[total.%1]" -> the total as the list shows it
    QStringList dynamicKeys, dynamicRefs; // the result list's dynamic columns
    bool panelsEmpty = true; // neither panel has a field
    bool filterEdited = false; // an edit not yet applied; applying takes it
    QList<int> sublists;       // the child objects the view shows a sub-list of
    QMap<int, QString> mainFilter, listFilter; // the panels' values set (field id -> text)
    QString reportDate;                        // the result view's date, and its period's start and end
    QStringList reportPeriod;

    // What happened.
    int filterApplies = 0;
    int reloads = 0;
    int loadNexts = 0;
    QStringList pendingAfterLoadNext; // pendingTemplate after each loadNext

private:
    TestFormHost &road;
    int kind;
    omForm *form;
    omObject *object;
};
