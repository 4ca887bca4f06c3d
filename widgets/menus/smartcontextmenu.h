#pragma once

#include <QMenu>
#include <QPointer>

// The context menu of the record lists: its Delete action reads "Delete ?"
// (deleting asks first) and plain "Delete" while Shift is held.
class smartContextMenu : public QMenu
{
public:
    explicit smartContextMenu(QWidget *parent = nullptr);

    void setView(QAction *action);
    void setShiftPressed(bool pressed);
    bool shiftPressed() const { return shift; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;

private:
    bool shift = false;
    QPointer<QAction> deleteAction;
};
