#pragma once

#include "runtime/filters/filterpanelcore.h"
#include "ui_ctrlfilterlink.h"

#include <QHash>
#include <QList>

class omForm;
class omFormLinkField;

// The filter panel of the link and e-mail notification form views: one row
// per entry of the form whose filter placement is the panel's (and, when
// asked, hidden rows of placement 2 that filter with their presets). Rows can
// follow field links into linked objects; number and calculated entries get
// condition editors, dates start from day offsets to today.
class ctrlFilterLink : public filterPanelCore
{
    Q_OBJECT
public:
    ctrlFilterLink(MainHost *mainWindow, omForm *form, int placement, bool scrollable, bool showHidden);
    ~ctrlFilterLink() override;

    Ui::ctrlFilterLink ui;
    omForm *form = nullptr;
    QHash<int, omFormLinkField *> formEntries;
    QHash<int, omFormLinkField *> emailEntries;
    int placement = 1;
    bool scrollable = true;
    bool showHidden = false;

protected:
    QFormLayout *rowsLayout() const override { return ui.scrollLayout; }
    void showEvent(QShowEvent *event) override;

private:
    void buildRows();
    void addEntryRow(int rowId, omFormLinkField *entry, omField *field, const QString &label, bool email);
};
