#pragma once

#include "core/enums.h"
#include "widgets/sizesavingdialog.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <memory>

class ExportHelper;
class MainHost;
class SmsSender;
class omField;
class panelProgress;
namespace Ui { class modalSMSOne; }

// Sends one SMS for one record: asks the request road for the record's phone
// and its gateway record's name, parameters and password, shows phone,
// gateway and text, and sends once per init. The record view keeps the
// dialog and reuses it.
class modalSMSOne : public sizeSavingDialog
{
    Q_OBJECT
public:
    // `columns` is the record view's column registry (not owned).
    modalSMSOne(MainHost *mainWindow, ExportHelper *columns, int objectId, QWidget *parent);
    ~modalSMSOne() override;

    // Prepares one send for the record and its SMS field with the message
    // text, and asks for the values.
    void init(int recordId, int fieldId, omField *field, const QString &text);
    // The answer to that request (request code 25).
    void handleFormulasResponse(const QString &answer);

    void showProgress(bool showCancel);
    void hideProgress();
    void setProgressText(const QString &text);

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    void SendResult(int ctrlNumber, QString result);

public slots:
    void sendClicked();
    void setSendResult(QString comment);

private:
    enum { sectionSkipped, sectionTaken, sectionStop };

    int columnIndex(const QString &name) const;
    // One answer section's data: its values kept when it answers this
    // field's request.
    int takeSection(const QString &data);
    void debugLine(const QString &text) const;

    std::unique_ptr<Ui::modalSMSOne> ui;
    MainHost *host = nullptr;
    panelProgress *progressPanel = nullptr;
    QPointer<SmsSender> smsHelper;
    ExportHelper *exportHelper = nullptr;
    int objectId = -1;
    int recordId = -1;
    int fieldId = -1;
    int phoneIndex = -1;
    int gatewayNameIndex = -1;
    int gatewayParamsIndex = -1;
    int gatewayPasswordIndex = -1;
    QString phone;
    QString gatewayName;
    QString gatewayParams;
    QString gatewayPassword;
    // Set by init once the request went out; an answer counts only then.
    bool waiting = false;
    // Between Send and the gateway's result.
    bool sending = false;
};
