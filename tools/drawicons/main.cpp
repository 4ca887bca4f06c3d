// Draws every icon of the program with QPainter and writes them, with the
// resource file that compiles them in, under the given resources folder:
// the icon ":/<prefix>/img/<prefix>/<name>" lands in
// <resources>/img/<prefix>/<name> and is listed in <resources>/img.qrc under
// the prefix "/<prefix>". Build and run: see CMakeLists.txt beside this file.

#include "gifwriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QImageWriter>
#include <QMap>
#include <QPainter>
#include <QPainterPath>
#include <QTextStream>
#include <QtMath>

#include <functional>

namespace {

using Draw = std::function<void(QPainter &)>;

// One palette for all icons.
namespace Colour {
// The shape functions reach these as Colour::blue and so on, while catalogue() imports the names
// with a using directive. Many edges and highlights are not listed here but come from darker() and
// lighter() on the fill, so a changed entry carries its shades along. The spinner's frames and its
// GIF palette both start from blue and lightGrey and follow them in the same way.
const QColor blue(0x2d, 0x6c, 0xb5);
const QColor lightBlue(0x8d, 0xb8, 0xe8);
const QColor green(0x2e, 0x9b, 0x4f);
const QColor lightGreen(0x9f, 0xd8, 0xa9);
const QColor red(0xd0, 0x43, 0x3a);
const QColor orange(0xe8, 0x91, 0x2a);
const QColor yellow(0xf2, 0xc2, 0x30);
const QColor purple(0x7d, 0x4f, 0xb3);
const QColor teal(0x1f, 0x9a, 0x9a);
const QColor grey(0x6b, 0x76, 0x82);
const QColor lightGrey(0xd5, 0xdb, 0xe1);
const QColor dark(0x33, 0x40, 0x4d);
const QColor paper(0xfb, 0xfb, 0xfb);
const QColor folderYellow(0xf0, 0xb8, 0x40);
const QColor folderDark(0xc8, 0x8a, 0x1c);
} // namespace Colour

// Round caps and joins keep the corners of small shapes from growing spikes. The width is in the
// painter's units, so it grows or shrinks with any scale set on the painter; arrow() divides by
// its scale for that reason.
QPen outline(const QColor &colour = Colour::dark, qreal width = 2)
{
    return QPen(colour, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// --- shapes

void page(QPainter &p, const QRectF &r = QRectF(10, 4, 28, 40))
{
    // The cut corner takes 32 % of the width in both directions. For the default rectangle that is
    // 8.96, so the edge leaves the top at (29.04, 4) and meets the right side at (38, 12.96).
    const qreal fold = r.width() * 0.32;
    QPainterPath path;
    path.moveTo(r.topLeft());
    path.lineTo(r.right() - fold, r.top());
    path.lineTo(r.right(), r.top() + fold);
    path.lineTo(r.bottomRight());
    path.lineTo(r.bottomLeft());
    path.closeSubpath();
    p.setPen(outline(Colour::grey));
    p.setBrush(Colour::paper);
    p.drawPath(path);
    // Left open on purpose of drawing: the brush fills the triangle as if it were closed, while
    // the pen draws just the two creases. The slanted side is already there as part of the page's
    // outline.
    QPainterPath corner;
    corner.moveTo(r.right() - fold, r.top());
    corner.lineTo(r.right() - fold, r.top() + fold);
    corner.lineTo(r.right(), r.top() + fold);
    p.setBrush(Colour::lightGrey);
    p.drawPath(corner);
}

// Spreads the lines so that the first lies on the top edge of r and the last on the bottom edge.
// With more than two lines the last one stops at 60 % of the width, like the end of a paragraph.
// Four lines in QRectF(15, 18, 18, 18) lie at y 18, 24, 30 and 36, and the last ends at x 25.8.
void textLines(QPainter &p, const QRectF &r, int lines, const QColor &colour = Colour::grey)
{
    p.setPen(QPen(colour, 2, Qt::SolidLine, Qt::RoundCap));
    // A single line would divide by zero without qMax; with it the line lands on the top edge, so
    // a rectangle of height 0 will do for one line.
    const qreal step = r.height() / qMax(1, lines - 1);
    for (int i = 0; i < lines; ++i) {
        const qreal y = r.top() + i * step;
        const qreal right = (i == lines - 1 && lines > 2) ? r.left() + r.width() * 0.6 : r.right();
        p.drawLine(QPointF(r.left(), y), QPointF(right, y));
    }
}

// Draws the back with its tab first and the front flap over it, both with the same pen. Widths of
// the tab are shares of r, but its rise of 5 and the flap's offset of 11 are fixed, so r has to be
// clearly higher than that.
void folder(QPainter &p, const QRectF &r = QRectF(4, 10, 40, 30), const QColor &fill = Colour::folderYellow)
{
    QPainterPath back;
    back.moveTo(r.left(), r.bottom());
    back.lineTo(r.left(), r.top() + 2);
    back.lineTo(r.left() + 2, r.top());
    back.lineTo(r.left() + r.width() * 0.35, r.top());
    back.lineTo(r.left() + r.width() * 0.45, r.top() + 5);
    back.lineTo(r.right(), r.top() + 5);
    back.lineTo(r.right(), r.bottom());
    back.closeSubpath();
    p.setPen(outline(Colour::folderDark));
    p.setBrush(fill.darker(115));
    p.drawPath(back);
    QPainterPath front;
    // The flap leans to the right: its upper edge is shifted by 3 and passes the right side of r.
    // With the default rectangle, which ends at x 44, the flap reaches x 47, and half of the 2
    // wide pen brings it to 48, the edge of the picture.
    front.moveTo(r.left(), r.bottom());
    front.lineTo(r.left() + 3, r.top() + 11);
    front.lineTo(r.right() + 3, r.top() + 11);
    front.lineTo(r.right(), r.bottom());
    front.closeSubpath();
    p.setBrush(fill);
    p.drawPath(front);
}

// Walks round the centre in sixteen steps of 22.5 degrees, alternating between the full radius
// (tooth) and 78 % of it (gap). Each step adds a chord from a0 to a1, and the jump to the next
// radius forms the tooth's flank. With r = 20 the teeth end at 20, the gaps at 15.6 and the hub
// hole has a radius of 6.4.
void gear(QPainter &p, const QPointF &c, qreal r, const QColor &colour)
{
    QPainterPath path;
    const int teeth = 8;
    for (int i = 0; i < teeth * 2; ++i) {
        // The half step centres tooth 0 on the angle 0: it runs from -11.25 to 11.25 degrees, and
        // the gap after it from 11.25 to 33.75.
        const qreal a0 = (i - 0.5) * M_PI / teeth;
        const qreal a1 = (i + 0.5) * M_PI / teeth;
        const qreal radius = (i % 2 == 0) ? r : r * 0.78;
        const QPointF from = c + QPointF(qCos(a0), qSin(a0)) * radius;
        const QPointF to = c + QPointF(qCos(a1), qSin(a1)) * radius;
        if (i == 0)
            path.moveTo(from);
        else
            path.lineTo(from);
        path.lineTo(to);
    }
    path.closeSubpath();
    path.addEllipse(c, r * 0.32, r * 0.32);
    // With odd-even filling the circle inside the rim counts as outside, so the hub stays
    // transparent whichever way the two outlines run.
    path.setFillRule(Qt::OddEvenFill);
    p.setPen(outline(colour.darker(130), 1.5));
    p.setBrush(colour);
    p.drawPath(path);
}

// A thick arrow pointing at the angle (degrees, 0 = right, 90 = down).
void arrow(QPainter &p, qreal angle, const QColor &colour, const QPointF &c = QPointF(24, 24), qreal scale = 1)
{
    // The arrow is built round the origin pointing right, tail at x -16 and tip at x 18, and is
    // then put in place by the painter's transformation instead of by computing turned points.
    QPainterPath path;
    path.moveTo(-16, -6);
    path.lineTo(2, -6);
    path.lineTo(2, -15);
    path.lineTo(18, 0);
    path.lineTo(2, 15);
    path.lineTo(2, 6);
    path.lineTo(-16, 6);
    path.closeSubpath();
    // The painter applies the last call to the points first: scale, then rotate, then move to c.
    // At 90 degrees and scale 1 the tip (18, 0) turns to (0, 18) and lands at (24, 42) for the
    // default centre. The save and restore pair matters because icons go on drawing with the same
    // painter in plain coordinates.
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.scale(scale, scale);
    // Dividing by the scale cancels the painter's scaling of the pen: at 0.8 the pen is 1.875 wide
    // and comes out as 1.5 again.
    p.setPen(outline(colour.darker(130), 1.5 / scale));
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

// A small triangle pointing at the angle.
void triangle(QPainter &p, qreal angle, const QColor &colour, const QPointF &c = QPointF(24, 24), qreal size = 14)
{
    // The tip lies 0.7 of the size ahead of c, the base 0.5 behind it, and the base is 1.6 sizes
    // long, so c is a turning point and not the middle of the shape. Size 22 at (24, 22) pointing
    // down gives a base at y 11 and a tip at y 37.4.
    QPainterPath path;
    path.moveTo(size * 0.7, 0);
    path.lineTo(-size * 0.5, -size * 0.8);
    path.lineTo(-size * 0.5, size * 0.8);
    path.closeSubpath();
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.setPen(outline(colour.darker(130), 1.5));
    p.setBrush(colour);
    p.drawPath(path);
    p.restore();
}

// Two filled bars crossing at c. half is the reach from the centre and width the thickness, so the
// default plus runs from 8 to 40 in both directions with bars 8 thick. The overlap does not show
// as long as the colour is opaque, since no outline is drawn.
void plusSign(QPainter &p, const QColor &colour, const QPointF &c = QPointF(24, 24), qreal half = 16, qreal width = 8)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(c.x() - half, c.y() - width / 2, half * 2, width), 2, 2);
    p.drawRoundedRect(QRectF(c.x() - width / 2, c.y() - half, width, half * 2), 2, 2);
}

// The horizontal bar of plusSign() with the same defaults, so a plus and a minus icon match in
// length and thickness.
void minusSign(QPainter &p, const QColor &colour, const QPointF &c = QPointF(24, 24), qreal half = 16, qreal width = 8)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(c.x() - half, c.y() - width / 2, half * 2, width), 2, 2);
}

