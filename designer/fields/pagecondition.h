#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageCondition;
}
class SmartPlainTextEdit;
class omConditionField;
class omField;

// The page of a condition field: name, active state, the condition and the
// action (assign a value to a field, or block saving with a message).
class pageCondition : public pageField
{
    Q_OBJECT
public:
    explicit pageCondition(QWidget *parent);
    ~pageCondition() override;

    void setField(omField *field);
    // The labels of the action pages take the width of the labels above.
    void alignActionLabels();

    SmartPlainTextEdit *conditionEdit = nullptr;
    SmartPlainTextEdit *messageEdit = nullptr;

public slots:
    void conditionSetInactive();
    void conditionSetActive();
    void conditionConditionChanged();
    void conditionExecuteChanged(int index);
    void conditionAssignToEdited();
    void conditionAssignValueEdited();
    void conditionBlockingMessageChanged();

private:
    void translateForm();
    omConditionField *rule() const;

    Ui::pageCondition *ui;
};
