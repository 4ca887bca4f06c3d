/*
 * Builds a record picker for each open() call, connects its three signals to plain lists, and
 * leaves showing it to run(). The lists are not cleared, so results of successive openings add up.
 */
#include "tests/support/runtime/pickeropener.h"

#include "runtime/picker/formselect.h"
#include "tests/support/runtime/testformhost.h"

PickerOpener::PickerOpener(TestFormHost &h) : host(h) {}

formSelect *PickerOpener::open(omObject *object, int fid, bool multi, int rIdToSel, bool allowEdit,
                               const QList<filterParameter> &presets)
{
    picker = new formSelect(&host, fid, object, multi, rIdToSel, allowEdit, presets);
    host.host(*picker);
    connect(picker, &formSelect::SelectOne, this, [this](int field, int recId, const QString &text) {
        chosenOne << QList<QVariant>{field, recId, text};
    });
    connect(picker, &formSelect::SelectMulti, this, [this](int field, const QHash<int, QString> &records) {
        chosenManyFids << field;
        chosenMany << records;
    });
    connect(picker, &formSelect::OpenModal, this,
            [this](int formId, int objId, int recId, QList<int> tabs, int activeTab, bool copy, int mainObjId) {
                cards << Card{formId, objId, recId, tabs, activeTab, copy, mainObjId};
            });
    // The load comes after the connections, so whatever the picker emits while loading is recorded
    // too.
    picker->LoadData(rIdToSel);
    return picker;
}

int PickerOpener::run()
{
    // Before open(), or once the dialog is destroyed, the QPointer is null and the result is -1.
    return picker ? picker->styledExec() : -1;
}