// Made of strokes, not filled bars, so the round caps add half the width beyond the end points.
// With the defaults the lines run from 11 to 37, and the drawn cross covers 7.5 to 40.5.
void crossSign(QPainter &p, const QColor &colour, const QPointF &c = QPointF(24, 24), qreal half = 13, qreal width = 7)
{
    p.setPen(QPen(colour, width, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c + QPointF(-half, -half), c + QPointF(half, half));
    p.drawLine(c + QPointF(-half, half), c + QPointF(half, -half));
}

// The factor s scales the three points and the pen together, which keeps the tick's proportions.
// At 1 and the default centre it runs (10, 24), (20, 34), (39, 13).
void tickSign(QPainter &p, const QColor &colour, const QPointF &c = QPointF(24, 24), qreal s = 1)
{
    p.setPen(QPen(colour, 7 * s, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // An open path is still filled when a brush is set, so a brush left over from an earlier shape
    // would paint a triangle inside the tick.
    p.setBrush(Qt::NoBrush);
    QPainterPath path;
    path.moveTo(c + QPointF(-14, 0) * s);
    path.lineTo(c + QPointF(-4, 10) * s);
    path.lineTo(c + QPointF(15, -11) * s);
    p.drawPath(path);
}

// A glyph drawn as an outline path, centred in the rectangle.
void glyph(QPainter &p, const QRectF &r, const QString &text, const QColor &colour, qreal pixelSize,
           bool bold = true, const QString &family = QStringLiteral("DejaVu Sans"))
{
    // When the family is not installed Qt picks a substitute, so the lettering of the pictures can
    // differ between machines. Working with fonts also needs the QGuiApplication that main()
    // creates first.
    QFont font(family);
    // The size is cut to whole pixels: a badge of radius 19 asks for 26.6 and gets 26.
    font.setPixelSize(int(pixelSize));
    font.setBold(bold);
    QPainterPath path;
    path.addText(0, 0, font, text);
    // Centring goes by the box of the drawn outline and not by the font's ascent and advance. That
    // puts a lone "?" or "!" in the exact middle, and it also means that text with descenders sits
    // higher than text without.
    const QRectF box = path.boundingRect();
    path.translate(r.center() - box.center());
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// Takes its edge from the fill colour, so callers pass one colour. The pen adds 0.75 outside the
// radius, which counts for a disc placed close to the picture's border.
void disc(QPainter &p, const QPointF &c, qreal r, const QColor &colour)
{
    p.setPen(outline(colour.darker(130), 1.5));
    p.setBrush(colour);
    p.drawEllipse(c, r, r);
}

// A disc with a white glyph at 1.4 times the radius. The rectangle handed to glyph() is the square
// round the disc; only its centre matters there, as glyph() neither clips nor shrinks the text to
// fit.
void badge(QPainter &p, const QPointF &c, qreal r, const QColor &colour, const QString &text)
{
    disc(p, c, r, colour);
    glyph(p, QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), text, Qt::white, r * 1.4);
}

// Draws the body, then the lid over its upper edge, then two bands. All three curves use ellipses
// of the same height e, 22 % of r, which makes the rims look parallel. For QRectF(10, 4, 28, 40) e
// is 8.8.
void cylinder(QPainter &p, const QRectF &r, const QColor &colour)
{
    const qreal e = r.height() * 0.22;
    QPainterPath body;
    body.moveTo(r.left(), r.top() + e / 2);
    body.lineTo(r.left(), r.bottom() - e / 2);
    // Qt counts arc angles counter-clockwise from the right. From 180 over +180 degrees the path
    // passes the lowest point from left to right; the later arc from 0 over -180 runs back from
    // right to left along the front edge of the lid.
    body.arcTo(QRectF(r.left(), r.bottom() - e, r.width(), e), 180, 180);
    body.lineTo(r.right(), r.top() + e / 2);
    body.arcTo(QRectF(r.left(), r.top(), r.width(), e), 0, -180);
    p.setPen(outline(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawPath(body);
    p.setBrush(colour.lighter(135));
    p.drawEllipse(QRectF(r.left(), r.top(), r.width(), e));
    p.setBrush(Qt::NoBrush);
    for (int band = 1; band <= 2; ++band) {
        // The bands divide the height without the rim into three. For the rectangle from y 4 with
        // height 40 their boxes start at 4 + 31.2 / 3 = 14.4 and at 24.8, and just the lower half
        // of each ellipse is drawn.
        const qreal y = r.top() + (r.height() - e) * band / 3;
        // drawArc() takes sixteenths of a degree, whereas arcTo() above takes whole degrees, hence
        // the factor 16 here.
        p.drawArc(QRectF(r.left(), y, r.width(), e), 180 * 16, 180 * 16);
    }
}

// rows includes the coloured head row, so a grid with rows = 5 has four rows below the head. Both
// counts are divisors and have to be at least 1.
void grid(QPainter &p, const QRectF &r, int rows, int cols, const QColor &head)
{
    p.setPen(outline(Colour::grey, 1.5));
    p.setBrush(Colour::paper);
    p.drawRect(r);
    const qreal rowHeight = r.height() / rows;
    p.setBrush(head);
    p.drawRect(QRectF(r.left(), r.top(), r.width(), rowHeight));
    // Starts at 2 because the line under the head is already there as the lower edge of the head's
    // rectangle. For QRectF(4, 6, 40, 36) with 5 rows of 7.2 the lines lie at y 20.4, 27.6, 34.8
    // and 42, the last on the frame itself.
    for (int i = 2; i < rows + 1; ++i)
        p.drawLine(QPointF(r.left(), r.top() + i * rowHeight), QPointF(r.right(), r.top() + i * rowHeight));
    for (int j = 1; j < cols; ++j) {
        const qreal x = r.left() + j * r.width() / cols;
        p.drawLine(QPointF(x, r.top()), QPointF(x, r.bottom()));
    }
}

// The title bar has a fixed height of 8 whatever the size of r, so callers place their content by
// their own offset from the top.
void window(QPainter &p, const QRectF &r, const QColor &title)
{
    p.setPen(outline(Colour::grey, 1.5));
    p.setBrush(Colour::paper);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(title);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), 8), 2, 2);
}

void person(QPainter &p, const QPointF &c, qreal s, const QColor &colour)
{
    p.setPen(outline(colour.darker(140), 1.5));
    p.setBrush(colour);
    QPainterPath body;
    body.moveTo(c + QPointF(-13, 18) * s);
    // The control points at y 2 pull the curve up without it reaching them: its highest point is
    // 18 / 4 + 2 * 3 / 4 = 6, which leaves a gap of 5 to the head's lower edge at 1.
    body.cubicTo(c + QPointF(-13, 2) * s, c + QPointF(13, 2) * s, c + QPointF(13, 18) * s);
    body.closeSubpath();
    p.drawPath(body);
    p.setBrush(colour.lighter(125));
    p.drawEllipse(c + QPointF(0, -7) * s, 8 * s, 8 * s);
}

void envelope(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.setPen(outline(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawRoundedRect(r, 2, 2);
    QPainterPath flap;
    // The flap is a V of lines that starts 1 inside the upper corners, so that its ends stay
    // within the rounded outline. For QRectF(4, 10, 40, 28) it meets at (24, 26.24).
    flap.moveTo(r.topLeft() + QPointF(1, 1));
    flap.lineTo(r.center().x(), r.top() + r.height() * 0.58);
    flap.lineTo(r.topRight() + QPointF(-1, 1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(flap);
}

// The handle goes first so that the lens and its rim cover its inner end. The handle starts at
// 0.72 r along both axes, about 1.02 r from the centre and thus on the rim, and ends at 1.57 r.
// For a lens of radius 13 at (19, 19) that is from 28.4 to 39.4.
void magnifier(QPainter &p, const QPointF &c, qreal r, const QColor &colour)
{
    p.setPen(QPen(colour.darker(120), r * 0.55, Qt::SolidLine, Qt::RoundCap));
    const QPointF handle = c + QPointF(r, r) * 0.72;
    p.drawLine(handle, handle + QPointF(r, r) * 0.85);
    p.setPen(outline(colour, r * 0.3));
    // The glass is partly transparent: on detail.png the text lines of the page below shine
    // through faintly.
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(c, r, r);
}

// Draws a pencil lying from its blunt end at from to its point at to. The last 9 units are the
// sharpened tip and the rest is the shaft, so the distance has to be more than 9. From (22, 44) to
// (44, 18) the length is about 34.1, of which about 25.1 is shaft.
void pencil(QPainter &p, const QPointF &from, const QPointF &to, const QColor &colour)
{
    const QLineF line(from, to);
    p.save();
    p.translate(from);
    // QLineF measures angles counter-clockwise and the painter turns clockwise, hence the minus
    // sign. Afterwards the x axis runs along the pencil, and the shapes below need only its
    // length.
    p.rotate(-line.angle());
    const qreal length = line.length();
    QPainterPath body;
    body.addRect(QRectF(0, -4, length - 9, 8));
    p.setPen(outline(Colour::dark, 1.5));
    p.setBrush(colour);
    p.drawPath(body);
    QPainterPath tip;
    tip.moveTo(length - 9, -4);
    tip.lineTo(length, 0);
    tip.lineTo(length - 9, 4);
    tip.closeSubpath();
    p.setBrush(QColor(0xf3, 0xd9, 0xa8));
    p.drawPath(tip);
    p.setBrush(Colour::red.lighter(120));
    p.drawRect(QRectF(-3, -4, 4, 8));
    p.restore();
}

// Places 2 * points corners round c, alternating between r and r * inner, beginning at the top
// (-90 degrees). The default gives ten corners 36 degrees apart. The Kazakh flag uses 16 points
// with an inner share of 0.7, which turns the star into a sun.
QPainterPath starPath(const QPointF &c, qreal r, qreal inner = 0.45, int points = 5)
{
    QPainterPath path;
    for (int i = 0; i < points * 2; ++i) {
        const qreal a = -M_PI / 2 + i * M_PI / points;
        const qreal radius = (i % 2 == 0) ? r : r * inner;
        const QPointF pt = c + QPointF(qCos(a), qSin(a)) * radius;
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// The filled and outlined form for icons; the flags call starPath() directly, because their stars
// have no edge and another inner share.
void star(QPainter &p, const QPointF &c, qreal r, const QColor &colour)
{
    p.setPen(outline(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawPath(starPath(c, r));
}

void clock(QPainter &p, const QPointF &c, qreal r, const QColor &colour)
{
    p.setPen(outline(colour.darker(130), 2.5));
    p.setBrush(Colour::paper);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(Colour::dark, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(0, -r * 0.65));
    p.drawLine(c, c + QPointF(r * 0.5, 0));
}

// Draws the sheet, the coloured head over the top 28 %, twelve day cells and two binding rings.
// The rings stick out 3 above r, plus 1.5 for their round caps, so r should leave that much room
// at the top.
void calendar(QPainter &p, const QRectF &r, const QColor &colour)
{
    p.setPen(outline(Colour::grey, 1.5));
    p.setBrush(Colour::paper);
    p.drawRoundedRect(r, 3, 3);
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.28), 3, 3);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::grey);
    const qreal top = r.top() + r.height() * 0.4;
    // Cells are sized from the width alone, in both directions. For QRectF(5, 8, 38, 36) a cell
    // unit is 7.6, the rows start at y 22.4, 28.86 and 35.32, and the last one ends at 39.12,
    // above the bottom at 44. A wide and low rectangle would push the last row past the sheet.
    const qreal cell = r.width() / 5;
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            p.drawRect(QRectF(r.left() + cell * (col + 0.6), top + row * cell * 0.85, cell * 0.55, cell * 0.5));
    p.setPen(QPen(Colour::dark, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(r.left() + r.width() * 0.28, r.top() - 3), QPointF(r.left() + r.width() * 0.28, r.top() + 4));
    p.drawLine(QPointF(r.left() + r.width() * 0.72, r.top() - 3), QPointF(r.left() + r.width() * 0.72, r.top() + 4));
}

void padlock(QPainter &p, const QColor &colour, bool open = false)
{
    // An open lock has its shackle lifted, free on the right.
    const qreal lift = open ? 6 : 0;
    // The shackle is the upper half of an ellipse, whose ends lie at y 18 when closed and at 12
    // when open. The left leg reaches from there to 22 in both cases, which is why it gets longer
    // when the lock opens.
    p.setPen(QPen(Colour::grey, 4.5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(14, 6 - lift, 20, 24), 0, 180 * 16);
    p.drawLine(QPointF(14, 18 - lift), QPointF(14, 22));
    if (!open)
        p.drawLine(QPointF(34, 18), QPointF(34, 22));
    p.setPen(outline(colour.darker(140), 1.5));
    p.setBrush(colour);
    // Painted after the shackle, so the body, which begins at y 21, covers the lower ends of the
    // legs at y 22.
    p.drawRoundedRect(QRectF(9, 21, 30, 22), 3, 3);
    p.setBrush(Colour::dark);
    p.drawEllipse(QPointF(24, 30), 3, 3);
    p.drawRect(QRectF(23, 31, 2, 7));
}

// Two links of length 20 that overlap by 6 round c, together 34 long before scaling. The corner
// radius equals half of a link's height, which makes the ends half circles. The turn by -45
// degrees lets the chain rise to the right.
void chain(QPainter &p, const QPointF &c, qreal s, const QColor &colour)
{
    p.save();
    p.translate(c);
    p.rotate(-45);
    p.setPen(QPen(colour, 4.5 * s, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(-17 * s, -6 * s, 20 * s, 12 * s), 6 * s, 6 * s);
    p.drawRoundedRect(QRectF(-3 * s, -6 * s, 20 * s, 12 * s), 6 * s, 6 * s);
    p.restore();
}

// r is the case alone. The neck and foot hang 7 below it, so QRectF(4, 6, 40, 28) ends at y 34 and
// the foot at y 41; what stands under a monitor has to allow for that.
void monitor(QPainter &p, const QRectF &r, const QColor &screen)
{
    p.setPen(outline(Colour::dark, 1.5));
    p.setBrush(Colour::grey);
    p.drawRoundedRect(r, 2, 2);
    p.setBrush(screen);
    p.drawRect(r.adjusted(3, 3, -3, -3));
    p.setBrush(Colour::grey);
    const qreal cx = r.center().x();
    p.drawRect(QRectF(cx - 3, r.bottom(), 6, 4));
    p.drawRoundedRect(QRectF(cx - r.width() * 0.3, r.bottom() + 4, r.width() * 0.6, 3), 1, 1);
}

// Three equal units stacked in r, with a gap of 2 taken from the lower end of each. A height of 42
// gives slots 12 high at 4, 18 and 32 below one another when r starts at y 4. The pen is set
// inside the loop because the lamp and the slit are drawn without one.
void serverBox(QPainter &p, const QRectF &r)
{
    const qreal unit = r.height() / 3;
    for (int i = 0; i < 3; ++i) {
        const QRectF slot(r.left(), r.top() + i * unit, r.width(), unit - 2);
        p.setPen(outline(Colour::dark, 1.5));
        p.setBrush(Colour::grey.lighter(130));
        p.drawRoundedRect(slot, 2, 2);
        p.setPen(Qt::NoPen);
        p.setBrush(Colour::green.lighter(130));
        p.drawEllipse(QPointF(slot.right() - 6, slot.center().y()), 2, 2);
        p.setBrush(Colour::dark);
        p.drawRect(QRectF(slot.left() + 5, slot.center().y() - 1, slot.width() * 0.45, 2));
    }
}

void bubble(QPainter &p, const QRectF &r, const QColor &colour)
{
    QPainterPath path;
    path.addRoundedRect(r, 6, 6);
    QPainterPath tail;
    // The tail starts 2 above the lower edge so that it overlaps the box, and hangs 8 below it.
    // For QRectF(4, 6, 40, 28) its point is at y 42.
    tail.moveTo(r.left() + r.width() * 0.22, r.bottom() - 2);
    tail.lineTo(r.left() + r.width() * 0.12, r.bottom() + 8);
    tail.lineTo(r.left() + r.width() * 0.45, r.bottom() - 2);
    tail.closeSubpath();
    // Joining the two paths leaves one outline; drawn separately, the edge of the box would cut
    // across the root of the tail.
    path = path.united(tail);
    p.setPen(outline(colour.darker(140), 1.5));
    p.setBrush(colour);
    p.drawPath(path);
}

void globe(QPainter &p, const QPointF &c, qreal r, const QColor &colour)
{
    p.setPen(outline(colour.darker(140), 2));
    p.setBrush(colour.lighter(150));
    p.drawEllipse(c, r, r);
    p.setBrush(Qt::NoBrush);
    // The narrow ellipse stands for the two side meridians; with the straight lines after it, for
    // the middle meridian and the equator, it needs no fill, or it would cover the disc.
    p.drawEllipse(c, r * 0.45, r);
    p.drawLine(c - QPointF(r, 0), c + QPointF(r, 0));
    p.drawLine(c - QPointF(0, r), c + QPointF(0, r));
    const qreal y = r * 0.5;
    // Half the length of a chord at the height y, by Pythagoras, so the parallels end exactly on
    // the circle. With r = 19 they lie 9.5 above and below the centre and reach 16.45 to each
    // side.
    const qreal half = qSqrt(r * r - y * y);
    p.drawLine(c + QPointF(-half, -y), c + QPointF(half, -y));
    p.drawLine(c + QPointF(-half, y), c + QPointF(half, y));
}

// Sky, sun and hills are drawn in that order, so the hills may cover the sun. The filled sky hides
// whatever lies below, which lets images.png lay one picture over another.
void picture(QPainter &p, const QRectF &r)
{
    p.setPen(outline(Colour::grey, 1.5));
    p.setBrush(Colour::lightBlue.lighter(120));
    p.drawRoundedRect(r, 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::yellow);
    p.drawEllipse(QPointF(r.right() - r.width() * 0.25, r.top() + r.height() * 0.3), r.width() * 0.1, r.width() * 0.1);
    QPainterPath hills;
    // The hills keep 1 away from the left, right and lower edge, so that the frame drawn before
    // them stays visible.
    hills.moveTo(r.left() + 1, r.bottom() - 1);
    hills.lineTo(r.left() + r.width() * 0.35, r.top() + r.height() * 0.4);
    hills.lineTo(r.left() + r.width() * 0.6, r.top() + r.height() * 0.7);
    hills.lineTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.55);
    hills.lineTo(r.right() - 1, r.bottom() - 1);
    hills.closeSubpath();
    p.setBrush(Colour::green);
    p.drawPath(hills);
}

// Two arcs of 130 degrees, from 30 to 160 and from 210 to 340, leave gaps of 50 degrees in which
// the arrow heads have room. Flat caps let the strokes end at these angles, where round ones would
// stick out next to the heads.
void circularArrows(QPainter &p, const QPointF &c, qreal r, const QColor &colour)
{
    p.setPen(QPen(colour, 5, Qt::SolidLine, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    const QRectF box(c.x() - r, c.y() - r, 2 * r, 2 * r);
    p.drawArc(box, 30 * 16, 130 * 16);
    p.drawArc(box, 210 * 16, 130 * 16);
    // A head at the counter-clockwise end of each arc, along the arc.
    const auto head = [&](qreal degrees) {
        const qreal a = qDegreesToRadians(degrees);
        const QPointF at = c + QPointF(qCos(a), -qSin(a)) * r;
        // In screen coordinates the point at angle a is (cos a, -sin a), and going
        // counter-clockwise from there the direction is (-sin a, -cos a). atan2 takes y first and
        // gives the clockwise angle that triangle() expects. At 160 degrees the direction is
        // (-0.34, 0.94), or 110 degrees: down and slightly to the left.
        triangle(p, qRadiansToDegrees(qAtan2(-qCos(a), -qSin(a))), colour, at, 11);
    };
    head(160);
    head(340);
}

void funnel(QPainter &p, const QColor &colour)
{
    QPainterPath path;
    path.moveTo(6, 8);
    path.lineTo(42, 8);
    path.lineTo(28, 25);
    path.lineTo(28, 40);
    path.lineTo(20, 44);
    path.lineTo(20, 25);
    path.closeSubpath();
    p.setPen(outline(colour.darker(140), 2));
    p.setBrush(colour);
    p.drawPath(path);
}

void book(QPainter &p, const QColor &colour)
{
    p.setPen(outline(colour.darker(140), 2));
    p.setBrush(colour);
    p.drawRoundedRect(QRectF(9, 5, 30, 38), 2, 2);
    // The strip of pages lies over the lower end of the cover from x 12 to its right edge, so the
    // cover stays visible on the left as the spine.
    p.setBrush(Colour::paper);
    p.drawRect(QRectF(12, 37, 27, 6));
    p.setPen(QPen(Colour::paper, 2));
    p.drawLine(QPointF(16, 14), QPointF(33, 14));
    p.drawLine(QPointF(16, 20), QPointF(29, 20));
}

void wrench(QPainter &p, const QPointF &from, const QPointF &to, const QColor &colour)
{
    p.setPen(QPen(colour, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(from, to);
    // The line is taken backwards, from to to from, so that after the turn the x axis points away
    // from the shaft. The notch lies on that side and the jaw therefore opens outwards at from.
    const QLineF line(to, from);
    p.save();
    p.translate(from);
    p.rotate(-line.angle());
    p.setPen(outline(colour.darker(140), 1.5));
    p.setBrush(colour);
    QPainterPath jaw;
    jaw.addEllipse(QPointF(0, 0), 8, 8);
    QPainterPath notch;
    // The notch is 10 long and the jaw's radius is 8, so the cut goes right through the rim
    // instead of leaving a closed slot.
    notch.addRect(QRectF(0, -3, 10, 6));
    p.drawPath(jaw.subtracted(notch));
    p.restore();
}

// from is the tip of the blade and to the end of the handle. The blade takes 55 % of the length:
// from (40, 40) to (10, 10) the change is at (23.5, 23.5). The handle is drawn second, and its
// round cap covers the joint.
void screwdriver(QPainter &p, const QPointF &from, const QPointF &to, const QColor &handle)
{
    const QPointF mid = from + (to - from) * 0.55;
    p.setPen(QPen(Colour::grey, 3.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(from, mid);
    p.setPen(QPen(handle, 8, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(mid, to);
}

// Works from back to front: the sheet going in, the case over its lower end, then the printed
// sheet over the case. textLines() sets a pen of its own, so the pen has to be set again for the
// lamp after it.
void printer(QPainter &p)
{
    p.setPen(outline(Colour::dark, 1.5));
    p.setBrush(Colour::paper);
    p.drawRect(QRectF(14, 5, 20, 14));
    p.setBrush(Colour::grey.lighter(140));
    p.drawRoundedRect(QRectF(5, 17, 38, 17), 3, 3);
    p.setBrush(Colour::paper);
    p.drawRect(QRectF(13, 28, 22, 15));
    textLines(p, QRectF(17, 33, 14, 6), 2);
    p.setPen(Qt::NoPen);
    p.setBrush(Colour::green);
    p.drawEllipse(QPointF(37, 22), 2, 2);
}

// Each row gets an equal band and sits in its middle, unlike textLines(), which puts the first and
// last line on the edges. Four rows in QRectF(6, 6, 36, 36) are 9 high and centred at y 10.5,
// 19.5, 28.5 and 37.5.
void listRows(QPainter &p, const QRectF &r, int rows, const QColor &bullet)
{
    const qreal step = r.height() / rows;
    for (int i = 0; i < rows; ++i) {
        const qreal y = r.top() + step * (i + 0.5);
        p.setPen(Qt::NoPen);
        p.setBrush(bullet);
        p.drawRect(QRectF(r.left(), y - 3, 6, 6));
        p.setPen(QPen(Colour::grey, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(r.left() + 11, y), QPointF(r.right(), y));
    }
}

// Three dots centred at x 11, 24 and 37; callers choose just the height, for instance 20 to centre
// them in the speech bubble.
void dots(QPainter &p, const QColor &colour, qreal y = 24)
{
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(24 + i * 13, y), 4.5, 4.5);
}

// Three sides of a box with the top open. Export and import draw the tray first and then an arrow
// into the opening.
void trayBox(QPainter &p, const QColor &colour)
{
    QPainterPath tray;
    tray.moveTo(6, 26);
    tray.lineTo(6, 42);
    tray.lineTo(42, 42);
    tray.lineTo(42, 26);
    p.setPen(QPen(colour.darker(130), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(tray);
}

// --- flags: the cloth, 44 × 30 in the middle of the square

const QRectF cloth(2, 9, 44, 30);

// Divides the cloth evenly, from top to bottom or, when vertical, from left to right. Three
// colours give stripes 10 high or about 14.7 wide. A stripe of double width is made by naming its
// colour twice in a row, as the Spanish flag does.
void stripes(QPainter &p, const QList<QColor> &colours, bool vertical)
{
    p.setPen(Qt::NoPen);
    const int n = colours.size();
    for (int i = 0; i < n; ++i) {
        p.setBrush(colours[i]);
        if (vertical)
            p.drawRect(QRectF(cloth.left() + cloth.width() * i / n, cloth.top(), cloth.width() / n, cloth.height()));
        else
            p.drawRect(QRectF(cloth.left(), cloth.top() + cloth.height() * i / n, cloth.width(), cloth.height() / n));
    }
}

void flagFrame(QPainter &p)
{
    // A thin translucent line that separates white parts of a flag from a white background. Moving
    // the rectangle in by 0.5 keeps the 1 wide pen wholly inside the cloth and on whole pixels; on
    // the edge itself it would smear over two.
    p.setPen(QPen(QColor(0, 0, 0, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(cloth.adjusted(0.5, 0.5, -0.5, -0.5));
}

void unionFlag(QPainter &p)
{
    const QColor navy(0x1f, 0x3a, 0x80);
    const QColor crimson(0xc8, 0x10, 0x2e);
    p.setPen(Qt::NoPen);
    p.setBrush(navy);
    p.drawRect(cloth);
    p.save();
    // Wide diagonal strokes ending in the corners stick out beyond them, so the cloth clips them.
    // The restore at the end lifts the clip again.
    p.setClipRect(cloth);
    p.setPen(QPen(Qt::white, 6));
    p.drawLine(cloth.topLeft(), cloth.bottomRight());
    p.drawLine(cloth.bottomLeft(), cloth.topRight());
    p.setPen(QPen(crimson, 2));
    p.drawLine(cloth.topLeft(), cloth.bottomRight());
    p.drawLine(cloth.bottomLeft(), cloth.topRight());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The white cross goes over the diagonals and the red one over the white. Widths of 10 and 6
    // leave a white border of 2 on both sides of the red.
    p.drawRect(QRectF(cloth.center().x() - 5, cloth.top(), 10, cloth.height()));
    p.drawRect(QRectF(cloth.left(), cloth.center().y() - 5, cloth.width(), 10));
    p.setBrush(crimson);
    p.drawRect(QRectF(cloth.center().x() - 3, cloth.top(), 6, cloth.height()));
    p.drawRect(QRectF(cloth.left(), cloth.center().y() - 3, cloth.width(), 6));
    p.restore();
}

// --- the catalogue

struct Icon
{
    QString path;      // the resource path
    // Called once by main() with an antialiasing painter on a fully transparent image, so whatever
    // the function leaves unpainted stays transparent.
    Draw draw;
    // The size of the canvas in pixels. Drawings are not scaled to it: an entry with another size
    // has to use coordinates that fit that size.
    QSize size = QSize(48, 48);
    bool disabled = false; // the picture drawn, greyed out
};

// Builds the list of pictures without painting anything; the drawing functions run later in
// main(). Each path has to begin with ":/", a prefix and "/img/", or main() stops with an error.
// Paths should also be unique, as nothing here checks it: a repeated one would overwrite the
// earlier picture and be listed twice in the resource file.
QList<Icon> catalogue()
{
    using namespace Colour;
    QList<Icon> icons;
    const auto add = [&](const QString &path, Draw draw, QSize size = QSize(48, 48)) {
        icons << Icon{path, std::move(draw), size, false};
    };
    // Takes the same drawing as the normal icon and leaves the greying to main(), so a disabled
    // variant needs no drawing of its own. The size is fixed at 48 × 48.
    const auto addDisabled = [&](const QString &path, Draw draw) {
        icons << Icon{path, std::move(draw), QSize(48, 48), true};
    };
    // The part between ":/" and the next slash becomes the resource prefix, and the rest is the
    // file below the resources folder. So img and doc share the prefix img, and emb and flags
    // share emb, although they lie in different folders.
    const QString ctrl = QStringLiteral(":/ctrl/img/ctrl/");
    const QString tool = QStringLiteral(":/tool/img/tool/");
    const QString field = QStringLiteral(":/field/img/field/");
    const QString img = QStringLiteral(":/img/img/");
    const QString doc = QStringLiteral(":/img/img/doc/");
    const QString map = QStringLiteral(":/map/img/map/");
    const QString emb = QStringLiteral(":/emb/img/emb/icons/");
    const QString flags = QStringLiteral(":/emb/img/emb/countries/");

    // Controls and objects.
    add(ctrl + "compress.png", [](QPainter &p) {
        cylinder(p, QRectF(13, 10, 22, 28), blue);
        // The upper triangle points down and the lower one up, so the two press the cylinder
        // together from both ends.
        triangle(p, 90, orange, QPointF(24, 5), 9);
        triangle(p, -90, orange, QPointF(24, 43), 9);
    });
    add(ctrl + "connect.png", [](QPainter &p) {
        monitor(p, QRectF(2, 6, 22, 17), lightBlue);
        monitor(p, QRectF(24, 21, 22, 17), lightBlue);
        p.setPen(QPen(green, 3, Qt::DashLine));
        p.drawLine(QPointF(13, 32), QPointF(22, 32));
        p.drawLine(QPointF(26, 13), QPointF(35, 13));
    });
    add(ctrl + "constructor.png", [](QPainter &p) {
        grid(p, QRectF(4, 6, 30, 30), 4, 2, lightBlue);
        pencil(p, QPointF(22, 44), QPointF(44, 18), orange);
    });
    add(ctrl + "control.png", [](QPainter &p) {
        for (int i = 0; i < 3; ++i) {
            const qreal y = 10 + i * 14;
            p.setPen(QPen(grey, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(6, y), QPointF(42, y));
            // The nested choice puts the knobs of the three sliders at x 14, 30 and 22, from top
            // to bottom, with the middle one in orange.
            disc(p, QPointF(i == 1 ? 30 : (i == 0 ? 14 : 22), y), 5, i == 1 ? orange : blue);
        }
    });
    add(ctrl + "copy.png", [](QPainter &p) {
        // The rear page comes first and carries no text lines, since the front page covers most of
        // it.
        page(p, QRectF(6, 4, 24, 32));
        page(p, QRectF(18, 12, 24, 32));
        textLines(p, QRectF(22, 26, 15, 12), 3);
    });
    add(ctrl + "edit.png", [](QPainter &p) {
        page(p, QRectF(6, 4, 28, 38));
        textLines(p, QRectF(11, 16, 17, 16), 4);
        pencil(p, QPointF(20, 44), QPointF(44, 16), orange);
    });
    add(ctrl + "exclamation.png", [](QPainter &p) {
        QPainterPath path;
        path.moveTo(24, 4);
        path.lineTo(45, 42);
        path.lineTo(3, 42);
        path.closeSubpath();
        p.setPen(outline(orange.darker(130), 2.5));
        p.setBrush(yellow);
        p.drawPath(path);
        // The rectangle starts at y 14, below the triangle's tip, so the mark is centred at y 28,
        // where the triangle is wide enough to hold it.
        glyph(p, QRectF(3, 14, 42, 28), QStringLiteral("!"), dark, 26);
    });
    add(ctrl + "export.png", [](QPainter &p) {
        trayBox(p, grey);
        // Pointing up at scale 0.8, the tip is at 20 - 14.4 = 5.6 and the tail at 32.8, still
        // above the tray's floor at 42. Import uses the same centre turned round, with the tip at
        // 34.4.
        arrow(p, -90, green, QPointF(24, 20), 0.8);
    });
    add(ctrl + "folder.png", [](QPainter &p) { folder(p); });
    add(ctrl + "folders.png", [](QPainter &p) {
        folder(p, QRectF(2, 4, 32, 24), folderYellow.darker(110));
        folder(p, QRectF(12, 16, 32, 26));
    });
    add(ctrl + "form_balance.png", [](QPainter &p) {
        p.setPen(QPen(dark, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(24, 8), QPointF(24, 40));
        p.drawLine(QPointF(8, 12), QPointF(40, 12));
        p.drawLine(QPointF(14, 42), QPointF(34, 42));
        p.setPen(outline(orange.darker(130), 1.5));
        p.setBrush(orange);
        // The chord covers the lower half of its circle, so the pans have flat tops at y 22, the
        // height at which the strings below end.
        p.drawChord(QRectF(2, 14, 16, 16), 180 * 16, 180 * 16);
        p.drawChord(QRectF(30, 14, 16, 16), 180 * 16, 180 * 16);
        p.setPen(QPen(grey, 1.5));
        p.drawLine(QPointF(8, 12), QPointF(3, 22));
        p.drawLine(QPointF(8, 12), QPointF(17, 22));
        p.drawLine(QPointF(40, 12), QPointF(31, 22));
        p.drawLine(QPointF(40, 12), QPointF(45, 22));
    });
    add(ctrl + "form_html.png", [](QPainter &p) {
        window(p, QRectF(3, 6, 42, 36), teal);
        glyph(p, QRectF(3, 16, 42, 26), QStringLiteral("</>"), teal.darker(120), 17);
    });
    add(ctrl + "form_link.png", [](QPainter &p) {
        window(p, QRectF(3, 4, 36, 32), blue);
        textLines(p, QRectF(8, 18, 24, 10), 3);
        chain(p, QPointF(34, 36), 0.7, orange);
    });
    add(ctrl + "form_result.png", [](QPainter &p) {
        window(p, QRectF(3, 6, 42, 36), purple);
        // 0x03a3 is the Greek capital sigma, the usual sign for a sum.
        glyph(p, QRectF(3, 15, 42, 27), QString(QChar(0x03a3)), purple, 22);
    });
    add(ctrl + "form_sms.png", [](QPainter &p) {
        bubble(p, QRectF(4, 6, 40, 28), green);
        dots(p, Qt::white, 20);
    });
    add(ctrl + "form_table.png", [](QPainter &p) { grid(p, QRectF(4, 6, 40, 36), 5, 3, blue.lighter(140)); });
    add(ctrl + "import.png", [](QPainter &p) {
        trayBox(p, grey);
        arrow(p, 90, blue, QPointF(24, 20), 0.8);
    });
    add(ctrl + "local.png", [](QPainter &p) { monitor(p, QRectF(4, 6, 40, 28), lightBlue); });
    add(ctrl + "magic.png", [](QPainter &p) {
        p.setPen(QPen(dark, 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 42), QPointF(30, 20));
        // Repaints the last stretch of the stick in white. The flat cap makes the white begin with
        // a straight edge across the stick.
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(QPointF(26, 24), QPointF(30, 20));
        star(p, QPointF(34, 14), 10, yellow);
        star(p, QPointF(14, 10), 5, orange);
        star(p, QPointF(42, 32), 4, orange);
    });
    add(ctrl + "max.png", [](QPainter &p) {
        p.setPen(outline(dark, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(10, 10, 28, 28));
        p.drawLine(QPointF(10, 14), QPointF(38, 14));
    });
    add(ctrl + "min.png", [](QPainter &p) {
        p.setPen(QPen(dark, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(10, 36), QPointF(38, 36));
    });
    add(ctrl + "more.png", [](QPainter &p) { dots(p, dark); });
    add(ctrl + "new_folder.png", [](QPainter &p) {
        folder(p, QRectF(2, 8, 38, 30));
        disc(p, QPointF(36, 34), 10, green);
        plusSign(p, Qt::white, QPointF(36, 34), 6, 3.5);
    });
    add(ctrl + "obj_link.png", [](QPainter &p) {
        cylinder(p, QRectF(6, 4, 26, 34), blue);
        chain(p, QPointF(34, 36), 0.7, orange);
    });
    add(ctrl + "obj_list.png", [](QPainter &p) {
        cylinder(p, QRectF(4, 4, 24, 32), blue);
        p.setPen(outline(grey, 1.5));
        p.setBrush(paper);
        // The filled card covers the corner of the cylinder first, so that the rows are drawn on a
        // plain ground.
        p.drawRoundedRect(QRectF(22, 22, 22, 22), 2, 2);
        listRows(p, QRectF(25, 24, 16, 18), 3, orange);
    });
    add(ctrl + "ok.png", [](QPainter &p) { tickSign(p, green); });
    add(ctrl + "print.png", [](QPainter &p) { printer(p); });
    add(ctrl + "projects.png", [](QPainter &p) {
        folder(p, QRectF(2, 8, 40, 32));
        cylinder(p, QRectF(26, 22, 18, 22), blue);
    });
    add(ctrl + "quit.png", [](QPainter &p) { crossSign(p, dark, QPointF(24, 24), 12, 4); });
    add(ctrl + "recalc.png", [](QPainter &p) { circularArrows(p, QPointF(24, 24), 15, green); });
    add(ctrl + "restore.png", [](QPainter &p) {
        p.setPen(outline(dark, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(16, 8, 24, 22));
        // The front window is almost opaque and hides the part of the rear one that lies behind
        // it; with no brush both outlines would cross.
        p.setBrush(QColor(255, 255, 255, 230));
        p.drawRect(QRectF(8, 18, 24, 22));
        p.drawLine(QPointF(8, 22), QPointF(32, 22));
    });
    add(ctrl + "server.png", [](QPainter &p) { serverBox(p, QRectF(8, 4, 32, 42)); });
    add(ctrl + "sum.png", [](QPainter &p) { glyph(p, QRectF(4, 4, 40, 40), QString(QChar(0x03a3)), blue, 40); });
    add(ctrl + "user.png", [](QPainter &p) { person(p, QPointF(24, 24), 1.2, blue); });
    // Has a prefix of its own, btn, and so gets a separate block in the resource file. It is drawn
    // in light grey directly and does not pass through greyedOut().
    add(QStringLiteral(":/btn/img/btn/down_dis.png"), [](QPainter &p) { triangle(p, 90, grey.lighter(140), QPointF(24, 22), 22); });

    // Tool bar.
    add(tool + "add.png", [](QPainter &p) { plusSign(p, green); });
    add(tool + "cancel.png", [](QPainter &p) { crossSign(p, red); });
    add(tool + "copyright.png", [](QPainter &p) {
        p.setPen(outline(blue, 4));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(24, 24), 19, 19);
        glyph(p, QRectF(4, 4, 40, 40), QStringLiteral("C"), blue, 24);
    });
    add(tool + "detail.png", [](QPainter &p) {
        page(p, QRectF(6, 4, 28, 38));
        textLines(p, QRectF(11, 14, 17, 18), 4);
        magnifier(p, QPointF(30, 28), 8, blue);
    });
    // Returns a drawing that keeps its own copies of the angle and the colour. They have to be
    // copies, because main() runs the drawing long after this call has ended and its parameters
    // are gone.
    const auto upDownArrow = [](qreal angle, const QColor &colour) {
        return [angle, colour](QPainter &p) { arrow(p, angle, colour); };
    };
    add(tool + "down.png", [](QPainter &p) { triangle(p, 90, dark, QPointF(24, 22), 22); });
    add(tool + "email.png", [](QPainter &p) { envelope(p, QRectF(4, 10, 40, 28), paper); });
    add(tool + "embedded.png", [](QPainter &p) {
        p.setPen(outline(orange.darker(140), 1.5));
        p.setBrush(orange.lighter(120));
        QPainterPath box;
        box.moveTo(24, 6);
        box.lineTo(42, 14);
        box.lineTo(42, 34);
        box.lineTo(24, 43);
        box.lineTo(6, 34);
        box.lineTo(6, 14);
        box.closeSubpath();
        p.drawPath(box);
        // The right face is painted over the box in the stronger orange. The single line after it,
        // from (6, 14) to (24, 22), completes the edge between the top and the left face.
        p.setBrush(orange);
        QPainterPath side;
        side.moveTo(24, 22);
        side.lineTo(42, 14);
        side.lineTo(42, 34);
        side.lineTo(24, 43);
        side.closeSubpath();
        p.drawPath(side);
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(6, 14), QPointF(24, 22));
        star(p, QPointF(15, 27), 6, yellow);
    });
    add(tool + "filter.png", [](QPainter &p) { funnel(p, blue); });
    add(tool + "help.png", [](QPainter &p) { badge(p, QPointF(24, 24), 19, blue, QStringLiteral("?")); });
    add(tool + "images.png", [](QPainter &p) {
        picture(p, QRectF(10, 4, 34, 26));
        picture(p, QRectF(4, 16, 34, 26));
    });
    add(tool + "initial.png", [](QPainter &p) {
        grid(p, QRectF(4, 6, 40, 30), 4, 2, green.lighter(150));
        star(p, QPointF(38, 38), 8, yellow);
    });
    add(tool + "journal.png", [](QPainter &p) { book(p, teal); });
    // Repeats the drawing of journal.png, so a change to one has to be made in the other as well
    // to keep the pair alike. The same goes for the two refresh icons.
    addDisabled(tool + "journal_dis.png", [](QPainter &p) { book(p, teal); });
    add(tool + "lan.png", [](QPainter &p) {
        // The cables go first and the monitors over them, so the line ends disappear behind the
        // screens.
        p.setPen(QPen(dark, 2.5));
        p.drawLine(QPointF(24, 18), QPointF(24, 30));
        p.drawLine(QPointF(10, 30), QPointF(38, 30));
        p.drawLine(QPointF(10, 30), QPointF(10, 34));
        p.drawLine(QPointF(38, 30), QPointF(38, 34));
        monitor(p, QRectF(14, 2, 20, 14), lightBlue);
        monitor(p, QRectF(1, 33, 18, 10), lightBlue);
        monitor(p, QRectF(29, 33, 18, 10), lightBlue);
    });
    add(tool + "left.png", upDownArrow(180, blue));
    addDisabled(tool + "left_dis.png", upDownArrow(180, blue));
    add(tool + "left_right.png", [](QPainter &p) {
        // A grip of three lines on a canvas of 13 × 12. Adding 0.5 centres the 1 wide pen on a
        // pixel column: the line at 3.5 covers exactly 3 to 4, where one at 3 would blur over two
        // columns. up_down.png is the same turned by 90 degrees.
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        for (int x : {3, 6, 9})
            p.drawLine(QPointF(x + 0.5, 2), QPointF(x + 0.5, 10));
    }, QSize(13, 12));
    add(tool + "letter.png", [](QPainter &p) {
        envelope(p, QRectF(4, 10, 40, 28), yellow.lighter(140));
    });
    add(tool + "list.png", [](QPainter &p) { listRows(p, QRectF(6, 6, 36, 36), 4, blue); });
    add(tool + "macro.png", [](QPainter &p) {
        gear(p, QPointF(20, 22), 16, grey);
        triangle(p, 0, green, QPointF(36, 36), 16);
    });
    add(tool + "map.png", [](QPainter &p) {
        QPolygonF folds;
        folds << QPointF(4, 10) << QPointF(17, 5) << QPointF(31, 10) << QPointF(44, 5) << QPointF(44, 38)
              << QPointF(31, 43) << QPointF(17, 38) << QPointF(4, 43);
        p.setPen(outline(green.darker(130), 1.5));
        p.setBrush(lightGreen);
        p.drawPolygon(folds);
        p.drawLine(QPointF(17, 5), QPointF(17, 38));
        p.drawLine(QPointF(31, 10), QPointF(31, 43));
        QPainterPath pin;
        // The pin starts and ends at its point (24, 34), so the two curves already close the
        // outline. It is drawn after the map's fold lines, which would otherwise run across it.
        pin.moveTo(24, 34);
        pin.cubicTo(QPointF(14, 22), QPointF(16, 10), QPointF(24, 10));
        pin.cubicTo(QPointF(32, 10), QPointF(34, 22), QPointF(24, 34));
        p.setPen(outline(red.darker(130), 1.5));
        p.setBrush(red);
        p.drawPath(pin);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(24, 18), 3, 3);
    });
    add(tool + "minus.png", [](QPainter &p) { minusSign(p, red); });
    add(tool + "net.png", [](QPainter &p) { globe(p, QPointF(24, 24), 19, blue); });
    add(tool + "painting.png", [](QPainter &p) {
        QPainterPath palette;
        palette.addEllipse(QRectF(3, 7, 42, 34));
        QPainterPath hole;
        hole.addEllipse(QPointF(32, 32), 4, 4);
        p.setPen(outline(QColor(0xa0, 0x78, 0x4a), 1.5));
        p.setBrush(QColor(0xe8, 0xc8, 0x9a));
        // Subtracting the hole keeps it transparent, so the background shows through; an ellipse
        // painted on top would need to know the background's colour.
        p.drawPath(palette.subtracted(hole));
        const QList<QPair<QPointF, QColor>> blobs{{{13, 20}, red}, {{22, 14}, yellow}, {{32, 17}, green},
                                                  {{14, 31}, blue}};
        for (const auto &blob : blobs)
            disc(p, blob.first, 4.5, blob.second);
    });
    add(tool + "plus.png", [](QPainter &p) { plusSign(p, green); });
    add(tool + "proxy.png", [](QPainter &p) {
        QPainterPath shield;
        shield.moveTo(24, 4);
        shield.lineTo(42, 10);
        shield.cubicTo(QPointF(42, 28), QPointF(34, 38), QPointF(24, 44));
        shield.cubicTo(QPointF(14, 38), QPointF(6, 28), QPointF(6, 10));
        shield.closeSubpath();
        p.setPen(outline(blue.darker(130), 2));
        p.setBrush(blue);
        p.drawPath(shield);
        // arrow() takes its edge from the fill, so the white arrow gets a light grey outline,
        // about 196 in each channel, and stands out from the blue.
        arrow(p, 0, Qt::white, QPointF(24, 22), 0.5);
    });
    add(tool + "refresh.png", [](QPainter &p) { circularArrows(p, QPointF(24, 24), 15, blue); });
    addDisabled(tool + "refresh_dis.png", [](QPainter &p) { circularArrows(p, QPointF(24, 24), 15, blue); });
    add(tool + "right.png", upDownArrow(0, blue));
    addDisabled(tool + "right_dis.png", upDownArrow(0, blue));
    add(tool + "search.png", [](QPainter &p) { magnifier(p, QPointF(19, 19), 13, blue); });
    add(tool + "send.png", [](QPainter &p) {
        QPainterPath plane;
        plane.moveTo(4, 22);
        plane.lineTo(44, 6);
        plane.lineTo(32, 42);
        plane.lineTo(22, 28);
        plane.closeSubpath();
        p.setPen(outline(blue.darker(130), 1.5));
        p.setBrush(lightBlue);
        p.drawPath(plane);
        p.drawLine(QPointF(22, 28), QPointF(44, 6));
    });
    // Fills the whole canvas of 48 × 1 with whole pixel coordinates, so no antialiased edge
    // appears and the line can be stretched without fading ends.
    add(tool + "sep.png", [](QPainter &p) { p.fillRect(QRect(0, 0, 48, 1), QColor(0x99, 0x99, 0x99)); }, QSize(48, 1));
    add(tool + "sep_bold.png", [](QPainter &p) { p.fillRect(QRect(0, 0, 48, 4), QColor(0x88, 0x88, 0x88)); },
        QSize(48, 4));
    add(tool + "settings.png", [](QPainter &p) { gear(p, QPointF(24, 24), 20, grey); });
    // Both icons show the same downward arrow; the bars tell them apart. Ascending gives widths of
    // 8, 15 and 22 from top to bottom, descending 22, 15 and 8. The inner function copies the
    // flag, since it outlives this call.
    const auto sortArrows = [](bool ascending) {
        return [ascending](QPainter &p) {
            p.setPen(QPen(dark, 4, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(14, 8), QPointF(14, 36));
            triangle(p, 90, dark, QPointF(14, 38), 12);
            p.setPen(Qt::NoPen);
            p.setBrush(blue);
            for (int i = 0; i < 3; ++i) {
                const qreal width = ascending ? 8 + i * 7 : 22 - i * 7;
                p.drawRoundedRect(QRectF(24, 8 + i * 13, width, 7), 1.5, 1.5);
            }
        };
    };
    add(tool + "sort_asc.png", sortArrows(true));
    add(tool + "sort_desc.png", sortArrows(false));
    add(tool + "split_hor.png", [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x77, 0x77, 0x77));
        // Five dots at 3, 7.5, 12, 16.5 and 21 lie evenly round the middle of the 24 long handle.
        // split_ver.png uses the same figures along x.
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(2, 3 + i * 4.5), 1.2, 1.2);
    }, QSize(4, 24));
    add(tool + "split_ver.png", [](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x77, 0x77, 0x77));
        for (int i = 0; i < 5; ++i)
            p.drawEllipse(QPointF(3 + i * 4.5, 2), 1.2, 1.2);
    }, QSize(24, 4));
    add(tool + "strings.png", [](QPainter &p) {
        glyph(p, QRectF(2, 4, 44, 22), QStringLiteral("abc"), blue, 20);
        textLines(p, QRectF(6, 32, 36, 10), 2);
    });
    add(tool + "toolbox.png", [](QPainter &p) {
        p.setPen(QPen(dark, 3));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(17, 8, 14, 10), 2, 2);
        p.setPen(outline(red.darker(130), 1.5));
        p.setBrush(red);
        p.drawRoundedRect(QRectF(4, 15, 40, 27), 3, 3);
        p.setBrush(red.darker(115));
        p.drawRect(QRectF(4, 24, 40, 4));
        p.setBrush(lightGrey);
        p.drawRect(QRectF(20, 22, 8, 8));
    });
    add(tool + "tools.png", [](QPainter &p) {
        screwdriver(p, QPointF(40, 40), QPointF(10, 10), orange);
        wrench(p, QPointF(12, 36), QPointF(38, 10), grey);
    });
    add(tool + "types.png", [](QPainter &p) {
        p.setPen(outline(blue.darker(130), 1.5));
        p.setBrush(blue);
        p.drawRect(QRectF(5, 5, 17, 17));
        p.setPen(outline(green.darker(130), 1.5));
        p.setBrush(green);
        p.drawEllipse(QRectF(26, 5, 17, 17));
        QPolygonF tri;
        tri << QPointF(13.5, 26) << QPointF(23, 43) << QPointF(4, 43);
        p.setPen(outline(orange.darker(130), 1.5));
        p.setBrush(orange);
        p.drawPolygon(tri);
        star(p, QPointF(34.5, 35), 10, purple);
    });
    add(tool + "up.png", upDownArrow(-90, blue));
    add(tool + "up_down.png", [](QPainter &p) {
        p.setPen(QPen(QColor(0x55, 0x55, 0x55), 1));
        for (int y : {3, 6, 9})
            p.drawLine(QPointF(2, y + 0.5), QPointF(10, y + 0.5));
    }, QSize(12, 13));

    // Field types.
    add(field + "calc.png", [](QPainter &p) {
        p.setPen(outline(dark, 1.5));
        p.setBrush(grey);
        p.drawRoundedRect(QRectF(9, 3, 30, 42), 3, 3);
        p.setBrush(lightGreen);
        p.drawRect(QRectF(13, 7, 22, 9));
        p.setPen(Qt::NoPen);
        // Nine keys of 6 with gaps of 2, at x 13, 21, 29 and y 20, 28, 36; the last one, at the
        // lower right, is orange.
        for (int row = 0; row < 3; ++row)
            for (int col = 0; col < 3; ++col) {
                p.setBrush(row == 2 && col == 2 ? orange : paper);
                p.drawRoundedRect(QRectF(13 + col * 8, 20 + row * 8, 6, 6), 1, 1);
            }
    });
    add(field + "combi.png", [](QPainter &p) {
        p.setPen(outline(grey, 1.5));
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(3, 14, 42, 20), 3, 3);
        p.setBrush(lightBlue);
        p.drawRoundedRect(QRectF(29, 14, 16, 20), 3, 3);
        triangle(p, 90, dark, QPointF(37, 23), 8);
        // One line needs no height: it is drawn at y 24, the middle of the box.
        textLines(p, QRectF(8, 24, 16, 0), 1);
    });
    add(field + "composite.png", [](QPainter &p) {
        for (int i = 0; i < 3; ++i) {
            p.setPen(outline(grey, 1.5));
            p.setBrush(i == 0 ? lightBlue : paper);
            // Each box starts 6 further right and is 6 narrower, so the three share the right edge
            // at x 38. They begin at y 4, 16 and 28.
            p.drawRoundedRect(QRectF(4 + i * 6, 4 + i * 12, 34 - i * 6, 12), 2, 2);
        }
        p.setPen(QPen(dark, 2));
        // The trunk hangs from the lower edge of the first box. The branches leave it at y 22 and
        // 34, the middles of the two other boxes, and end at their left edges, x 10 and 16.
        p.drawLine(QPointF(7, 16), QPointF(7, 40));
        p.drawLine(QPointF(7, 22), QPointF(10, 22));
        p.drawLine(QPointF(7, 34), QPointF(16, 34));
    });
    add(field + "condition.png", [](QPainter &p) {
        QPolygonF diamond;
        diamond << QPointF(24, 3) << QPointF(45, 24) << QPointF(24, 45) << QPointF(3, 24);
        p.setPen(outline(orange.darker(130), 2));
        p.setBrush(yellow);
        p.drawPolygon(diamond);
        glyph(p, QRectF(3, 3, 42, 42), QStringLiteral("?"), dark, 22);
    });
    add(field + "date.png", [](QPainter &p) { calendar(p, QRectF(5, 8, 38, 36), red); });
    add(field + "execute.png", [](QPainter &p) {
        disc(p, QPointF(24, 24), 19, green);
        triangle(p, 0, Qt::white, QPointF(26, 24), 18);
    });
    add(field + "field_link.png", [](QPainter &p) {
        p.setPen(outline(grey, 1.5));
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(3, 6, 34, 16), 2, 2);
        chain(p, QPointF(30, 32), 0.8, blue);
    });
    add(field + "file.png", [](QPainter &p) {
        page(p);
        textLines(p, QRectF(15, 18, 18, 18), 4);
    });
    add(field + "group.png", [](QPainter &p) {
        p.setPen(QPen(grey, 2, Qt::DashLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(QRectF(3, 6, 42, 36), 4, 4);
        p.setPen(outline(grey, 1.5));
        p.setBrush(lightBlue);
        p.drawRect(QRectF(9, 13, 30, 8));
        p.setBrush(paper);
        p.drawRect(QRectF(9, 26, 30, 8));
    });
    add(field + "hint.png", [](QPainter &p) {
        disc(p, QPointF(24, 19), 14, yellow);
        p.setPen(outline(dark, 1.5));
        p.setBrush(grey.lighter(140));
        p.drawRoundedRect(QRectF(18, 33, 12, 10), 2, 2);
        p.drawLine(QPointF(18, 38), QPointF(30, 38));
    });
    add(field + "label.png", [](QPainter &p) { glyph(p, QRectF(4, 4, 40, 40), QStringLiteral("A"), dark, 38); });
    add(field + "number.png", [](QPainter &p) { glyph(p, QRectF(2, 4, 44, 40), QStringLiteral("123"), blue, 22); });
    add(field + "object.png", [](QPainter &p) { cylinder(p, QRectF(10, 4, 28, 40), blue); });
    add(field + "paint.png", [](QPainter &p) {
        p.setPen(QPen(QColor(0xa0, 0x78, 0x4a), 5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(40, 6), QPointF(24, 24));
        p.setPen(outline(dark, 1.5));
        p.setBrush(grey.lighter(130));
        p.drawRect(QRectF(18, 23, 9, 6));
        QPainterPath bristles;
        bristles.moveTo(18, 28);
        bristles.cubicTo(QPointF(12, 34), QPointF(10, 42), QPointF(4, 44));
        bristles.cubicTo(QPointF(14, 44), QPointF(24, 40), QPointF(26, 30));
        bristles.closeSubpath();
        p.setBrush(purple);
        p.drawPath(bristles);
    });
    add(field + "period.png", [](QPainter &p) {
        calendar(p, QRectF(3, 10, 20, 22), red);
        calendar(p, QRectF(25, 18, 20, 22), blue);
        p.setPen(QPen(dark, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(12, 40), QPointF(24, 44));
    });
    add(field + "radio.png", [](QPainter &p) {
        p.setPen(outline(grey, 2.5));
        p.setBrush(paper);
        p.drawEllipse(QPointF(24, 24), 18, 18);
        disc(p, QPointF(24, 24), 9, blue);
    });
    add(field + "sms.png", [](QPainter &p) {
        bubble(p, QRectF(4, 6, 40, 28), green);
        glyph(p, QRectF(4, 6, 40, 28), QStringLiteral("SMS"), Qt::white, 13);
    });
    add(field + "string.png", [](QPainter &p) {
        p.setPen(outline(grey, 1.5));
        p.setBrush(paper);
        p.drawRoundedRect(QRectF(2, 12, 44, 24), 3, 3);
        // The letters are centred in the left 34 units of the box instead of its full 44, which
        // keeps them clear of the text cursor at x 37.
        glyph(p, QRectF(2, 12, 34, 24), QStringLiteral("ab"), blue, 18);
        p.setPen(QPen(dark, 2));
        p.drawLine(QPointF(37, 16), QPointF(37, 32));
    });
    add(field + "text.png", [](QPainter &p) {
        page(p);
        textLines(p, QRectF(15, 16, 18, 22), 6);
    });
    add(field + "time.png", [](QPainter &p) { clock(p, QPointF(24, 24), 19, blue); });

    // Documents and general pictures.
    const auto officeDocument = [](const QColor &colour, const QString &letter, bool sheet) {
        // Copies the colour, the letter and the flag into the returned drawing, as it is run after
        // this call has ended. The flag chooses between a small table and lines of text on the
        // page; the lettered square is drawn last, over the page's left edge.
        return [colour, letter, sheet](QPainter &p) {
            page(p, QRectF(14, 4, 30, 40));
            if (sheet)
                grid(p, QRectF(24, 16, 16, 22), 4, 2, colour.lighter(160));
            else
                textLines(p, QRectF(26, 17, 13, 20), 5);
            p.setPen(outline(colour.darker(130), 1.5));
            p.setBrush(colour);
            p.drawRoundedRect(QRectF(3, 13, 22, 22), 3, 3);
            glyph(p, QRectF(3, 13, 22, 22), letter, Qt::white, 17);
        };
    };
    // The variants numbered 1 and 2 share drawing and letter and differ in the shade alone.
    add(doc + "word1.png", officeDocument(blue, QStringLiteral("W"), false));
    add(doc + "word2.png", officeDocument(blue.darker(120), QStringLiteral("W"), false));
    add(doc + "excel1.png", officeDocument(green, QStringLiteral("X"), true));
    add(doc + "excel2.png", officeDocument(green.darker(120), QStringLiteral("X"), true));
    add(doc + "lo_writer.png", officeDocument(teal, QStringLiteral("T"), false));
    add(doc + "lo_calc.png", officeDocument(teal, QStringLiteral("S"), true));
    add(doc + "oo_writer.png", officeDocument(purple, QStringLiteral("T"), false));
    add(doc + "oo_calc.png", officeDocument(purple, QStringLiteral("S"), true));
    add(doc + "outlook2.png", [](QPainter &p) {
        envelope(p, QRectF(16, 14, 29, 22), paper);
        p.setPen(outline(blue.darker(130), 1.5));
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(3, 13, 22, 22), 3, 3);
        glyph(p, QRectF(3, 13, 22, 22), QStringLiteral("O"), Qt::white, 17);
    });
    // Paints nothing: main() clears the image before it draws, so the result is a fully
    // transparent 16 × 16 picture.
    add(img + "empty16.png", [](QPainter &) {}, QSize(16, 16));
    add(img + "load.png", [](QPainter &p) {
        QPolygonF glass;
        glass << QPointF(12, 6) << QPointF(36, 6) << QPointF(26, 24) << QPointF(36, 42) << QPointF(12, 42)
              << QPointF(22, 24);
        p.setPen(outline(dark, 2));
        p.setBrush(lightBlue.lighter(125));
        p.drawPolygon(glass);
        QPolygonF sand;
        sand << QPointF(16, 41) << QPointF(24, 32) << QPointF(32, 41);
        p.setPen(Qt::NoPen);
        p.setBrush(yellow);
        p.drawPolygon(sand);
        // The two bars come last and cover the ends of the glass, whose waist at y 24 is 4 wide.
        p.setPen(QPen(dark, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 5), QPointF(39, 5));
        p.drawLine(QPointF(9, 43), QPointF(39, 43));
    });
    add(img + "nofile.png", [](QPainter &p) {
        page(p);
        crossSign(p, red, QPointF(24, 28), 8, 5);
    });
    add(img + "quote.png", [](QPainter &p) {
        // 0x201c and 0x201d are the opening and closing curly quotation marks. The first is
        // wrapped in a QString so that the plus sign joins text.
        glyph(p, QRectF(4, 4, 40, 40), QString(QChar(0x201c)) + QChar(0x201d), blue, 44);
    });
    add(img + "unknown_file.png", [](QPainter &p) {
        page(p);
        glyph(p, QRectF(10, 14, 28, 28), QStringLiteral("?"), grey, 20);
    });

    // Map services: a pin with the service's initial.
    const auto mapPin = [](const QColor &colour, const QString &letter) {
        // The outline starts at the point (24, 46), goes up to (24, 3) and returns, so it closes
        // by itself. The letter is centred at (24, 19), in the wide upper part.
        return [colour, letter](QPainter &p) {
            QPainterPath pin;
            pin.moveTo(24, 46);
            pin.cubicTo(QPointF(6, 26), QPointF(6, 3), QPointF(24, 3));
            pin.cubicTo(QPointF(42, 3), QPointF(42, 26), QPointF(24, 46));
            p.setPen(outline(colour.darker(140), 1.5));
            p.setBrush(colour);
            p.drawPath(pin);
            glyph(p, QRectF(10, 6, 28, 26), letter, Qt::white, 20);
        };
    };
    add(map + "bing.png", mapPin(teal, QStringLiteral("B")));
    add(map + "google.png", mapPin(blue, QStringLiteral("G")));
    add(map + "mapquest.png", mapPin(green, QStringLiteral("M")));
    add(map + "yandex.png", mapPin(red, QStringLiteral("Y")));

    // Pictures offered as embedded objects.
    add(emb + "check.png", [](QPainter &p) { tickSign(p, green); });
    add(emb + "delete.png", [](QPainter &p) { crossSign(p, red); });
    add(emb + "plus.png", [](QPainter &p) { plusSign(p, green); });
    add(emb + "minus.png", [](QPainter &p) { minusSign(p, red); });
    add(emb + "opened.png", [](QPainter &p) {
        padlock(p, yellow, true);
    });
    add(emb + "closed.png", [](QPainter &p) { padlock(p, orange); });
    add(emb + "active.png", [](QPainter &p) { disc(p, QPointF(24, 24), 17, green); });
    add(emb + "inactive.png", [](QPainter &p) { disc(p, QPointF(24, 24), 17, lightGrey); });
    add(emb + "help.png", [](QPainter &p) { badge(p, QPointF(24, 24), 19, blue, QStringLiteral("?")); });
    add(emb + "information.png", [](QPainter &p) { badge(p, QPointF(24, 24), 19, teal, QStringLiteral("i")); });
    add(emb + "attention.png", [](QPainter &p) { badge(p, QPointF(24, 24), 19, orange, QStringLiteral("!")); });
    add(emb + "bonus.png", [](QPainter &p) {
        p.setPen(outline(red.darker(130), 1.5));
        p.setBrush(red);
        p.drawRect(QRectF(6, 18, 36, 26));
        p.setBrush(red.lighter(120));
        p.drawRect(QRectF(4, 12, 40, 8));
        p.setPen(Qt::NoPen);
        p.setBrush(yellow);
        p.drawRect(QRectF(21, 12, 6, 32));
        p.setPen(QPen(yellow, 3));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(13, 4, 10, 8));
        p.drawEllipse(QRectF(25, 4, 10, 8));
    });
    add(emb + "man.png", [](QPainter &p) { person(p, QPointF(24, 24), 1.2, blue); });
    add(emb + "woman.png", [](QPainter &p) { person(p, QPointF(24, 24), 1.2, QColor(0xd0, 0x5a, 0x9a)); });
    add(emb + "group.png", [](QPainter &p) {
        // The two lighter figures at the sides go first and the larger one in the middle overlaps
        // them.
        person(p, QPointF(14, 24), 0.85, lightBlue);
        person(p, QPointF(34, 24), 0.85, lightBlue);
        person(p, QPointF(24, 28), 1.0, blue);
    });
    add(emb + "file.png", [](QPainter &p) {
        page(p);
        textLines(p, QRectF(15, 18, 18, 18), 4);
    });
    add(emb + "clock.png", [](QPainter &p) { clock(p, QPointF(24, 24), 19, blue); });
    add(emb + "calendar.png", [](QPainter &p) { calendar(p, QRectF(5, 8, 38, 36), red); });
    add(emb + "lock.png", [](QPainter &p) { padlock(p, yellow); });
    add(emb + "mail1.png", [](QPainter &p) { envelope(p, QRectF(4, 10, 40, 28), paper); });
    add(emb + "mail2.png", [](QPainter &p) { envelope(p, QRectF(4, 10, 40, 28), yellow.lighter(140)); });
    add(emb + "options.png", [](QPainter &p) { gear(p, QPointF(24, 24), 20, grey); });
    add(emb + "pencil.png", [](QPainter &p) { pencil(p, QPointF(8, 40), QPointF(42, 6), orange); });
    add(emb + "search.png", [](QPainter &p) { magnifier(p, QPointF(19, 19), 13, blue); });
    add(emb + "star1.png", [](QPainter &p) { star(p, QPointF(24, 25), 20, yellow); });
    add(emb + "star2.png", [](QPainter &p) {
        star(p, QPointF(14, 26), 12, yellow);
        star(p, QPointF(34, 26), 12, yellow);
    });
    add(emb + "star3.png", [](QPainter &p) {
        star(p, QPointF(9, 28), 8.5, yellow);
        star(p, QPointF(24, 20), 8.5, yellow);
        star(p, QPointF(39, 28), 8.5, yellow);
    });
    // At size 30 the triangle spans x 11 to 47 and the full height from 0 to 48.
    add(emb + "play.png", [](QPainter &p) { triangle(p, 0, green, QPointF(26, 24), 30); });
    add(emb + "pause.png", [](QPainter &p) {
        p.setPen(outline(blue.darker(130), 1.5));
        p.setBrush(blue);
        p.drawRoundedRect(QRectF(10, 8, 10, 32), 2, 2);
        p.drawRoundedRect(QRectF(28, 8, 10, 32), 2, 2);
    });
    add(emb + "stop.png", [](QPainter &p) {
        p.setPen(outline(red.darker(130), 1.5));
        p.setBrush(red);
        p.drawRoundedRect(QRectF(9, 9, 30, 30), 3, 3);
    });

    // Flags, simplified.
    const auto flag = [](Draw drawCloth) {
        // Wraps a drawing of the cloth so that the frame is added after it and lies on top. The
        // wrapped function is held by copy, because main() calls it after catalogue() has
        // returned.
        return [drawCloth](QPainter &p) {
            drawCloth(p);
            flagFrame(p);
        };
    };
    const QColor flagRed(0xd5, 0x2b, 0x1e);
    const QColor flagBlue(0x00, 0x39, 0xa6);
    const QColor flagYellow(0xfc, 0xd1, 0x16);
    const QColor flagGreen(0x00, 0x7a, 0x3d);
    add(flags + "Belarus.png", flag([=](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xc8, 0x31, 0x3e));
        // Of the cloth's 30 units the red takes 20 and the green 10; the white strip is painted
        // over both at the left.
        p.drawRect(QRectF(cloth.left(), cloth.top(), cloth.width(), 20));
        p.setBrush(QColor(0x4a, 0xa6, 0x57));
        p.drawRect(QRectF(cloth.left(), cloth.top() + 20, cloth.width(), 10));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(cloth.left(), cloth.top(), 7, cloth.height()));
        p.setBrush(QColor(0xc8, 0x31, 0x3e));
        for (int i = 0; i < 5; ++i) {
            QPolygonF diamond;
            // Five diamonds stand in the middle of the strip, 6 apart, at y 12 to 36. They reach
            // 2.5 in each direction, so a gap of 1 remains between them, and the first and last
            // stay inside the cloth, which covers y 9 to 39.
            const QPointF c(cloth.left() + 3.5, cloth.top() + 3 + i * 6);
            diamond << c + QPointF(0, -2.5) << c + QPointF(2.5, 0) << c + QPointF(0, 2.5) << c + QPointF(-2.5, 0);
            p.drawPolygon(diamond);
        }
    }));
    add(flags + "Kazakhstan.png", flag([=](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0xaf, 0xca));
        p.drawRect(cloth);
        const QColor gold(0xfe, 0xc5, 0x0c);
        p.setBrush(gold);
        p.drawPath(starPath(QPointF(26, 21), 8, 0.7, 16));
        p.setBrush(QColor(0x00, 0xaf, 0xca));
        // A disc in the cloth's colour and a smaller golden one on it leave a ring 1 wide between
        // the sun and its rays. The rays' inner corners are at 8 * 0.7 = 5.6, just outside the
        // blue disc of radius 5.
        p.drawEllipse(QPointF(26, 21), 5, 5);
        p.setBrush(gold);
        p.drawEllipse(QPointF(26, 21), 4, 4);
        p.drawRect(QRectF(cloth.left() + 2, cloth.top() + 2, 2.5, cloth.height() - 4));
    }));
    add(flags + "Lithuania.png", flag([=](QPainter &p) { stripes(p, {flagYellow, QColor(0x00, 0x6a, 0x44), QColor(0xc1, 0x27, 0x2d)}, false); }));
    add(flags + "Poland.png", flag([=](QPainter &p) { stripes(p, {Qt::white, QColor(0xdc, 0x14, 0x3c)}, false); }));
    add(flags + "Romania.png", flag([=](QPainter &p) { stripes(p, {QColor(0x00, 0x2b, 0x7f), flagYellow, QColor(0xce, 0x11, 0x26)}, true); }));
    add(flags + "Russia.png", flag([=](QPainter &p) { stripes(p, {Qt::white, flagBlue, flagRed}, false); }));
    add(flags + "Ukraine.png", flag([=](QPainter &p) { stripes(p, {QColor(0x00, 0x57, 0xb7), QColor(0xff, 0xd7, 0x00)}, false); }));
    add(flags + "China.png", flag([=](QPainter &p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xde, 0x29, 0x10));
        p.drawRect(cloth);
        p.setBrush(QColor(0xff, 0xde, 0x00));
        p.drawPath(starPath(QPointF(10, 17), 5.5, 0.4));
        // The small stars keep one point straight up like the large one, since starPath() has no
        // turning angle.
        for (const QPointF &c : {QPointF(18, 12), QPointF(21, 15.5), QPointF(21, 20), QPointF(18, 23.5)})
            p.drawPath(starPath(c, 1.8, 0.4));
    }));
    add(flags + "United Kingdom.png", flag([](QPainter &p) { unionFlag(p); }));
    add(flags + "Uzbekistan.png", flag([=](QPainter &p) {
        const qreal band = cloth.height() / 3;
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x00, 0x99, 0xb5));
        p.drawRect(QRectF(cloth.left(), cloth.top(), cloth.width(), band));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(cloth.left(), cloth.top() + band, cloth.width(), band));
        p.setBrush(QColor(0x1e, 0xb5, 0x3a));
        p.drawRect(QRectF(cloth.left(), cloth.top() + 2 * band, cloth.width(), band));
        p.setBrush(QColor(0xce, 0x11, 0x26));
        // The thin red lines are 1 high and start 0.5 above the borders of the bands, so they are
        // centred on y 19 and 29.
        p.drawRect(QRectF(cloth.left(), cloth.top() + band - 0.5, cloth.width(), 1));
        p.drawRect(QRectF(cloth.left(), cloth.top() + 2 * band - 0.5, cloth.width(), 1));
        QPainterPath moon;
        moon.addEllipse(QPointF(8, cloth.top() + 5), 3.5, 3.5);
        QPainterPath bite;
        bite.addEllipse(QPointF(9.5, cloth.top() + 5), 3, 3);
        p.setBrush(Qt::white);
        // The second circle is shifted 1.5 to the right and slightly smaller, so removing it
        // leaves a crescent that is open to the right and 2 wide at its left side.
        p.drawPath(moon.subtracted(bite));
        // The remainder moves every second dot down by 3: they stand at x 15, 18.5, 22 and 25.5
        // and at y 12 and 15 in turn.
        for (int i = 0; i < 4; ++i)
            p.drawEllipse(QPointF(15 + i * 3.5, cloth.top() + 3 + (i % 2) * 3), 0.9, 0.9);
    }));
    add(flags + "Germany.png", flag([=](QPainter &p) { stripes(p, {QColor(0x1a, 0x1a, 0x1a), QColor(0xdd, 0x00, 0x00), QColor(0xff, 0xce, 0x00)}, false); }));
    add(flags + "France.png", flag([=](QPainter &p) { stripes(p, {QColor(0x00, 0x23, 0x95), Qt::white, QColor(0xed, 0x29, 0x39)}, true); }));
    add(flags + "Spain.png", flag([=](QPainter &p) {
        // The yellow is listed twice, so the stripes are 7.5, 15 and 7.5 high.
        stripes(p, {QColor(0xaa, 0x15, 0x1b), QColor(0xf1, 0xbf, 0x00), QColor(0xf1, 0xbf, 0x00), QColor(0xaa, 0x15, 0x1b)}, false);
    }));
    return icons;
}

// The program's mark: a rounded square with a white V over a small database.
QImage logo(int side)
{
    QImage image(side, side, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The drawing is laid out on a 48 × 48 grid and the painter scales it, so each size is drawn
    // afresh and not shrunk from a larger picture. The divisor is 48.0 because whole numbers would
    // give 16 / 48 = 0.
    p.scale(side / 48.0, side / 48.0);
    QLinearGradient fill(0, 0, 0, 48);
    fill.setColorAt(0, Colour::blue.lighter(125));
    fill.setColorAt(1, Colour::blue.darker(120));
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawRoundedRect(QRectF(2, 2, 44, 44), 9, 9);
    QPainterPath v;
    v.moveTo(10, 10);
    v.lineTo(17, 10);
    v.lineTo(24, 30);
    v.lineTo(31, 10);
    v.lineTo(38, 10);
    v.lineTo(27.5, 38);
    v.lineTo(20.5, 38);
    v.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(v);
    p.setBrush(Colour::yellow);
    p.drawEllipse(QPointF(38, 38), 4, 4);
    return image;
}

// The busy animation: twelve dots round a circle, the bright one moving on.
QList<QImage> spinnerFrames()
{
    QList<QImage> frames;
    // main() reads the finished GIF back and expects twelve pictures, so a change here needs the
    // same change there.
    const int count = 12;
    for (int frame = 0; frame < count; ++frame) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < count; ++i) {
            // Tells how many frames ago dot i was the leading one. Adding count keeps the
            // remainder from going negative: in frame 0, dot 1 has (0 - 1 + 12) % 12 = 11.
            // Advancing the frame by one moves the pattern one dot on, and after the last frame it
            // joins the first.
            const int age = (frame - i + count) % count;
            // Starts at the top and goes clockwise, as y points down: dot 3 is at the right.
            const qreal a = 2 * M_PI * i / count - M_PI / 2;
            // Age 0 is the plain blue (lighter(100) changes nothing), and ages 1 to 5 fade by 25 %
            // steps up to lighter(225). The older half is light grey. spinnerPalette() repeats
            // this formula and has to stay in step with it.
            const QColor colour = age < 6 ? QColor(Colour::blue).lighter(100 + age * 25) : Colour::lightGrey;
            p.setBrush(colour);
            p.drawEllipse(QPointF(24 + 17 * qCos(a), 24 + 17 * qSin(a)), 4.2, 4.2);
        }
        frames << image;
    }
    return frames;
}

// Supplies the colours the frames are mapped to: index 0 for transparent pixels, six blues at 1 to
// 6, light grey at 7, then lighter blends. Together that is 8 + 7 * 7 = 57 entries, well within
// the 256 that a GIF colour table holds.
QVector<QRgb> spinnerPalette()
{
    QVector<QRgb> palette{qRgb(255, 255, 255)}; // index 0: transparent
    for (int age = 0; age < 6; ++age)
        palette << QColor(Colour::blue).lighter(100 + age * 25).rgb();
    palette << Colour::lightGrey.rgb();
    // Blends of each with white and with the others for the smoothed edges.
    const int base = palette.size();
    // The loop appends to the list it reads, so base keeps the size from before; otherwise the
    // blends would be blended again without end. Index 0 is left out as it is white already.
    for (int i = 1; i < base; ++i)
        for (int step = 1; step < 8; ++step) {
            const QColor c(palette[i]);
            // Mixes in eighths towards white: at step 4, light grey's red of 213 becomes (213 * 4
            // + 255 * 4) / 8 = 234. Steps 0 and 8 are skipped, being the colour itself and pure
            // white.
            const int keep = 8 - step;
            palette << qRgb((c.red() * keep + 255 * step) / 8, (c.green() * keep + 255 * step) / 8,
                            (c.blue() * keep + 255 * step) / 8);
        }
    return palette;
}

QImage greyedOut(const QImage &image)
{
    // Works on a copy, so the caller's image stays as it was. In this format each pixel is one
    // QRgb with colour not multiplied by alpha, which the cast below and the calculation rely on.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        QRgb *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Squeezes the brightness into 140 to 240, so black turns mid grey and white stays
            // short of full white. Opaque teal (31, 154, 154) has a grey value of 111 and becomes
            // 140 + 43 = 183.
            const int grey = 140 + qGray(line[x]) * 100 / 255;
            // Opacity drops to three fifths, 255 to 153, while fully transparent pixels stay at 0
            // and the shape's outline is kept.
            line[x] = qRgba(grey, grey, grey, qAlpha(line[x]) * 3 / 5);
        }
    }
    return out;
}

// ":/ctrl/img/ctrl/a.png" → prefix "ctrl", file "img/ctrl/a.png".
bool splitPath(const QString &path, QString &prefix, QString &file)
{
    if (!path.startsWith(QLatin1String(":/")))
        return false;
    // The search begins after ":/". In the example the slash is at index 6, so the prefix is the
    // four characters from 2 and the file is the rest from 7. A path such as ":/a.png" has no
    // further slash and is refused.
    const int slash = path.indexOf(QLatin1Char('/'), 2);
    if (slash < 0)
        return false;
    prefix = path.mid(2, slash - 2);
    file = path.mid(slash + 1);
    // An empty prefix, or a file outside img/, is refused here after both results have been set,
    // so callers may use them only when the function returns true.
    return !prefix.isEmpty() && file.startsWith(QLatin1String("img/"));
}

// Replaces the file's whole content and reports failure when it cannot be opened or when fewer
// bytes are accepted than given. It does not create folders: place() does that for pictures, and
// the folder of img.qrc exists by then because the pictures lie below it.
bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile out(name);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return out.write(bytes) == bytes.size();
}

} // namespace

// Writes the pictures first and the resource file last, because the list of files is gathered
// while they are placed. Any failure ends the run at once with 1 and leaves the earlier pictures
// on disk, without a new img.qrc; a wrong call ends with 2.
int main(int argc, char **argv)
{
    // Comes before the argument check, as Qt removes its own options, such as -platform, from argc
    // and argv. It is also needed for the fonts that glyph() draws with.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: drawicons <resources folder>\n";
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    // A QMap iterates in key order, so the blocks of the resource file come out in the same order
    // on each run.
    QMap<QString, QStringList> filesByPrefix;
    int written = 0;

    // Turns a resource path into the file to write, creates its folder and notes the file for
    // img.qrc. Going through here is what gets a picture compiled in. A malformed path returns
    // false and leaves target and the list untouched.
    const auto place = [&](const QString &path, QString &target) {
        QString prefix, file;
        if (!splitPath(path, prefix, file))
            return false;
        target = root.filePath(file);
        // The result is not looked at: if the folder cannot be made, writing the picture fails and
        // is reported there.
        QDir().mkpath(QFileInfo(target).absolutePath());
        filesByPrefix[prefix] << file;
        return true;
    };

    for (const Icon &icon : catalogue()) {
        QString target;
        if (!place(icon.path, target)) {
            QTextStream(stderr) << "bad resource path " << icon.path << "\n";
            return 1;
        }
        QImage image(icon.size, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels, so it has to be cleared before anything is drawn on
        // it.
        image.fill(Qt::transparent);
        {
            // The braces end the painter before the image is greyed and saved; an image should not
            // be read or replaced while a painter is still active on it.
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            p.setRenderHint(QPainter::TextAntialiasing);
            icon.draw(p);
        }
        if (icon.disabled)
            image = greyedOut(image);
        if (!image.save(target, "PNG")) {
            QTextStream(stderr) << "cannot write " << target << "\n";
            return 1;
        }
        ++written;
    }

    // The program icon, as a real icon file; it must read back.
    QString target;
    // The path is a fixed, well-formed one, so the result is not checked. It gives the file
    // img/veko6.ico under the prefix img.
    place(QStringLiteral(":/img/img/veko6.ico"), target);
    QImageWriter ico(target, "ico");
    // The file is read back only when writing succeeded, and a file that cannot be decoded has an
    // empty size and fails the comparison too.
    if (!ico.write(logo(64)) || QImageReader(target, "ico").read().size() != QSize(64, 64)) {
        QTextStream(stderr) << "cannot write " << target << ": " << ico.errorString() << "\n";
        return 1;
    }
    ++written;

    // The program icon as the desktop's icon theme takes it (installed, not
    // compiled in).
    for (const int side : {16, 24, 32, 48, 64, 128, 256}) {
        // arg() replaces both places marked %1, so 16 becomes "16x16". These files bypass place()
        // and therefore do not appear in img.qrc.
        const QString size = QStringLiteral("%1x%1").arg(side);
        const QString file = root.filePath(QStringLiteral("icons/hicolor/%1/apps/vekobase.png").arg(size));
        QDir().mkpath(QFileInfo(file).absolutePath());
        if (!logo(side).save(file, "PNG")) {
            QTextStream(stderr) << "cannot write " << file << "\n";
            return 1;
        }
        ++written;
    }

    // The busy animation, a GIF that Qt plays.
    place(QStringLiteral(":/img/img/progress.gif"), target);
    const QVector<QRgb> palette = spinnerPalette();
    // 80 milliseconds a frame, stored in the GIF as 8 hundredths of a second; twelve frames make
    // one turn in 0.96 seconds.
    if (!writeFile(target, animatedGif(spinnerFrames(), palette, 80))) {
        QTextStream(stderr) << "cannot write " << target << "\n";
        return 1;
    }
    QImageReader gif(target, "gif");
    // Checks the GIF with Qt's own reader, the one that will play it: the number of pictures has
    // to match spinnerFrames() and the first has to decode.
    if (gif.imageCount() != 12 || gif.read().isNull()) {
        QTextStream(stderr) << "unreadable " << target << ": " << gif.errorString() << "\n";
        return 1;
    }
    ++written;

    QString qrc;
    QTextStream stream(&qrc);
    stream << "<!-- Written by tools/drawicons; run it again rather than editing. -->\n<RCC>\n";
    for (auto it = filesByPrefix.cbegin(); it != filesByPrefix.cend(); ++it) {
        QStringList files = it.value();
        // Sorted by name, so that moving an entry within catalogue() does not change the resource
        // file.
        files.sort();
        stream << "  <qresource prefix=\"/" << it.key() << "\">\n";
        // qAsConst keeps the loop from detaching the list. File names are escaped because
        // characters such as & would break the XML.
        for (const QString &file : qAsConst(files))
            stream << "    <file>" << file.toHtmlEscaped() << "</file>\n";
        stream << "  </qresource>\n";
    }
    stream << "</RCC>\n";
    if (!writeFile(root.filePath(QStringLiteral("img.qrc")), qrc.toUtf8())) {
        QTextStream(stderr) << "cannot write img.qrc\n";
        return 1;
    }
    // The count covers the catalogue, the program icon, its seven theme sizes and the animation;
    // img.qrc itself is not included.
    QTextStream(stdout) << written << " pictures written under " << root.absolutePath() << "\n";
    return 0;
}
