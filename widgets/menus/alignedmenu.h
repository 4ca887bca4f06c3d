#pragma once

#include <QMenu>
#include <QPointer>

// A styled menu that opens right-aligned under its anchor button: its right
// edge lies 9 pixels right of the anchor's right edge on the screen.
class AlignedMenu : public QMenu
{
public:
    AlignedMenu(QWidget *anchor, bool keepPosition, QWidget *container, QWidget *parent = nullptr);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QPointer<QWidget> anchor;
    bool keepPosition;
    QPointer<QWidget> container;
};
