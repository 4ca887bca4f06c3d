#pragma once

// Stands in for the calculation dialog of a result field until the real one
// replaces it: whoever runs it edits `calc`; OK hands it back with the row it
// was loaded from (-1 for a new one).
#include "model/resultentries/omformresresfieldcalc.h"
#include "widgets/sizesavingdialog.h"

class modalResultFormCalc : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalResultFormCalc(QWidget *pane, int objId, int resFieldId, bool dateConditionEnabled)
        : sizeSavingDialog(pane), objId(objId), resFieldId(resFieldId), dateConditionEnabled(dateConditionEnabled)
    {
        setObjectName(QStringLiteral("modalResultFormCalc"));
    }

    void setCalc(omFormResResFieldCalc *source, int at)
    {
        if (source)
            calc = *source;
        row = at;
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted)
            emit SaveResultCalc(resFieldId, &calc, row);
        sizeSavingDialog::done(result);
    }

    int objId;
    int resFieldId;
    bool dateConditionEnabled;
    omFormResResFieldCalc calc;
    int row = -1;

signals:
    void SaveResultCalc(int resFieldId, omFormResResFieldCalc *calc, int editIdx);
};
