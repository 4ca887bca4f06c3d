#pragma once

#include "runtime/picker/pickerlist.h"
#include "ui_arealistselectmulti.h"

#include <QHash>

// The record picker's list for choosing several records: a check column
// first and a check box in the header that checks or unchecks every row.
// Check states live in the table only, so a fill starts with none.
class areaListSelectMulti : public pickerList
{
    Q_OBJECT
public:
    areaListSelectMulti(MainHost *mainWindow, omObject *object, bool editable, QWidget *parent = nullptr);
    ~areaListSelectMulti() override;

    // The checked rows' record ids and first value texts; with none checked
    // the selected row alone; empty without either.
    QHash<int, QString> checkedRecIds() const;

private slots:
    void tableCellClicked(int row, int col);
    void toggleHeaderCheckbox(bool checked);

private:
    Ui::areaListSelectMulti ui;
};
