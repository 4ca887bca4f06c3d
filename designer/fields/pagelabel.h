#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageLabel;
}
class ctrlColor;
class omField;
class omLabelField;

// The page of a label: name and prefix, tab, line placement, colour and
// group.
class pageLabel : public pageField
{
    Q_OBJECT
public:
    explicit pageLabel(QWidget *parent);
    ~pageLabel() override;

    // The tab titles are not shown on this page.
    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateGroupBoxes();

    ctrlColor *colorControl = nullptr;

public slots:
    void prefixEdited(QString prefix);
    void labelColorChanged(QString color);

private:
    void translateForm();
    omLabelField *label() const;

    Ui::pageLabel *ui;
};
