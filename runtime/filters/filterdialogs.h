#pragma once

#include "core/enums.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>

class MainHost;
class omObject;
class QDialog;
class QWidget;

// The record picker as the filter panels use it: one record of an object,
// reported through SelectOne. The real picker and test stubs implement it.
class filterRecordPicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~filterRecordPicker() override = default;

    // Asks for the page that holds the record.
    virtual void loadData(int recIdToSelect) = 0;
    // Runs the picker modally through the interaction seam.
    virtual int run() = 0;
    // The picker's dialog, registered with the host; null when it has none.
    virtual QDialog *dialog() = 0;

signals:
    void SelectOne(int sn, int recId, QString displayName);
    void RequestData(Enums::RCode code, QByteArray data);
};

// Where the filter panels get their record picker. An unset maker gives no
// picker: the chooser's button then does nothing.
struct filterDialogs
{
    // Single selection for the field `fieldId` over `object`, at `recIdToSelect`;
    // the panel deletes the picker after its run.
    std::function<filterRecordPicker *(MainHost *host, int fieldId, omObject *object, int recIdToSelect,
                                       QWidget *parent)>
        makePicker;

    static filterDialogs &current();
};
