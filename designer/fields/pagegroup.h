#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageGroup;
}
class SmartPlainTextEdit;
class ctrlColor;
class omField;
class omGroupField;

// The page of a group field: name, colour and the conditions for the
// background, for blocking and for hiding.
class pageGroup : public pageField
{
    Q_OBJECT
public:
    explicit pageGroup(QWidget *parent);
    ~pageGroup() override;

    void setField(omField *field);

    ctrlColor *colorControl = nullptr;
    SmartPlainTextEdit *backgroundEdit = nullptr;
    SmartPlainTextEdit *blockEdit = nullptr;
    SmartPlainTextEdit *hideEdit = nullptr;

public slots:
    void groupColorChanged(QString color);
    void groupConditionBgChanged();
    void groupConditionBlockChanged();
    void groupConditionHideChanged();
    void textContextMenu(QPoint pos);

private:
    void translateForm();
    SmartPlainTextEdit *addConditionEdit(const char *name, int row, const QString &placeholder);
    omGroupField *group() const;

    Ui::pageGroup *ui;
};
