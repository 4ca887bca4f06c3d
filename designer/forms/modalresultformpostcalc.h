#pragma once

// Stands in for the final-calculation dialog of a result form until the real
// one replaces it: whoever runs it edits `calc`; OK hands it back with the
// row it was loaded from (-1 for a new one).
#include "model/resultentries/omformrespostcalc.h"
#include "widgets/sizesavingdialog.h"

#include <QStringList>

class modalResultFormPostCalc : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalResultFormPostCalc(QWidget *mainWindow, const QStringList &usedNames)
        : sizeSavingDialog(mainWindow), usedNames(usedNames)
    {
        setObjectName(QStringLiteral("modalResultFormPostCalc"));
    }

    void setPostCalc(omFormResPostCalc *source, int at)
    {
        if (source)
            calc = *source;
        row = at;
    }

    void done(int result) override
    {
        if (result == QDialog::Accepted)
            emit SaveResultPostCalc(&calc, row);
        sizeSavingDialog::done(result);
    }

    QStringList usedNames;
    omFormResPostCalc calc;
    int row = -1;

signals:
    void SaveResultPostCalc(omFormResPostCalc *calc, int editIdx);
};
