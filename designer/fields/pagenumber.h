#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageNumber;
}
class omField;
class omNumberField;

// The page of a number field: decimals, suffix, the initial value of a new
// record (a value, the largest plus one, optionally per linked record, or the
// last one) and the copy source.
class pageNumber : public pageField
{
    Q_OBJECT
public:
    explicit pageNumber(QWidget *parent);
    ~pageNumber() override;

    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateGroupBoxes();
    Q_INVOKABLE void updateNumberBox();

public slots:
    void prefixEdited(QString prefix);
    void numberSetInitialValue();
    void numberSetInitialMaxPlusOne();
    void numberSetInitialLast();
    void numInitialValueChanged(double val);
    void numDecimalsChanged(int prec);
    void numSuffixEdited(QString suf);
    void numCopyEdited(QString value);
    void numDependsChanged();

private:
    void translateForm();
    void connectForm();
    void enableInitialRows(int mode);
    omNumberField *numberField() const;

    Ui::pageNumber *ui;
};
