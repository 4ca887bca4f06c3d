#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageHint;
}
class SmartPlainTextEdit;
class omField;
class omHintField;

// The page of a hint field: name, prefix and the text template.
class pageHint : public pageField
{
    Q_OBJECT
public:
    explicit pageHint(QWidget *parent);
    ~pageHint() override;

    void setField(omField *field);

    SmartPlainTextEdit *formulaEdit = nullptr;

public slots:
    void prefixEdited(QString prefix);
    void textContextMenu(QPoint pos);
    void hintFormulaChanged();

private:
    void translateForm();
    omHintField *hint() const;

    Ui::pageHint *ui;
};
