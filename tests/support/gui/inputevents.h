#pragma once

#include <QEvent>
#include <QHash>
#include <QObject>

class QWidget;

// Counts the events of each type that reach a watched object (after the
// filters installed before it), for tests that check what gets through.
class EventTally : public QObject
{
public:
    explicit EventTally(QObject *watched);

    int count(QEvent::Type type) const { return seen.value(type); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<int, int> seen;
};

// One notch of the mouse wheel over the widget's centre, sent as the window
// system would; true when some receiver accepted it.
bool turnWheel(QWidget *target, int notches = 1);
// A key press and release sent to the widget; true when the press was accepted.
bool pressKey(QWidget *target, int key);
