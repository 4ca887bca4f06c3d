#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageComposite;
}
class omField;
class SmartPlainTextEdit;

// The page of a composite field: its text formula, with the text-function
// menu, and the request to apply the formula to every record.
class pageComposite : public pageField
{
    Q_OBJECT
public:
    explicit pageComposite(QWidget *parent);
    ~pageComposite() override;

    // The tab titles are not used here.
    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateGroupBoxes();

signals:
    void ApplyCompositeFormula(int fieldId);

public slots:
    void prefixEdited(QString prefix);
    void textContextMenu(QPoint pos);
    void compositeFormulaChanged();
    void compositeApplyFormula();

private:
    void translateForm();

    Ui::pageComposite *ui;
    SmartPlainTextEdit *formulaEdit = nullptr;
};
