#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageFile;
}
class omField;

// The page of a file field: only the common rows; the tab buttons show the
// object's tab titles as tooltips.
class pageFile : public pageField
{
    Q_OBJECT
public:
    explicit pageFile(QWidget *parent);
    ~pageFile() override;

    void setField(omField *field, const QStringList &tabNames);

public slots:
    void prefixEdited(QString prefix);

private:
    void translateForm();

    Ui::pageFile *ui;
};
