#pragma once

#include "model/balanceentries/omformbalobj.h"
#include "widgets/sizesavingdialog.h"

#include <QMap>
#include <QPointer>
#include <QString>

class QComboBox;
class QLabel;
class ctrlColor;
class omFormBal;
class omObject;
class sdiObjects;
namespace Ui {
class modalBalanceFormObj;
}

// One balance object of a balance form: the object (one that links to the
// form's object), its link field, colour, date, income or expense field and
// one field per extra column; the rows are built for the chosen object. It
// works on its own copy and hands it out with SaveBalObj with the position
// it was opened for (-1 for a new entry); the receiver copies it.
class modalBalanceFormObj : public sizeSavingDialog
{
    Q_OBJECT
public:
    modalBalanceFormObj(sdiObjects *pane, omFormBal *form, int editIdx);
    ~modalBalanceFormObj() override;

    void setBalObj(omFormBalObj *balObj);

    sdiObjects *sdi;
    omFormBal *form;
    omFormBalObj balObj; // the working copy
    int editIdx;
    QString colorText;
    QPointer<QComboBox> boxDate;
    QPointer<QComboBox> boxIncome;
    QPointer<QComboBox> boxExpense;
    QMap<int, QComboBox *> extraBoxes; // extra-field id -> its box
    ctrlColor *color = nullptr;

signals:
    void SaveBalObj(omFormBalObj *balObj, int editIdx);

private slots:
    void dateIndexChanged(int idx);
    void incomeIndexChanged(int idx);
    void expenseIndexChanged(int idx);
    void objChanged(int idx);
    void objColorChanged(QString color);
    void save();

private:
    void clearRows();
    QLabel *newRowLabel(const QString &text);
    QComboBox *newFieldBox(const QString &name, int type);
    void addRow(int row, const QString &caption, QComboBox *box);
    void alignCaptionColumns();

    Ui::modalBalanceFormObj *ui;
    omObject *current = nullptr;
};
