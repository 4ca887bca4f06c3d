#pragma once

// Stands in for the balance-object dialog of a balance form until the real
// one replaces it: whoever runs it edits `balObj`; OK hands it back with the
// position it was opened for (-1 for a new one).
#include "model/balanceentries/omformbalobj.h"
#include "widgets/sizesavingdialog.h"

class omFormBal;

class modalBalanceFormObj : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalBalanceFormObj(QWidget *pane, omFormBal *form, int position)
        : sizeSavingDialog(pane), form(form), position(position)
    {
        setObjectName(QStringLiteral("modalBalanceFormObj"));
    }

    void setBalObj(omFormBalObj *source)
    {
        if (source)
            balObj = *source;
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted)
            emit SaveBalObj(&balObj, position);
        sizeSavingDialog::done(result);
    }

    omFormBal *form;
    int position;
    omFormBalObj balObj;

signals:
    void SaveBalObj(omFormBalObj *bobj, int editIdx);
};
