#include "widgets/paintdelegate.h"

#include "widgets/gridcolor.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QtMath>

namespace {

const int textPadding = 4;
const int picturePadding = 4;
// Enough for the texts of a large grid; beyond it the sizes are measured anew.
const int maxTextSizes = 65536;

} // namespace

PaintDelegate::PaintDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

void PaintDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QColor background(index.data(Qt::BackgroundRole).toString());
    if (!background.isValid()) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }

    const QRect item = option.rect;
    const QRect cell = item.adjusted(0, 0, -1, -1);
    painter->fillRect(cell, option.state.testFlag(QStyle::State_Selected) ? QColor(Qt::white) : background);

    const QVariant text = index.data(Qt::DisplayRole);
    if (text.isValid()) {
        const int alignment = index.data(Qt::TextAlignmentRole).toInt();
        painter->drawText(cell.adjusted(textPadding, 0, -textPadding, 0), alignment, text.toString());
    }

    const QVariant decoration = index.data(Qt::DecorationRole);
    if (decoration.canConvert<QPixmap>()) {
        const QPixmap picture = decoration.value<QPixmap>();
        if (!picture.isNull()) {
            const int side = item.height() - 2 * picturePadding;
            painter->setRenderHint(QPainter::Antialiasing, true);
            painter->drawPixmap(item.left() + picturePadding, item.top() + picturePadding,
                                picture.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            painter->setRenderHint(QPainter::Antialiasing, false);
        }
    }

    painter->save();
    painter->setPen(QPen(gridColor(), 1));
    painter->drawLine(cell.left(), cell.top(), cell.right(), cell.top());
    painter->drawLine(cell.left(), item.top(), cell.left(), item.bottom());
    painter->drawLine(cell.left(), item.bottom(), cell.right(), item.bottom());
    painter->restore();
}

bool PaintDelegate::Measure::operator==(const Measure &other) const
{
    return widget == other.widget && style == other.style && rect == other.rect
           && decorationSize == other.decorationSize && decorationPosition == other.decorationPosition
           && features == other.features && direction == other.direction && font == other.font;
}

QSize PaintDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A size, font, check box or picture of the cell's own is measured the
    // standard way each time.
    if (index.data(Qt::SizeHintRole).isValid() || index.data(Qt::FontRole).isValid()
        || index.data(Qt::CheckStateRole).isValid() || index.data(Qt::DecorationRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QVariant display = index.data(Qt::DisplayRole);
    if (display.isValid() && display.userType() != QMetaType::QString)
        return QStyledItemDelegate::sizeHint(option, index);

    Measure now;
    now.widget = option.widget;
    now.style = option.widget ? option.widget->style() : QApplication::style();
    now.font = option.font;
    now.rect = option.rect;
    now.decorationSize = option.decorationSize;
    now.decorationPosition = int(option.decorationPosition);
    now.features = int(option.features);
    now.direction = int(option.direction);
    if (!(now == measured) || textSizes.size() >= maxTextSizes) {
        measured = now;
        textSizes.clear();
        noTextSize = QSize();
        metrics = QFontMetricsF(now.font);
        lineExtraWidth = -1;
        lineHeight = -1;
        inFont.clear();
    }
    if (!display.isValid()) {
        if (!noTextSize.isValid())
            noTextSize = QStyledItemDelegate::sizeHint(option, index);
        return noTextSize;
    }
    const QString text = display.toString();
    auto found = textSizes.constFind(text);
    if (found != textSizes.constEnd())
        return *found;
    // A view that wraps texts in a given cell rectangle (fitting rows) may
    // break a long line: those are measured the standard way.
    const bool wraps = (option.features & QStyleOptionViewItem::WrapText) && option.rect.isValid();
    const bool line = !wraps && plainLine(text);
    QSize size;
    if (line && lineHeight >= 0) {
        size = QSize(lineWidth(text) + lineExtraWidth, lineHeight);
    } else {
        size = QStyledItemDelegate::sizeHint(option, index);
        if (line) {
            lineExtraWidth = size.width() - lineWidth(text);
            lineHeight = size.height();
        }
    }
    textSizes.insert(text, size);
    return size;
}

int PaintDelegate::lineWidth(const QString &text) const
{
    // A laid-out line also holds what its last glyph overhangs its advance.
    return qCeil(metrics.horizontalAdvance(text) + qMax(qreal(0), -metrics.rightBearing(text.back())));
}

bool PaintDelegate::plainLine(const QString &text) const
{
    // Latin, Greek and Cyrillic letters without combining marks, all in the
    // grid's font (a fallback font would change the line's height); no line
    // break, tab, soft hyphen or trailing space, which a laid-out line
    // measures otherwise than the sum of its glyphs; the last letter not
    // joined with the one before.
    if (text.isEmpty() || text.back() == QLatin1Char(' '))
        return false;
    // An "f" before the last letter may join it in one glyph of its own overhang.
    if (text.size() > 1 && text.at(text.size() - 2) == QLatin1Char('f'))
        return false;
    for (const QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 || (u >= 0x7f && u < 0xa0) || u == 0xad || (u >= 0x300 && u < 0x370) || (u >= 0x483 && u < 0x48a)
            || u >= 0x530)
            return false;
        auto known = inFont.constFind(u);
        if (known == inFont.constEnd())
            known = inFont.insert(u, metrics.inFont(c));
        if (!*known)
            return false;
    }
    return true;
}
