#pragma once

// Stands in for the designer of this form kind until the real dialog
// replaces it: no form; whoever runs it edits `form`, and OK hands it back
// (a new or copied form takes the pane's next id).
#include "designer/sdiobjects.h"
#include "model/forms/omformlink.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class modalLinkForm : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalLinkForm(sdiObjects *pane, const QStringList &names, bool edit, bool copy, bool linkTable)
        : sizeSavingDialog(pane), pane(pane), names(names), edit(edit), copy(copy), linkTable(linkTable)
    {
        setObjectName(QStringLiteral("modalLinkForm"));
        if (linkTable)
            form.view = 2;
    }

    void setForm(omForm *source, const QString &fieldName)
    {
        form = copy ? omFormLink::copy(*static_cast<omFormLink *>(source)) : *static_cast<omFormLink *>(source);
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
    omFormLink form;
    bool edit;
    bool copy;
    bool linkTable;
    QString lastFieldName;
signals:
    void SaveForm(omForm *form, QString lastFieldName);
};
