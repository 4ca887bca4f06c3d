#pragma once

#include "core/enums.h"
#include "runtime/documenthost.h"
#include "runtime/views/viewform.h"

#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class ExportHelper;
class MainHost;
class avCardBal;
class avListBal;
class ctrlFilterBal;
class omFormBal;
class omObject;
class tabFilter;

namespace Ui {
class viewFormBal;
}

// The run-time window of a balance form: the list of the form's object
// beside the balance card of its selected row, with two filter panels. A
// load asks for the list, then for the card of the row it settled on.
class viewFormBal : public viewForm, public documentHost
{
    Q_OBJECT
public:
    // `iconPath` is the open request's menu icon, which the card shows.
    viewFormBal(MainHost *mainWindow, omFormBal *form, const QString &iconPath = QString());
    ~viewFormBal() override;

    // The list section of the load request.
    QString listRequest() const;

    // The view as a document host (viewformbaldocs.cpp).
    int documentHostKind() const override { return balanceHost; }
    omForm *documentForm() const override;
    omObject *documentObject() const override { return mainObj; }
    QWidget *documentWidget() override { return this; }
    QString currentRowText() const override;
    QList<QStringList> cardTableTexts() const override;
    bool filtersEmpty() const override;
    bool applyFiltersChanged() override;
    void reloadList() override { applyFilter(); }
    QMap<int, QString> filterValues(int panel) const override;
    void sendDocumentRequest(int code, const QByteArray &data) override;

    std::unique_ptr<Ui::viewFormBal> ui;
    omFormBal *form = nullptr;
    avListBal *list = nullptr;
    ctrlFilterBal *filterPanel = nullptr;
    ctrlFilterBal *listFilterPanel = nullptr;
    avCardBal *card = nullptr;
    QStringList cardItems; // one block per balance object

public slots:
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext() override;
    void Clear() override;
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;

private slots:
    void listRecordChanged(int recId, bool requestData);
    void applyFilter();
    void exportToOfficeClicked(QString templateNameExt, bool printOrSend);

private:
    void formDataAnswer(const QByteArray &data) override;
    void changeNoticed() override;
    void documentsListed(const QByteArray &data) override;
    void requestCard();
    QString splitterKey() const;
};
