#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class ExportHelper;
class MainHost;
class QWidget;
class omField;

// The single-SMS dialog as the detail card uses it; the real dialog and test
// fakes implement it.
class detailSmsDialog : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~detailSmsDialog() override = default;

    // Prepares the dialog for one record and one SMS field with its text.
    virtual void init(int recId, int fieldId, omField *field, const QString &text) = 0;
    // An RC_ReadValues answer for the dialog.
    virtual void handleFormulasResponse(const QString &text) = 0;
    // Runs the dialog modally through the interaction seam.
    virtual int run() = 0;
    virtual void close() = 0;
    // The dialog widget, registered with the host; null when there is none.
    virtual QWidget *widget() = 0;

signals:
    void RequestData(Enums::RCode code, QByteArray data);
    void SendResult(int ctrlNumber, QString result);
};

// Where the detail cards get their single-SMS dialog. An unset maker gives
// no dialog: the SMS button then does nothing.
struct detailDialogs
{
    std::function<detailSmsDialog *(MainHost *host, ExportHelper *columns, int objId, QWidget *parent)> makeSms;

    static detailDialogs &current();
};
