#pragma once

// Stands in for the result-field dialog of a result form until the real one
// replaces it: whoever runs it edits `field`; OK hands it back.
#include "model/resultentries/omformresresfield.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class modalResultFormField : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalResultFormField(QWidget *mainWindow, const QStringList &usedNames, int resultType, bool edit)
        : sizeSavingDialog(mainWindow), usedNames(usedNames), resultType(resultType), edit(edit)
    {
        setObjectName(QStringLiteral("modalResultFormField"));
    }

    // Works on a copy with calculations of its own: a cancelled dialog
    // leaves the stored field as it was.
    void setField(omFormResResField *source)
    {
        if (source)
            field = *omFormResResField::clone(*source);
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted)
            emit SaveResultField(&field, edit);
        sizeSavingDialog::done(result);
    }

    QStringList usedNames;
    int resultType;
    bool edit;
    omFormResResField field;

signals:
    void SaveResultField(omFormResResField *field, bool edit);
};
