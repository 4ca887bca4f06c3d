/*
 * Finds which part of a frameless window the cursor is on and computes the window's geometry while
 * that part is dragged. The area from frameHitTest goes to resizedGeometry, which has frameEdges
 * turn it into the sides that move. Nothing is stored between calls, so the caller keeps the
 * starting rectangle and the area for the length of a drag.
 */
#include "app/framehittest.h"

#include <algorithm>

FrameArea frameHitTest(const FrameHit &hit)
{
    if (hit.maximized)
        return FrameArea::None;
    // The rectangle's right and bottom are exclusive, as the system gives them.
    const int left = hit.window.left();
    const int top = hit.window.top();
    // QRect::right() would give left + width - 1, so the width is added instead. With left 100 and
    // width 200, right is 300 and the right band covers x from 292 to 299.
    const int right = hit.window.left() + hit.window.width();
    const int bottom = hit.window.top() + hit.window.height();
    const int x = hit.cursor.x();
    const int y = hit.cursor.y();
    const bool inLeft = x >= left && x < left + 8;
    const bool inRight = x < right && x >= right - 8;
    const bool inTop = y >= top && y < top + 8;
    const bool inBottom = y < bottom && y >= bottom - 8;
    // Equal minimum and maximum mean that the window cannot change in this direction.
    const bool widthFixed = hit.minimumSize.width() == hit.maximumSize.width();
    const bool heightFixed = hit.minimumSize.height() == hit.maximumSize.height();

    // Later matches overwrite earlier ones from here on, so the corners must be tested after the
    // plain sides.
    FrameArea area = FrameArea::None;
    if (!widthFixed) {
        if (inLeft)
            area = FrameArea::Left;
        if (inRight) {
            area = FrameArea::Right;
            if (heightFixed)
                return area;
        }
    }
    if (!heightFixed) {
        if (inBottom)
            area = FrameArea::Bottom;
        // In a window under 16 pixels high the two bands overlap, and the top wins because it is
        // tested last.
        if (inTop)
            area = FrameArea::Top;
        if (!widthFixed) {
            if (inLeft && inBottom)
                area = FrameArea::BottomLeft;
            if (inRight && inBottom)
                area = FrameArea::BottomRight;
            if (inLeft && inTop)
                area = FrameArea::TopLeft;
            if (inRight && inTop)
                area = FrameArea::TopRight;
        }
    }
    if (area == FrameArea::None && hit.onBackground)
        area = FrameArea::Caption;
    return area;
}

Qt::Edges frameEdges(FrameArea area)
{
    switch (area) {
    case FrameArea::Left: return Qt::LeftEdge;
    case FrameArea::Right: return Qt::RightEdge;
    case FrameArea::Top: return Qt::TopEdge;
    case FrameArea::Bottom: return Qt::BottomEdge;
    case FrameArea::TopLeft: return Qt::TopEdge | Qt::LeftEdge;
    case FrameArea::TopRight: return Qt::TopEdge | Qt::RightEdge;
    case FrameArea::BottomLeft: return Qt::BottomEdge | Qt::LeftEdge;
    case FrameArea::BottomRight: return Qt::BottomEdge | Qt::RightEdge;
    case FrameArea::None:
    case FrameArea::Caption: break;
    }
    return Qt::Edges();
}

QRect resizedGeometry(const QRect &start, FrameArea area, const QPoint &delta, const QSize &minimumSize,
                      const QSize &maximumSize)
{
    const Qt::Edges edges = frameEdges(area);
    QRect rect = start;
    const auto clampWidth = [&](int width) {
        // std::clamp needs an upper bound no smaller than the lower one. A minimum of 200 with a
        // maximum of 100 thus gives 200.
        return std::clamp(width, minimumSize.width(), std::max(minimumSize.width(), maximumSize.width()));
    };
    const auto clampHeight = [&](int height) {
        return std::clamp(height, minimumSize.height(), std::max(minimumSize.height(), maximumSize.height()));
    };
    if (edges & Qt::RightEdge)
        rect.setWidth(clampWidth(start.width() + delta.x()));
    if (edges & Qt::LeftEdge) {
        const int width = clampWidth(start.width() - delta.x());
        // The right side stays in place, also when the width was clamped. From left 100 and width
        // 200, a move of -30 gives width 230 and left 299 + 1 - 230 = 70. With a minimum of 150, a
        // move of +80 gives width 150 and left 150.
        rect.setLeft(start.right() + 1 - width);
    }
    if (edges & Qt::BottomEdge)
        rect.setHeight(clampHeight(start.height() + delta.y()));
    if (edges & Qt::TopEdge) {
        const int height = clampHeight(start.height() - delta.y());
        rect.setTop(start.bottom() + 1 - height);
    }
    return rect;
}
