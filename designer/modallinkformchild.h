#pragma once

// Stands in for the child-object dialog of a link form until the real one
// replaces it: whoever runs it edits `child`; OK hands it back.
#include "model/forms/omformchild.h"
#include "widgets/sizesavingdialog.h"

#include <QList>
#include <QStringList>

class omFormLink;
class omObject;

class modalLinkFormChild : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalLinkFormChild(QWidget *pane, omFormLink *form, bool edit, const QStringList &names,
                       const QList<int> &usedIds)
        : sizeSavingDialog(pane), form(form), edit(edit), names(names), usedIds(usedIds)
    {
        setObjectName(QStringLiteral("modalLinkFormChild"));
    }

    void setChild(omFormChild *source, omObject *object)
    {
        child = *source;
        childObject = object;
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted)
            emit SaveFormChild(&child, edit);
        sizeSavingDialog::done(result);
    }

    omFormLink *form;
    bool edit;
    QStringList names;
    QList<int> usedIds;
    omFormChild child;
    omObject *childObject = nullptr;

signals:
    void SaveFormChild(omFormChild *child, bool edit);
};
