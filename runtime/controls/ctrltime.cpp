#include "runtime/controls/ctrltime.h"

#include "core/str.h"
#include "model/fields/omtimefield.h"

ctrlTime::ctrlTime(QWidget *parent, int sn)
    : QWidget(parent)
    , sn(sn)
{
}

void ctrlTime::setTime(const QString &text)
{
    Q_UNUSED(text)
}

QString ctrlTime::time(bool compact) const
{
    Q_UNUSED(compact)
    return QString();
}

void ctrlTime::setCurrentTime()
{
}

QTime ctrlTime::readStored(const QString &text)
{
    return omTimeField::readStored(text);
}

QString ctrlTime::format(bool compact)
{
    return compact ? Str::timeFormatCompact() : Str::timeFormat();
}
