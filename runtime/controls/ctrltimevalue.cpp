#include "runtime/controls/ctrltimevalue.h"

#include "ui_ctrltimevalue.h"

#include "core/str.h"
#include "widgets/captionroom.h"

#include <QEvent>

ctrlTimeValue::ctrlTimeValue(QWidget *parent, int sn, const QTime &minimum, const QTime &maximum,
                             const QString &initial, bool guardWheel)
    : ctrlTime(parent, sn)
    , ui(std::make_unique<Ui::ctrlTimeValue>())
{
    ui->setupUi(this);
    // The whole last minute is allowed.
    const QTime last = maximum.isValid() ? QTime(maximum.hour(), maximum.minute(), 59) : maximum;
    ui->timeEdit->setMinimumTime(minimum);
    ui->timeEdit->setMaximumTime(last);
    // As wide as the longest time needs in the font the editor is shown in.
    keepWidthForText(ui->timeEdit, QTime(0, 0).toString(Str::timeFormat()));

    if (initial.isEmpty()) {
        ui->timeEdit->setTime(QTime::currentTime());
    } else {
        const QTime start = QTime::fromString(initial, Str::timeFormat());
        if (start.isValid())
            ui->timeEdit->setTime(start);
    }

    if (guardWheel)
        ui->timeEdit->installEventFilter(this);
    connect(ui->timeEdit, &QTimeEdit::timeChanged, this, &ctrlTimeValue::timeChanged);
    connect(ui->obj_Time, &QPushButton::clicked, this, &ctrlTimeValue::setCurrentTime);
}

ctrlTimeValue::~ctrlTimeValue() = default;

void ctrlTimeValue::setTime(const QString &text)
{
    const QTime time = readStored(text);
    if (time.isValid())
        ui->timeEdit->setTime(time);
}

QString ctrlTimeValue::time(bool compact) const
{
    const QTime time = ui->timeEdit->time();
    return time.isValid() ? time.toString(format(compact)) : QString();
}

void ctrlTimeValue::setCurrentTime()
{
    ui->timeEdit->setTime(QTime::currentTime());
}

bool ctrlTimeValue::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    return ctrlTime::eventFilter(watched, event);
}

void ctrlTimeValue::timeChanged(const QTime &time)
{
    Q_UNUSED(time)
    emit TimeChanged(sn);
}
