#pragma once

// Stands in for the object designer until the real dialog replaces it: no
// form; whoever runs it edits `object` and finishes it, and OK hands the
// object back.
#include "designer/sdiobjects.h"
#include "model/omobject.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class modalObjList : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalObjList(sdiObjects *pane, const QStringList &names, bool isNew, bool flag)
        : sizeSavingDialog(pane), pane(pane), names(names), isNew(isNew), flag(flag)
    {
        setObjectName(QStringLiteral("modalObjList"));
    }

    // Edits a copy of the object: the field list is the dialog's own, the
    // fields themselves are shared.
    void setObject(omObject *source, const QString &fieldName)
    {
        object = *source;
        lastFieldName = fieldName;
        edit = true;
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted) {
            if (!edit)
                object.id = pane->nextObjId++;
            emit SaveObject(object, lastFieldName);
        }
        sizeSavingDialog::done(result);
    }

    sdiObjects *pane;
    QStringList names;
    bool isNew;
    bool flag;
    bool edit = false;
    omObject object;
    QString lastFieldName;

signals:
    void SaveObject(omObject obj, QString lastFieldName);
};
