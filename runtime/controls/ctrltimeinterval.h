#pragma once

#include "runtime/controls/ctrltime.h"

#include <QFont>

#include <memory>

namespace Ui {
class ctrlTimeInterval;
}

// A time chosen as an hour and a minute: the hours from the minimum's to the
// maximum's, the minutes of the chosen hour in steps, all within the range.
class ctrlTimeInterval : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeInterval(QWidget *parent, int sn, const QTime &minimum, const QTime &maximum, int step,
                     const QString &initial, const QFont &font, bool guardWheel);
    ~ctrlTimeInterval() override;

    void setTime(const QString &text) override;
    // Compact: empty unless both an hour and a minute are chosen.
    QString time(bool compact) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void timeHoursChanged(int idx);
    void timeMinutesChanged(int idx);

private:
    void selectData(int hour, int minute);

    QTime minimum;
    QTime maximum;
    int step = 1;
    std::unique_ptr<Ui::ctrlTimeInterval> ui;
};
