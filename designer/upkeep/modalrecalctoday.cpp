/*
 * Lets the user pick a date in a calendar and hands it over through a signal before the dialog
 * closes. The constructor translates the form's texts and wires the buttons; Cancel closes without
 * emitting anything.
 */
#include "designer/upkeep/modalrecalctoday.h"

#include "ui_modalrecalctoday.h"

#include "core/enums.h"
#include "core/mainhost.h"
#include "core/trtext.h"
#include "designer/modalframe.h"

#include <QToolButton>

modalRecalcToday::modalRecalcToday(MainHost *mainWindow)
    : sizeSavingDialog(mainWindow ? mainWindow->mainWidget() : nullptr),
      ui(std::make_unique<Ui::modalRecalcToday>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setMainWindow(mainWindow);
    setupSize(mainWindow ? mainWindow->dialogSize(objectName()) : QSize(), 1);
    ui->vl_Main->setContentsMargins(0, 0, 0, 0);

    setWindowTitle(trText(windowTitle()));
    ui->tabWidget->setTabText(0, trText(ui->tabWidget->tabText(0)));
    ui->label_Hint->setText(trText(ui->label_Hint->text()));
    ui->ctrl_Ok->setText(trText(ui->ctrl_Ok->text()));
    ui->ctrl_Cancel->setText(trText(ui->ctrl_Cancel->text()));

    modalFrame::styleButtons(ui->ctrl_Ok, QStringLiteral(":/ctrl/img/ctrl/recalc.png"), ui->ctrl_Cancel);
    modalFrame::addEnterKeys(ui->ctrl_Ok);
    connect(ui->ctrl_Cancel, &QToolButton::clicked, this, &QDialog::reject);

    ui->calendarWidget->setLocale(Enums::interfaceLocale());
    // The year button is found by the object name Qt gives it inside the calendar. Looping over
    // the search result means a calendar without such a child is simply left as it is.
    for (QToolButton *button : ui->calendarWidget->findChildren<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"))) {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setMouseTracking(false);
        button->setFocusPolicy(Qt::NoFocus);
    }
    connect(ui->ctrl_Ok, &QToolButton::clicked, this, &modalRecalcToday::recalcForDate);
}

modalRecalcToday::~modalRecalcToday() = default;

void modalRecalcToday::recalcForDate()
{
    // A directly connected receiver finishes its work, including a question it asks, before
    // accept() closes the dialog.
    emit SetToday(ui->calendarWidget->selectedDate());
    accept();
}
