#pragma once

#include "runtime/filters/ctrlfilter.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariant>

class TestFormHost;
class formSelect;
class omObject;

// Opens the record picker as the record card and the filter panels do: it
// makes the dialog, hosts its requests on the test host, records what the
// picker reports and loads the page of the record to select. run() shows it
// through the interaction seam, which the test scripts.
class PickerOpener : public QObject
{
    Q_OBJECT
public:
    explicit PickerOpener(TestFormHost &host);

    struct Card
    {
        int formId = 0;
        int objId = 0;
        int recId = 0;
        QList<int> tabs;
        int activeTab = 0;
        bool copy = false;
        int mainObjId = 0;
    };

    // Made, wired and loaded; null once the dialog has deleted itself.
    formSelect *open(omObject *object, int fid, bool multi, int rIdToSel, bool allowEdit,
                     const QList<filterParameter> &presets = QList<filterParameter>());
    // styledExec, as the openers run it.
    int run();

    QPointer<formSelect> picker;
    QList<QList<QVariant>> chosenOne;       // each SelectOne: fid, record id, text
    QList<QHash<int, QString>> chosenMany;  // each SelectMulti's records
    QList<int> chosenManyFids;
    QList<Card> cards;                      // each OpenModal

private:
    TestFormHost &host;
};
