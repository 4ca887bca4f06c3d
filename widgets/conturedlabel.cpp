/*
 * Paints a label's text as a vector path, stroked and then filled, in place of QLabel's own
 * drawing.
 */
#include "widgets/conturedlabel.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

ConturedLabel::ConturedLabel(QWidget *parent)
    : QLabel(parent)
{
}

ConturedLabel::ConturedLabel(const QString &text, QWidget *parent)
    : QLabel(text, parent)
{
}

void ConturedLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QFont font = painter.font();
    font.setWeight(QFont::Bold);
    const QFontMetrics metrics(font);
    const int x = width() / 2 - metrics.horizontalAdvance(text()) / 2;
    // addText takes y as the baseline, not the top of the text. With a label 40 high and a font
    // height of 20 it is 20 + 10 - 6 = 24, the 6 lifting the baseline off the bottom of the
    // centred line.
    const int y = height() / 2 + metrics.height() / 2 - 6;

    QPainterPath path;
    path.addText(x, y, font, text());

    painter.setRenderHint(QPainter::Antialiasing);
    const QPen outline(QBrush(QColor(QStringLiteral("#66cccccc"))), 4, Qt::SolidLine, Qt::SquareCap,
                       Qt::BevelJoin);
    // The fill goes on top, so only the outer half of the outline shows.
    painter.strokePath(path, outline);
    painter.fillPath(path, QBrush(Qt::black));
}
