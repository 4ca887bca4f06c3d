#pragma once

// Stands in for the designer of this form kind until the real dialog
// replaces it: no form; whoever runs it edits `form`, and OK hands it back
// (a new or copied form takes the pane's next id).
#include "designer/sdiobjects.h"
#include "model/forms/omformbal.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class modalBalanceForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalBalanceForm(sdiObjects *pane, const QStringList &names, bool edit)
        : sizeSavingDialog(pane), pane(pane), names(names), edit(edit)
    {
        setObjectName(QStringLiteral("modalBalanceForm"));
    }

    void setForm(omForm *source, const QString &fieldName)
    {
        form = *static_cast<omFormBal *>(source);
        lastFieldName = fieldName;
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted) {
            if (!edit)
                form.id = pane->nextObjId++;
            emit SaveForm(&form, lastFieldName);
        }
        sizeSavingDialog::done(result);
    }

    sdiObjects *pane;
    QStringList names;
    omFormBal form;
    bool edit;
    QString lastFieldName;
signals:
    void SaveForm(omForm *form, QString lastFieldName);
};
