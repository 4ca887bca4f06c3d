/*
 * Shows a list of things to create, one object entry and several form entries, and leaves the
 * choice in public members for the caller. List rows and the table of kinds are matched by
 * position alone, so both must keep the same order. A selection change refreshes the description
 * and the OK button. OK and a double click both end in createClicked, which copies the chosen
 * entry into the members and accepts, while Cancel rejects and leaves them at their starting
 * values.
 */
#include "designer/structure/modalnewobjform.h"

#include "ui_modalnewobjform.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/str.h"
#include "core/trtext.h"
#include "designer/modalframe.h"

#include <QListWidgetItem>

namespace {

// What one row of the list chooses.
struct Kind {
    // 1 in the object entry and -1 in the form entries; createClicked tests it to decide which
    // members to fill.
    int objType;
    int formType;
    // Tells the two Form_Link entries apart, as their form type is the same.
    bool linkTable;
    const char *description;
};

const Kind kinds[] = {
    {1, -1, false,
     "A new Object (table) to store information in the Project (database). Sets the list of fields and "
     "properties that define the structure of data."},
    {-1, Enums::Form_Link, false,
     "Form for presentation of object data, with additional configuration of list, filters, detail, access "
     "levels to tabs and setting connections to other objects."},
    {-1, Enums::Form_Link, true,
     "The analog of form of link with the table view of object data and ability of grouping data using "
     "different rules for different field types."},
    {-1, Enums::Form_Result, false,
     "Form for data collection by references to other objects and calculations of totals, with  possibility "
     "to apply various conditions, at the date or for the period."},
    {-1, Enums::Form_Balance, false,
     "Form for data collection by references to other objects and display them as balance sheet with running "
     "totals, with receipt/sell by days."},
    {-1, Enums::Form_Html, false,
     "Form for display of HTML-text with the ability to insert links to the objects/forms in the project."},
    {-1, Enums::Form_Sms, false,
     "Form to send templated SMS messages on the basis of data from the object recipient using SMS gateways."},
};
const int kindCount = int(sizeof(kinds) / sizeof(kinds[0]));

// Null for -1, which the list reports when it has no current row, and for rows past the table:
// with seven entries, row 6 is the last that matches.
const Kind *kindOfRow(int row)
{
    return row >= 0 && row < kindCount ? &kinds[row] : nullptr;
}

} // namespace

modalNewObjForm::modalNewObjForm(MainHost *mainWindow, bool noObjects)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalNewObjForm>())
{
    ui->setupUi(this);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 2);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    objType = -1;
    formType = -1;
    fT_LinkTable = false;

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    for (int row = 0; row < ui->listToolbox->count(); ++row) {
        QListWidgetItem *item = ui->listToolbox->item(row);
        item->setText(trText(item->text()));
    }
    ui->ctrl_Ok->setText(trText(ui->ctrl_Ok->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    modalFrame::useListDelegate(ui->listToolbox);
    modalFrame::styleTabs(ui->tabWidget);

    // The parameter hides the member of the same name, hence the this.
    this->noObjects = noObjects;
    if (noObjects) {
        for (int row = 1; row < ui->listToolbox->count(); ++row) {
            QListWidgetItem *item = ui->listToolbox->item(row);
            item->setFlags(item->flags() & ~Qt::ItemIsEnabled);
        }
    }
    ui->listToolbox->setCurrentRow(0);
    // The signals are connected further down, so setting the current row has not run this slot
    // yet; without the call the description and the OK button would wait for the first change of
    // selection.
    selectedToolItemChanged();

    modalFrame::styleButtons(ui->ctrl_Ok, Str::okIcon(), ui->ctrl_Cancel);
    modalFrame::addEnterKeys(ui->ctrl_Ok);

    connect(ui->listToolbox, &QListWidget::itemSelectionChanged, this, &modalNewObjForm::selectedToolItemChanged);
    connect(ui->listToolbox, &QListWidget::itemDoubleClicked, this, &modalNewObjForm::createClicked);
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalNewObjForm::createClicked);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);
}

modalNewObjForm::~modalNewObjForm() = default;

void modalNewObjForm::selectedToolItemChanged()
{
    const int row = ui->listToolbox->currentRow();
    // Without objects only row 0 can be confirmed; no current row (-1) disables OK as well.
    ui->ctrl_Ok->setEnabled(!(noObjects && row != 0));
    const Kind *kind = kindOfRow(row);
    ui->labelOFComment->setText(kind ? trText(QString::fromLatin1(kind->description)) : QString());
}

void modalNewObjForm::createClicked()
{
    if (const Kind *kind = kindOfRow(ui->listToolbox->currentRow())) {
        // Only one side is written. Row 0 sets objType to 1 and leaves formType at -1; row 2
        // leaves objType at -1 and sets formType to Form_Link and fT_LinkTable to true.
        if (kind->objType == 1) {
            objType = kind->objType;
        } else {
            formType = kind->formType;
            fT_LinkTable = kind->linkTable;
        }
    }
    accept();
}
