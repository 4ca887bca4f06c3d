#include "runtime/controls/ctrltimelist.h"

#include "ui_ctrltimelist.h"

#include <QAbstractItemView>
#include <QEvent>

namespace {

const QString ShortFormat = QStringLiteral("H:mm");

} // namespace

ctrlTimeList::ctrlTimeList(QWidget *parent, int sn, const QStringList &times, const QString &initial,
                           const QFont &font, bool guardWheel)
    : ctrlTime(parent, sn)
    , ui(std::make_unique<Ui::ctrlTimeList>())
{
    ui->setupUi(this);
    ui->boxTime->setFont(font);
    ui->boxTime->view()->setTextElideMode(Qt::ElideNone);
    ui->boxTime->addItem(QString());
    ui->boxTime->addItems(times);
    ui->boxTime->setMaxVisibleItems(ui->boxTime->count());
    if (!initial.isEmpty()) {
        const int found = ui->boxTime->findText(initial, Qt::MatchExactly | Qt::MatchCaseSensitive);
        if (found >= 0)
            ui->boxTime->setCurrentIndex(found);
    }
    if (guardWheel)
        ui->boxTime->installEventFilter(this);
    connect(ui->boxTime, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &ctrlTimeList::timeIndexChanged);
}

ctrlTimeList::~ctrlTimeList() = default;

void ctrlTimeList::setTime(const QString &text)
{
    const QTime time = readStored(text);
    int found = 0;
    if (time.isValid()) {
        const Qt::MatchFlags exact = Qt::MatchExactly | Qt::MatchCaseSensitive;
        found = ui->boxTime->findText(time.toString(format(false)), exact);
        if (found < 0)
            found = ui->boxTime->findText(time.toString(ShortFormat), exact);
        if (found < 0)
            found = 0;
    }
    ui->boxTime->setCurrentIndex(found);
}

QString ctrlTimeList::time(bool compact) const
{
    const QString text = ui->boxTime->currentText();
    QTime time = QTime::fromString(text, format(false));
    if (!time.isValid())
        time = QTime::fromString(text, ShortFormat);
    return time.isValid() ? time.toString(format(compact)) : QString();
}

bool ctrlTimeList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Wheel)
        return true;
    return ctrlTime::eventFilter(watched, event);
}

void ctrlTimeList::timeIndexChanged(int idx)
{
    Q_UNUSED(idx)
    emit TimeChanged(sn);
}
