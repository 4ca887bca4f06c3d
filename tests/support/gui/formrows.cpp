#include "tests/support/gui/formrows.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QLabel>
#include <QLayout>
#include <QWidget>

namespace {

QRect inWindow(QWidget *window, QWidget *parent, const QRect &rect)
{
    return QRect(parent->mapTo(window, rect.topLeft()), rect.size());
}

QString nameOf(QLayoutItem *item)
{
    if (QWidget *widget = item->widget())
        return widget->objectName();
    if (QLayout *layout = item->layout())
        return layout->objectName();
    return QString();
}

// A layout's rectangle without its hidden or empty parts: the widgets it shows.
QRect shownPart(QLayoutItem *item)
{
    if (QWidget *widget = item->widget())
        return widget->isVisibleTo(widget->window()) ? widget->geometry() : QRect();
    QRect shown;
    if (QLayout *layout = item->layout())
        for (int i = 0; i < layout->count(); ++i)
            shown |= shownPart(layout->itemAt(i));
    return shown;
}

} // namespace

namespace FormRows {

QList<FormRow> of(QWidget *window)
{
    QList<FormRow> rows;
    for (QGridLayout *grid : window->findChildren<QGridLayout *>()) {
        QWidget *parent = grid->parentWidget();
        if (!parent || !parent->isVisible())
            continue;
        for (int row = 0; row < grid->rowCount(); ++row) {
            QLayoutItem *left = grid->itemAtPosition(row, 0);
            QLayoutItem *right = grid->itemAtPosition(row, 1);
            auto *label = left ? qobject_cast<QLabel *>(left->widget()) : nullptr;
            if (!label || !right || !label->isVisible() || label->text().isEmpty() || right == left)
                continue;
            const QRect editor = shownPart(right);
            if (editor.isNull())
                continue;
            FormRow shown;
            shown.label = label->objectName();
            shown.caption = inWindow(window, parent, label->geometry());
            const int textWidth = QFontMetrics(label->font()).horizontalAdvance(label->text());
            shown.textRight = (label->alignment() & Qt::AlignRight) ? shown.caption.right()
                                                                     : shown.caption.left() + textWidth;
            shown.editor = inWindow(window, parent, editor);
            shown.editorName = nameOf(right);
            rows << shown;
        }
    }
    return rows;
}

} // namespace FormRows
