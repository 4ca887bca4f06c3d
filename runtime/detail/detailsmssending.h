#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>

class ExportHelper;
class MainHost;
class QWidget;
class detailSmsDialog;
class omObject;

// A detail card's single-SMS sending: the dialog, made on first use and kept,
// and the result written back into the record. The card passes the requests
// on to its host and the host's answers back here.
class detailSmsSending : public QObject
{
    Q_OBJECT
public:
    // `columns`, `objId` and `recId` are the card's, read when needed.
    detailSmsSending(MainHost *host, omObject *object, ExportHelper *columns, QWidget *card, const int &recId);

    // Opens the dialog for the record's SMS field with the message text.
    void send(int fid, const QString &text);
    // The gateway's result for an SMS field: saved into the record's result
    // fields, or shown when the field keeps none.
    void setSendResult(int fid, const QString &comment);
    // An answer to the dialog's own requests.
    void setAnswer(const QString &answer);
    void closeDialog();

signals:
    void RequestData(Enums::RCode code, QByteArray data);

private:
    MainHost *host = nullptr;
    omObject *object = nullptr;
    ExportHelper *columns = nullptr;
    QWidget *card = nullptr;
    const int &recId;
    QPointer<detailSmsDialog> dialog;
};
