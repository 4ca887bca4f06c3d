#pragma once

#include "runtime/controls/ctrltime.h"

#include <memory>

namespace Ui {
class ctrlTimeValue;
}

// A time spin editor kept within a minimum and a maximum, with a button that
// sets the current time.
class ctrlTimeValue : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeValue(QWidget *parent, int sn, const QTime &minimum, const QTime &maximum,
                  const QString &initial, bool guardWheel);
    ~ctrlTimeValue() override;

    void setTime(const QString &text) override;
    QString time(bool compact) const override;

public slots:
    void setCurrentTime() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void timeChanged(const QTime &time);

private:
    std::unique_ptr<Ui::ctrlTimeValue> ui;
};
