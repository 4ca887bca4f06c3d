// Editor signals of the card. The change propagation they start (dependent
// fields, linked records, operations) is not built yet: the slots exist so
// that every editor is wired as it will stay.
#include "runtime/card/formmodal.h"

void formModal::stringDirFileEdited(int sn)
{
    Q_UNUSED(sn)
}

void formModal::combiChanged(QString value)
{
    Q_UNUSED(value)
}

void formModal::dateCalendarChanged(int sn, QDate date)
{
    Q_UNUSED(sn)
    Q_UNUSED(date)
}

void formModal::dateChanged(int sn, QString hint)
{
    Q_UNUSED(sn)
    Q_UNUSED(hint)
}

void formModal::timeChanged(int sn)
{
    Q_UNUSED(sn)
}

void formModal::switchValueChanged() {}

void formModal::ctrlValueChangedAuto() {}

void formModal::ctrlValueEditedAuto() {}

void formModal::linkObjClicked() {}

void formModal::linkObjCleared(int sn)
{
    Q_UNUSED(sn)
}

void formModal::addFileClicked() {}

void formModal::fileNameEdited() {}

bool formModal::handleFieldChanging(int fid, int fType, QList<int> processedFields)
{
    Q_UNUSED(fid)
    Q_UNUSED(fType)
    Q_UNUSED(processedFields)
    return false;
}

// Running an operation from its button belongs to operation execution.
void formModal::macroClicked(int id)
{
    Q_UNUSED(id)
}
