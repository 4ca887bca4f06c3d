#pragma once

#include "runtime/filters/filterpanelcore.h"
#include "ui_ctrlfilterbal.h"

#include <QMap>

class omFormBal;
class omFormBalField;

// The filter panel of a balance form: one row per filter entry of the form
// whose placement is the panel's (and hidden rows of placement 2 when
// asked), for String, Radio, Composite and Object-link fields only. String
// and Composite rows may start with a text, "[~user.key]" resolved.
class ctrlFilterBal : public filterPanelCore
{
    Q_OBJECT
public:
    ctrlFilterBal(MainHost *mainWindow, omFormBal *form, int placement, bool showHidden);
    ~ctrlFilterBal() override;

    Ui::ctrlFilterBal ui;
    QMap<int, omFormBalField *> formEntries;
    omFormBal *form = nullptr;
    int placement = 1;
    bool showHidden = false;

protected:
    QFormLayout *rowsLayout() const override { return ui.filterLayout; }

private:
    void addFilterRow(omFormBalField *entry, omField *field);
};
