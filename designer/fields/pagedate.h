#pragma once

#include "designer/fields/pagefield.h"

namespace Ui {
class pageDate;
}
class omDateField;
class omField;

// The page of a date field: the record card's editor view and the copy source.
class pageDate : public pageField
{
    Q_OBJECT
public:
    explicit pageDate(QWidget *parent);
    ~pageDate() override;

    void setField(omField *field, const QStringList &tabNames);

    Q_INVOKABLE void updateGroupBoxes();

public slots:
    void prefixEdited(QString prefix);
    void dateSetViewCalendar();
    void dateSetViewString();
    void dateCopyEdited(QString value);

private:
    void translateForm();
    void connectForm();
    omDateField *dateField() const;

    Ui::pageDate *ui;
};
