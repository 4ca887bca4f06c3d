#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class MainHost;
class omObject;
class QDialog;
class QWidget;

// A value a record card hands to the record picker: the field's pass
// settings (what it hands on, what it takes in), its type and its text.
struct cardPassValue
{
    QString out;
    QString in;
    int type = -1;
    QString value;
};

// The record picker as the record card uses it: one record of an object,
// reported through SelectOne. The real picker and test stubs implement it.
class cardRecordPicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~cardRecordPicker() override = default;

    // Asks for the page that holds the record.
    virtual void loadData() = 0;
    // Runs the picker modally through the interaction seam.
    virtual int run() = 0;
    // The picker's dialog, registered with the host; null when it has none.
    virtual QDialog *dialog() = 0;

signals:
    void SelectOne(int sn, int recId, QString displayName);
    void RequestData(Enums::RCode code, QByteArray data);
    void OpenModal(int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId);
};

// Where the record card gets its record picker and its file chooser. The
// maker of the main window connects the picker's requests and its cards to
// the main window. An unset maker opens nothing; an unset chooser chooses
// nothing.
struct cardDialogs
{
    // Single selection over `target` for the link field `fieldId`, at `recId`;
    // the card deletes the picker after its run.
    std::function<cardRecordPicker *(MainHost *host, omObject *target, int fieldId, int recId,
                                     const QList<cardPassValue> &values, QWidget *parent)>
        makePicker;
    // One existing file; an empty text when the user chose none.
    std::function<QString(QWidget *parent, const QString &title, const QString &folder, const QString &filter)>
        chooseFile;

    static cardDialogs &current();
};
