#pragma once

// Stands in for the designer of this form kind until the real dialog
// replaces it: no form; whoever runs it edits `form`, and OK hands it back
// (a new or copied form takes the pane's next id).
#include "designer/sdiobjects.h"
#include "model/forms/omformhtml.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class modalHtmlForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalHtmlForm(sdiObjects *pane, const QStringList &names, bool edit)
        : sizeSavingDialog(pane), pane(pane), names(names), edit(edit)
    {
        setObjectName(QStringLiteral("modalHtmlForm"));
    }

    void setForm(omForm *source)
    {
        form = *static_cast<omFormHtml *>(source);
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted) {
            if (!edit)
                form.id = pane->nextObjId++;
            emit SaveForm(&form);
        }
        sizeSavingDialog::done(result);
    }

    sdiObjects *pane;
    QStringList names;
    omFormHtml form;
    bool edit;
signals:
    void SaveForm(omForm *form);
};
