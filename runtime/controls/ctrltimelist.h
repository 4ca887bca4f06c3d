#pragma once

#include "runtime/controls/ctrltime.h"

#include <QFont>
#include <QStringList>

#include <memory>

namespace Ui {
class ctrlTimeList;
}

// A time chosen from a fixed list of times, after an empty entry.
class ctrlTimeList : public ctrlTime
{
    Q_OBJECT
public:
    ctrlTimeList(QWidget *parent, int sn, const QStringList &times, const QString &initial,
                 const QFont &font, bool guardWheel);
    ~ctrlTimeList() override;

    // Selects the entry of the time, else the empty entry.
    void setTime(const QString &text) override;
    QString time(bool compact) const override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private slots:
    void timeIndexChanged(int idx);

private:
    std::unique_ptr<Ui::ctrlTimeList> ui;
};
