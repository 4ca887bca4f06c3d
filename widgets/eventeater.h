#pragma once

#include <QObject>

// Swallows key presses and mouse presses, double clicks, moves and hover moves
// of the record lists it watches while the main window's progress overlay is
// shown. Releases always pass, so a press made before the overlay ends.
class eventEater : public QObject
{
    Q_OBJECT
public:
    // The main window passes itself; the overlay's state is asked of the host.
    explicit eventEater(QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
