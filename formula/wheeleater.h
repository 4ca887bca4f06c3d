#pragma once

#include <QObject>

// Swallows the mouse-wheel events of the widgets it watches, so scrolling a
// page over a combo or spin box does not change the box's value.
class wheelEater : public QObject
{
    Q_OBJECT
public:
    explicit wheelEater(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
