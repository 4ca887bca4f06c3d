/*
 * Paints a check box over section 0 of a header view and flips it on a press. The constructor
 * works out the box's size and offset once, mousePressEvent changes the state and asks for a
 * repaint, and paintSection draws from these values.
 */
#include "widgets/checkboxheader.h"

#include <QCheckBox>
#include <QPainter>
#include <QStyleOptionButton>

#include <memory>

CheckBoxHeader::CheckBoxHeader(Qt::Orientation orientation, int height, QWidget *parent)
    : QHeaderView(orientation, parent)
{
    // The indicator's size in this style: a bare check box at its preferred size.
    auto probe = std::make_unique<QCheckBox>(parent);
    probe->adjustSize();
    boxSize = probe->width();
    // Centres the box in the header's height: with a height of 24 and a box of 14 the offset is
    // (24 - 14) / 2 = 5. It serves as the distance from the left edge too.
    boxOffset = (height - boxSize) / 2;
}

void CheckBoxHeader::mousePressEvent(QMouseEvent *event)
{
    state = !state;
    viewport()->update();
    emit checkBoxClicked(state);
    QHeaderView::mousePressEvent(event);
}

void CheckBoxHeader::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const
{
    painter->save();
    QHeaderView::paintSection(painter, rect, logicalIndex);
    // Undoes whatever the base class set on the painter, so the box is drawn with the painter as
    // it was handed in.
    painter->restore();
    if (logicalIndex != 0)
        return;
    QStyleOptionButton option;
    option.rect = QRect(boxOffset, boxOffset, boxSize, boxSize);
    option.state = QStyle::State_Enabled | QStyle::State_Active | (state ? QStyle::State_On : QStyle::State_Off);
    style()->drawPrimitive(QStyle::PE_IndicatorCheckBox, &option, painter);
}
