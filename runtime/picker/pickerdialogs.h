#pragma once

#include "runtime/filters/ctrlfilter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class MainHost;
class omObject;
class QDialog;
class QWidget;

// The record picker as the form views use it: one record (SelectOne) or
// several (SelectMulti) of an object. Its requests go straight to the main
// window, so its answers come back to it by its name. The real picker and
// test stubs implement it.
class viewRecordPicker : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;
    ~viewRecordPicker() override = default;

    // Asks for the first page.
    virtual void loadData() = 0;
    // Runs the picker modally through the interaction seam.
    virtual int run() = 0;
    // The picker's dialog, for the host to track; null when it has none.
    virtual QDialog *dialog() = 0;

signals:
    void SelectOne(int sn, int recId, QString displayName);
    void SelectMulti(int sn, QHash<int, QString> recIdsNames);
};

// Where the form views get their record picker. An unset maker gives none:
// the view then picks nothing.
struct pickerDialogs
{
    // Over `object`, reported under `sn`; `multi` picks several records. The
    // view deletes the picker after its run.
    std::function<viewRecordPicker *(MainHost *host, int sn, omObject *object, bool multi,
                                     const QList<filterParameter> &presets, QWidget *parent)>
        makePicker;

    static pickerDialogs &current();

    // Makes the picker, hands it to `connectTo` for its signals, tracks its
    // dialog, runs it and deletes it later; false when none could be made.
    static bool run(MainHost *host, int sn, omObject *object, bool multi, QWidget *parent,
                    const std::function<void(viewRecordPicker *)> &connectTo);
};
