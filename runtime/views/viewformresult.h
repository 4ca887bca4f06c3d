#pragma once

#include "core/enums.h"
#include "runtime/documenthost.h"
#include "runtime/views/viewform.h"

#include <QList>
#include <QString>
#include <QTimer>

#include <memory>

class ExportHelper;
class MainHost;
class avListResult;
class ctrlFilterResult;
class omFormRes;
class omObject;
class tabFilter;

namespace Ui {
class viewFormResult;
}

// The run-time window of a result form: the report's computed rows in a
// result list, two filter panels with the date or period of the report, and
// the source records opened on the card or deleted. The form is checked once
// when the view is built; a form that fails never asks for data.
class viewFormResult : public viewForm, public documentHost
{
    Q_OBJECT
public:
    viewFormResult(MainHost *mainWindow, omFormRes *form);
    ~viewFormResult() override;

    // True when the form can be computed; otherwise shows the first problem.
    bool checkFormDefinition();
    // The filter part of the rows request: both panels' items, then the
    // record to select.
    QString buildListRequest(int rIdToSel) const;

    // What its documents are made of.
    int documentHostKind() const override { return resultHost; }
    omForm *documentForm() const override;
    omObject *documentObject() const override { return mainObj; }
    int documentRecordId() const override;
    QWidget *documentWidget() override { return this; }
    QString currentRowText() const override;
    QString listSortOrder() const override;
    QString listRequestPart() const override { return buildListRequest(-1); }
    QHash<QString, QString> listTotals() const override;
    QStringList listDynamicKeys() const override;
    QStringList listDynamicRefs() const override;
    int listTotalRecords() const override;
    int listRowTotal() const override;
    bool filtersEmpty() const override;
    bool applyFiltersChanged() override;
    void reloadList() override { applyFilter(); }
    QMap<int, QString> filterValues(int panel) const override;
    QString documentDate() const override;
    QStringList documentPeriod() const override;
    QString documentDateRequest() const override;
    QString documentPeriodRequest() const override;
    void sendDocumentRequest(int code, const QByteArray &data) override;

    std::unique_ptr<Ui::viewFormResult> ui;
    omFormRes *form = nullptr;
    avListResult *list = nullptr;
    ctrlFilterResult *filterMain = nullptr;
    ctrlFilterResult *filterList = nullptr;
    bool formValid = false;

public slots:
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext() override;
    void Clear() override;
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;

private slots:
    void openModal(int recId, int tabCode);
    void deleteRecord(int objId, int recId);
    void applyFilter();
    void exportToOfficeClicked(QString templateNameExt, bool printOrSend);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool hasFilterControls() const;
    void buildFilters();
    void changeNoticed() override;
    void documentsListed(const QByteArray &data) override;
    void fillRows(const QByteArray &data);
    // The stages of the form check, in their order; each shows its problem.
    bool checkResultFields();
    bool checkPostCalcs();
    bool checkCondition();
    // The column names of `object`'s fields (with `numbersOnly`, of its number
    // and calculated fields alone), links followed.
    QStringList objectColumnNames(omObject *object, bool numbersOnly);
    bool fail(const QString &text);
};
