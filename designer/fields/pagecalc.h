#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageCalc;
}
class omField;
class SmartPlainTextEdit;

// The page of a calculated field: decimals, suffix, the arithmetic formula
// with the calculation-function menu, and whether the calculation is shown.
class pageCalc : public pageField
{
    Q_OBJECT
public:
    explicit pageCalc(QWidget *parent);
    ~pageCalc() override;

    // The tab titles are not used here.
    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateGroupBoxes();

public slots:
    void prefixEdited(QString prefix);
    void textContextMenu(QPoint pos);
    void calcDecimalsChanged(int val);
    void calcSuffixEdited(QString suf);
    void calcFormulaChanged();
    void calcShowCalculationChanged();

private:
    void translateForm();

    Ui::pageCalc *ui;
    SmartPlainTextEdit *formulaEdit = nullptr;
};
