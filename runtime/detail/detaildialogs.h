#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <QStringList>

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

// Where the detail card gets its single-SMS dialog. An unset maker gives no
// dialog: the SMS button then does nothing.
struct detailDialogs
{
    std::function<detailSmsDialog *(MainHost *host, ExportHelper *columns, int objId, QWidget *parent)> makeSms;
    // The name dialog of a rename: shows `name` for the file at `path` and
    // gives true with the new name chosen; unset, nothing is renamed.
    std::function<bool(MainHost *host, const QString &name, const QString &path, QWidget *parent,
                       QString &newName)>
        askName;
    // The chooser of "Open with": the index of the program picked among
    // `names`, -1 when none; unset, a pop-up menu at the cursor asks.
    std::function<int(const QStringList &names, QWidget *parent)> chooseApplication;

    static detailDialogs &current();
};
