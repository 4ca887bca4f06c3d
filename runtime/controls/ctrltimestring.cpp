#include "runtime/controls/ctrltimestring.h"

#include "ui_ctrltimestring.h"

#include "core/str.h"
#include "formula/usefulfunctions.h"
#include "widgets/captionroom.h"

#include <QRegularExpressionValidator>

ctrlTimeString::ctrlTimeString(QWidget *parent, int sn, const QTime &minimum, const QTime &maximum,
                               const QString &initial)
    : ctrlTime(parent, sn)
    , minimum(minimum)
    , maximum(maximum)
    , ui(std::make_unique<Ui::ctrlTimeString>())
{
    ui->setupUi(this);
    // As wide as the longest time needs in the font the editor is shown in.
    keepWidthForText(ui->editTime, QTime(0, 0).toString(Str::timeFormat()));
    ui->editTime->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("[0-2]{0,1}[0-9]{1}[: ]{1}[0-5]{0,1}[0-9]{1}")),
        ui->editTime));
    if (!initial.isEmpty())
        ui->editTime->setText(initial);

    connect(ui->editTime, &QLineEdit::textChanged, this, &ctrlTimeString::timeChanged);
    connect(ui->obj_Time, &QPushButton::clicked, this, &ctrlTimeString::setCurrentTime);
}

ctrlTimeString::~ctrlTimeString() = default;

bool ctrlTimeString::inRange(const QTime &time) const
{
    return (!minimum.isValid() || time >= minimum) && (!maximum.isValid() || time <= maximum);
}

void ctrlTimeString::setTime(const QString &text)
{
    const QTime time = readStored(text);
    if (time.isValid() && inRange(time))
        ui->editTime->setText(time.toString(format(false)));
    else
        ui->editTime->clear();
}

QString ctrlTimeString::time(bool compact) const
{
    const usefulFunctions *functions = usefulFunctions::instance();
    if (!functions)
        return QString();
    const QString normal = functions->normalizeTimeText(ui->editTime->text().trimmed(), compact);
    return normal == QLatin1String("?") ? QString() : normal;
}

bool ctrlTimeString::unreadable() const
{
    const QString text = ui->editTime->text().trimmed();
    return !text.isEmpty() && time(false).isEmpty();
}

void ctrlTimeString::setCurrentTime()
{
    QTime now = QTime::currentTime();
    if (minimum.isValid() && now < minimum)
        now = minimum;
    if (maximum.isValid() && now > maximum)
        now = maximum;
    ui->editTime->setText(now.toString(format(false)));
}

void ctrlTimeString::timeChanged(const QString &timeStr)
{
    Q_UNUSED(timeStr)
    // A mark of an unreadable time goes with the next edit.
    usefulFunctions::markInvalid(ui->editTime, false);
    emit TimeChanged(sn);
}
