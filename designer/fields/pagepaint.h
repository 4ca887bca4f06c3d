#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pagePaint;
}
class SmartPlainTextEdit;
class ctrlColor;
class omField;
class omPaintField;

// The page of a paint field: name, colour and the condition under which the
// lists paint a record's row in that colour.
class pagePaint : public pageField
{
    Q_OBJECT
public:
    explicit pagePaint(QWidget *parent);
    ~pagePaint() override;

    void setField(omField *field);

    ctrlColor *colorControl = nullptr;
    SmartPlainTextEdit *conditionEdit = nullptr;

public slots:
    void textContextMenu(QPoint pos);
    void paintColorChanged(QString color);
    void paintConditionChanged();

private:
    void translateForm();
    omPaintField *paint() const;

    Ui::pagePaint *ui;
};
