#include "runtime/controls/ctrltimeinterval.h"

#include "ui_ctrltimeinterval.h"

#include "core/str.h"

#include <QAbstractItemView>
#include <QEvent>

ctrlTimeInterval::ctrlTimeInterval(QWidget *parent, int sn, const QTime &minimum,
                                   const QTime &maximum, int step, const QString &initial,
                                   const QFont &font, bool guardWheel)
    : ctrlTime(parent, sn)
    , minimum(minimum)
    , maximum(maximum)
    // Below 1 the minute loop would never end.
    , step(qMax(1, step))
    , ui(std::make_unique<Ui::ctrlTimeInterval>())
{
    ui->setupUi(this);
    for (QComboBox *box : {ui->boxHours, ui->boxMinutes}) {
        box->setFont(font);
        box->view()->setTextElideMode(Qt::ElideNone);
    }

    ui->boxHours->addItem(QString());
    const int first = minimum.isValid() ? minimum.hour() : 0;
    const int last = maximum.isValid() ? maximum.hour() : 23;
    for (int hour = first; hour <= last; ++hour)
        ui->boxHours->addItem(QStringLiteral("%1").arg(hour, 3), hour);
    ui->boxHours->setMaxVisibleItems(ui->boxHours->count());
    ui->boxMinutes->setMaxVisibleItems(13);

    if (guardWheel) {
        ui->boxHours->installEventFilter(this);
        ui->boxMinutes->installEventFilter(this);
    }
    connect(ui->boxHours, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ctrlTimeInterval::timeHoursChanged);
    connect(ui->boxMinutes, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ctrlTimeInterval::timeMinutesChanged);

    if (!initial.isEmpty()) {
        const QTime start = QTime::fromString(initial, Str::timeFormat());
        if (start.isValid())
            selectData(start.hour(), start.minute());
    }
}

ctrlTimeInterval::~ctrlTimeInterval() = default;

void ctrlTimeInterval::selectData(int hour, int minute)
{
    const int hourAt = ui->boxHours->findData(hour);
    if (hourAt >= 0)
        ui->boxHours->setCurrentIndex(hourAt);
    const int minuteAt = ui->boxMinutes->findData(minute);
    if (minuteAt >= 0)
        ui->boxMinutes->setCurrentIndex(minuteAt);
}

void ctrlTimeInterval::setTime(const QString &text)
{
    const QTime time = readStored(text);
    if (time.isValid())
        selectData(time.hour(), time.minute());
    else
        ui->boxHours->setCurrentIndex(0);
}

QString ctrlTimeInterval::time(bool compact) const
{
    if (compact && (ui->boxHours->currentIndex() <= 0 || ui->boxMinutes->currentIndex() <= 0))
        return QString();
    const int hour = ui->boxHours->currentText().trimmed().toInt();
    const int minute = ui->boxMinutes->currentText().trimmed().toInt();
    return QTime(hour, minute).toString(format(compact));
}

bool ctrlTimeInterval::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    return ctrlTime::eventFilter(watched, event);
}

void ctrlTimeInterval::timeHoursChanged(int idx)
{
    ui->boxMinutes->setEnabled(idx > 0);
    if (idx <= 0) {
        emit TimeChanged(sn);
        return;
    }
    const int hour = ui->boxHours->itemText(idx).trimmed().toInt();
    int keep = ui->boxMinutes->currentIndex();
    if (keep < 0)
        keep = 1;
    ui->boxMinutes->clear();
    ui->boxMinutes->addItem(QString());
    for (int minute = 0; minute < 60; minute += step) {
        const QTime at(hour, minute);
        if (maximum.isValid() && at > maximum)
            break;
        if (!minimum.isValid() || at >= minimum)
            ui->boxMinutes->addItem(QStringLiteral(" %1").arg(minute, 2, 10, QLatin1Char('0')), minute);
    }
    if (keep < ui->boxMinutes->count())
        ui->boxMinutes->setCurrentIndex(keep);
}

void ctrlTimeInterval::timeMinutesChanged(int idx)
{
    Q_UNUSED(idx)
    emit TimeChanged(sn);
}
