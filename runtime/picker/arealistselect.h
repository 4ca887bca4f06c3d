#pragma once

#include "runtime/picker/pickerlist.h"
#include "ui_arealistselect.h"

class hintWidget;

// The record picker's list for choosing one record: the selected row's id
// and a display text for it.
class areaListSelect : public pickerList
{
    Q_OBJECT
public:
    areaListSelect(MainHost *mainWindow, omObject *object, bool editable, QWidget *parent = nullptr);
    ~areaListSelect() override;

    // -1 when no row is selected.
    int selectedRecId() const;
    // The selected row's first column: its text, else its tooltip (the value
    // of a picture cell); empty without a selected first-column item.
    QString selectedRecordText() const;

private:
    Ui::areaListSelect ui;
    hintWidget *hints = nullptr;
};
