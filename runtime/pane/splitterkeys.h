#pragma once

#include <QByteArray>

class QEvent;
class QSplitter;

// Ctrl+Right gives a window's list side the whole width, setting the
// splitter's state aside once; Ctrl+Left brings the state back. Both keys are
// consumed, even when there is nothing to do.
class splitterKeys
{
public:
    // True when the event was one of the two keys.
    bool handle(QEvent *event, QSplitter *splitter, int fullWidth);

    QByteArray saved;
};
