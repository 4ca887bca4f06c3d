/*
 * Wraps a date editor with a calendar pop-up and a button for today, and reports changes together
 * with the control's sn. Typing, the calendar, setDate and the button all end in the editor's
 * dateChanged signal, so changes made by code are reported just like the user's.
 */
#include "runtime/controls/ctrldatecalendar.h"

#include "ui_ctrldatecalendar.h"

#include "core/enums.h"
#include "core/uiprefs.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QToolButton>

ctrlDateCalendar::ctrlDateCalendar(QWidget *parent, int sn, int editWidth, bool guardInput)
    : QWidget(parent)
    , sn(sn)
    , ui(std::make_unique<Ui::ctrlDateCalendar>())
{
    ui->setupUi(this);
    if (editWidth > 0)
        ui->dateEdit->setFixedWidth(editWidth);

    ui->dateEdit->setCalendarPopup(true);
    QCalendarWidget *calendar = ui->dateEdit->calendarWidget();
    // Day and month names in the interface language, not the system's.
    calendar->setLocale(Enums::interfaceLocale());
    calendar->setFirstDayOfWeek(Qt::Monday);
    calendar->setGridVisible(true);
    ui->dateEdit->setDisplayFormat(uiPrefs::dateFormat);
    // Set before the signals are connected, so the starting date is not reported as a change.
    ui->dateEdit->setDate(QDate::currentDate());
    // The button is found by the object name Qt gives it inside the calendar; if there is none,
    // the styling is skipped.
    if (auto *yearButton = calendar->findChild<QToolButton *>(QStringLiteral("qt_calendar_yearbutton"))) {
        yearButton->setToolButtonStyle(Qt::ToolButtonTextOnly);
        yearButton->setFocusPolicy(Qt::NoFocus);
    }

    ui->dateEdit->adjustSize();
    const int side = ui->dateEdit->height();
    ui->obj_Date->setFixedSize(side, side);
    // As wide as the editor and its button, not the form's drawn width: a
    // wider control would centre the editor away from its column.
    adjustSize();

    if (guardInput)
        ui->dateEdit->installEventFilter(this);
    installEventFilter(this);

    connect(ui->dateEdit, &QDateEdit::dateChanged, this, &ctrlDateCalendar::dateCalendarChanged);
    connect(ui->obj_Date, &QPushButton::clicked, this, &ctrlDateCalendar::setCurrentDate);
}

ctrlDateCalendar::~ctrlDateCalendar() = default;

QString ctrlDateCalendar::dateText(bool dayNumber) const
{
    const QDate date = ui->dateEdit->date();
    // 1 January 2000, for example, gives "2451545" as a day number.
    return dayNumber ? QString::number(date.toJulianDay()) : date.toString(uiPrefs::dateFormat);
}

void ctrlDateCalendar::setDate(const QDate &date)
{
    // QDateEdit ignores an invalid date, so the previous one stays, and setting the same date
    // again emits nothing.
    ui->dateEdit->setDate(date);
}

void ctrlDateCalendar::focusEditor()
{
    ui->dateEdit->setFocus(Qt::OtherFocusReason);
}

bool ctrlDateCalendar::eventFilter(QObject *watched, QEvent *event)
{
    // Returning true keeps the event from the watched widget: turning the wheel over a guarded
    // editor does not alter its date, and Escape is swallowed as well.
    if (event->type() == QEvent::Wheel)
        return true;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
        return true;
    return QWidget::eventFilter(watched, event);
}

void ctrlDateCalendar::setCurrentDate()
{
    ui->dateEdit->setDate(QDate::currentDate());
}

void ctrlDateCalendar::dateCalendarChanged(const QDate &date)
{
    emit DateChanged(sn, date);
}
