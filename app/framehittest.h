#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Where a point lies on the frameless window's edge.
enum class FrameArea { None, Caption, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight };

struct FrameHit
{
    QRect window;       // window rectangle in screen pixels
    QPoint cursor;      // screen position
    QSize minimumSize;
    QSize maximumSize;
    bool maximized = false;
    bool onBackground = false; // the point lies on the window itself, not on a child
};

// The area of an 8-pixel band along each edge that the point falls in; the
// bare background is the caption. A fixed width or height has no band.
FrameArea frameHitTest(const FrameHit &hit);

// Qt's edges for a resize from an area; none for the caption and None.
Qt::Edges frameEdges(FrameArea area);

// The geometry after the mouse moved by `delta` from where a resize began.
QRect resizedGeometry(const QRect &start, FrameArea area, const QPoint &delta, const QSize &minimumSize,
                      const QSize &maximumSize);
