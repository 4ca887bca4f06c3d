#pragma once

#include "runtime/controls/ctrltime.h"

#include <memory>

namespace Ui {
class ctrlTimeString;
}

// A time typed as text ("9:30", "09 30", ...), with a button that sets the
// current time within the allowed range.
class ctrlTimeString : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeString(QWidget *parent, int sn, const QTime &minimum, const QTime &maximum,
                   const QString &initial);
    ~ctrlTimeString() override;

    // A time outside minimum..maximum, or an unreadable one, empties the editor.
    void setTime(const QString &text) override;
    QString time(bool compact) const override;
    bool unreadable() const override;

public slots:
    void setCurrentTime() override;

private slots:
    void timeChanged(const QString &timeStr);

private:
    bool inRange(const QTime &time) const;

    QTime minimum;
    QTime maximum;
    std::unique_ptr<Ui::ctrlTimeString> ui;
};
