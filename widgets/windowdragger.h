#pragma once

#include <QPoint>
#include <QWidget>

// The strip of the frameless main window's own chrome by which it is moved.
// It moves its grandparent (the window around the central widget) while a
// button is held; a window with the property "programMaximized" set stays put.
class WindowDragger : public QWidget
{
    Q_OBJECT
public:
    explicit WindowDragger(QWidget *parent = nullptr);

signals:
    void doubleClicked();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;

private:
    QWidget *movedWindow() const;

    QPoint pressPosition;
    QPoint windowPosition;
    bool dragging = false;
};
