#pragma once

#include "core/enums.h"
#include "runtime/views/viewform.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ExportHelper;
class MainHost;
class SmsSender;
class areaDetail;
class areaList;
class avSublistEqual;
class ctrlFilter;
class omFormSMS;
class omObject;
class tabFilter;

namespace Ui {
class viewFormSMS;
}

// The run-time window of an SMS form: the messages as the object pane shows
// them (list, filters, card), the current message's recipients through the
// link object, and the send bar that sends the message to them one at a time
// and stores each gateway's result in the recipient's link record. Adding
// recipients composes each one's text from the message's template.
class viewFormSMS : public viewForm
{
    Q_OBJECT
public:
    viewFormSMS(MainHost *mainWindow, omFormSMS *form);
    ~viewFormSMS() override;

    // True when the form joins its three objects with every field set;
    // otherwise shows the first problem (nothing for a missing object).
    bool checkFormDefinition();
    // True while a run is sending.
    bool isSending() const;

    // The request texts.
    // Both panels' items, then the current message.
    QString listFilterPart() const;
    QString detailRequest(bool withRecord) const;
    QString gatewayRequest() const;
    // The current message's recipients, only `recIds` when given; empty when
    // the link object does not join two objects.
    QString recipientsRequest(const QStringList &recIds = QStringList()) const;

    std::unique_ptr<Ui::viewFormSMS> ui;
    omFormSMS *form = nullptr;
    int objId = -1;
    omObject *object = nullptr;
    areaList *list = nullptr;
    areaDetail *detail = nullptr;
    ctrlFilter *mainFilter = nullptr;
    ctrlFilter *listFilter = nullptr;
    avSublistEqual *recipients = nullptr;
    SmsSender *smsHelper = nullptr; // null when the host has no sender

    int curRecId = -1;
    bool keepSelOnFilter = true;
    bool fillingList = false;
    int recipientsRecToSel = -1;
    QList<int> cardTabs{1, 2, 3, 4, 5, 6, 7, 8};
    bool formValid = false;

    omObject *linkObj = nullptr;
    int linkObjId = -1;
    QString linkTable;
    int messageColumn = 1;
    int recipientColumn = 2;
    int linkTextFieldId = -1;
    QString gatewayNameColumn;
    QString gatewayParamsColumn;
    QString gatewayPasswordColumn;
    // Usable gateway records by record id: column name -> value.
    QHash<QString, QHash<QString, QString>> gateways;

    // Sending.
    QStringList sendQueue;
    QString currentRecipient;
    int sendTotal = 0;
    int sendDone = 0;
    bool stopRequested = false;
    bool refusalShown = false; // this run told the user of a deleted recipient
    QString gatewayName;

    // Composition.
    QHash<int, QString> pendingRecipients;
    QList<int> pendingOrder;
    QString templateText;
    QString composedText;
    QStringList templateMarkers;
    QList<int> markerColumns;
    bool composing = false;

    // The date and time stored with a result.
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };
    // Whether secure connections can be made (the gateways reached by https).
    std::function<bool()> secureTransport;

public slots:
    void LoadData(int rIdToSel = -1, bool warnOnNavFail = false) override;
    void LoadNext() override;
    void Clear() override;
    void HandleAnswer(int code, const QByteArray &data = QByteArray()) override;
    void requestFailed() override;

    void openModalEqual(int objId, int recId);
    void equalLinkSelectMulti(int sn, QHash<int, QString> recIdsNames);
    void deleteSublistRecord(int childObjId, int recId);
    void deleteSublistRecordReally(int childObjId, int recId);
    void sendClicked();
    void stopClicked();
    void sendOne(int recId);
    void writeSendResult(QString comment);

private slots:
    void openModal(int objId, int recId, int tabCode, bool copy);
    void listRecordDblClicked(int recId);
    void listRecordChanged(int recId, int prevRecId, bool requestData);
    void deleteRecord(int recId, bool confirmDel);
    void applyFilter(bool changed);
    void sublistRecordChanged(int recId);


private:
    // What a run or a composition waits for next; the two never overlap.
    enum Awaited { AwaitNone, AwaitGateway, AwaitSave, AwaitRow, AwaitValues, AwaitAdd, AwaitAddedRow };

    ctrlFilter *makePanel(int placement, bool scrollable);
    QString splitterKey(const QString &name) const;
    bool fail(const QString &text);
    bool checkLinkAndColumns();
    void formDataAnswer(const QByteArray &data) override;
    void changeNoticed() override;
    void gatewaysAnswer(const QByteArray &data);
    void deleteAnswer(const QByteArray &data);
    void endLoad();

    // Sending (viewformsmssend.cpp).
    void startRun(const QStringList &queue);
    void setSendingState(bool on, bool resetBar = true);
    void sendNext(bool first);
    void sendNextLater();
    void saveAnswer(const QByteArray &data);
    void rowAnswer(const QByteArray &data);
    void cardSaveAnswer(const QByteArray &data);
    void refreshRecipientRows(const QString &recId, Awaited next);

    // Composition (viewformsmscompose.cpp).
    void composeNextRecipient();
    void composeNextLater();
    void valuesAnswer(const QByteArray &data);
    void handleFormulasResponse(const QString &payload);
    void addRecipientLink();
    void addAnswer(const QByteArray &data);
    void subDeleteAnswer(const QByteArray &data);
    void stopComposing();

    Awaited awaited = AwaitNone;
};
