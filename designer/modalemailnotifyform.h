#pragma once

// Stands in for the designer of this form kind until the real dialog
// replaces it: no form; whoever runs it edits `form`, and OK hands it back
// (a new or copied form takes the pane's next id).
#include "designer/sdiobjects.h"
#include "model/forms/omformemailnotify.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class modalEmailNotifyForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalEmailNotifyForm(sdiObjects *pane, const QStringList &names, bool edit, bool copy)
        : sizeSavingDialog(pane), pane(pane), names(names), edit(edit), copy(copy)
    {
        setObjectName(QStringLiteral("modalEmailNotifyForm"));
    }

    void setForm(omForm *source, const QString &fieldName)
    {
        form = copy ? omFormEmailNotify::copy(*static_cast<omFormEmailNotify *>(source)) : *static_cast<omFormEmailNotify *>(source);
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
    omFormEmailNotify form;
    bool edit;
    bool copy;
    QString lastFieldName;
signals:
    void SaveForm(omForm *form, QString lastFieldName);
};
