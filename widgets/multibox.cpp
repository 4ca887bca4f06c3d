#include "widgets/multibox.h"

#include "core/uiprefs.h"

#include <QAbstractItemView>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

MultiBox::QCheckListStyledItemDelegate::QCheckListStyledItemDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void MultiBox::QCheckListStyledItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                                   const QModelIndex &index) const
{
    QStyleOptionViewItem plain(option);
    plain.state &= ~QStyle::State_MouseOver;
    plain.showDecorationSelected = false;
    QStyledItemDelegate::paint(painter, plain, index);
}

QSize MultiBox::QCheckListStyledItemDelegate::sizeHint(const QStyleOptionViewItem &option,
                                                       const QModelIndex &index) const
{
    return QSize(QStyledItemDelegate::sizeHint(option, index).width(), uiPrefs::rowHeight - 2);
}

MultiBox::MultiBox(QWidget *parent) : QComboBox(parent)
{
    setAccessibleName(QStringLiteral("combo"));
    setMaxVisibleItems(50);
    view()->setTextElideMode(Qt::ElideRight);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    setMinimumContentsLength(10);

    QStandardItemModel *items = itemModel();
    connect(items, &QAbstractItemModel::rowsInserted, this, &MultiBox::slotModelRowsInserted);
    connect(items, &QAbstractItemModel::rowsRemoved, this, &MultiBox::slotModelRowsRemoved);
    connect(view(), &QAbstractItemView::pressed, this, &MultiBox::on_itemPressed);
    connectItemChanged(true);
    setItemDelegate(new QCheckListStyledItemDelegate(this));
}

QStandardItemModel *MultiBox::itemModel() const
{
    return qobject_cast<QStandardItemModel *>(model());
}

void MultiBox::connectItemChanged(bool on)
{
    QStandardItemModel *items = itemModel();
    if (!items)
        return;
    if (on)
        connect(items, &QStandardItemModel::itemChanged, this, &MultiBox::slotModelItemChanged);
    else
        disconnect(items, &QStandardItemModel::itemChanged, this, &MultiBox::slotModelItemChanged);
}

void MultiBox::slotModelRowsInserted(const QModelIndex &parent, int start, int end)
{
    Q_UNUSED(parent)
    QStandardItemModel *items = itemModel();
    if (!items)
        return;
    connectItemChanged(false);
    for (int row = start; row <= end; ++row) {
        QStandardItem *item = items->item(row);
        if (!item)
            continue;
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setData(Qt::Unchecked, Qt::CheckStateRole);
    }
    connectItemChanged(true);
}

void MultiBox::slotModelRowsRemoved(const QModelIndex &parent, int start, int end)
{
    Q_UNUSED(parent)
    Q_UNUSED(start)
    Q_UNUSED(end)
    collectCheckedItems();
}

void MultiBox::slotModelItemChanged(QStandardItem *item)
{
    Q_UNUSED(item)
    collectCheckedItems();
    emit Changed(displayText);
}

void MultiBox::on_itemPressed(const QModelIndex &index)
{
    QStandardItemModel *items = itemModel();
    QStandardItem *item = items ? items->itemFromIndex(index) : nullptr;
    if (!item)
        return;
    item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

void MultiBox::setCheckedItems(const QStringList &texts)
{
    QStandardItemModel *items = itemModel();
    if (!items)
        return;
    for (int row = 0; row < items->rowCount(); ++row)
        items->item(row)->setCheckState(Qt::Unchecked);
    if (!texts.isEmpty()) {
        const bool wasBlocked = items->blockSignals(true);
        for (const QString &text : texts) {
            const QList<QStandardItem *> found = items->findItems(text, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (!found.isEmpty())
                found.first()->setCheckState(Qt::Checked);
        }
        items->blockSignals(wasBlocked);
    }
    collectCheckedItems();
}

QStringList MultiBox::checkedItems() const
{
    return checked;
}

void MultiBox::setCheckedRows(const QList<int> &rows)
{
    QStandardItemModel *items = itemModel();
    if (!items)
        return;
    const bool wasBlocked = items->blockSignals(true);
    for (int row = 0; row < items->rowCount(); ++row)
        items->item(row)->setCheckState(rows.contains(row) ? Qt::Checked : Qt::Unchecked);
    items->blockSignals(wasBlocked);
    collectCheckedItems();
}

QList<int> MultiBox::checkedRows() const
{
    QList<int> rows;
    if (QStandardItemModel *items = itemModel())
        for (int row = 0; row < items->rowCount(); ++row)
            if (items->item(row)->checkState() == Qt::Checked)
                rows << row;
    return rows;
}

void MultiBox::collectCheckedItems()
{
    checked.clear();
    if (QStandardItemModel *items = itemModel()) {
        for (int row = 0; row < items->rowCount(); ++row) {
            const QStandardItem *item = items->item(row);
            if (item->checkState() == Qt::Checked)
                checked << item->text();
        }
    }
    updateDisplayText();
    update();
}

void MultiBox::updateDisplayText()
{
    displayText = checked.join(QStringLiteral(", "));
    const int available = width() - marginLeft + marginRight;
    const QFontMetrics metrics = fontMetrics();
    const QString dots = QStringLiteral("...");
    if (metrics.horizontalAdvance(displayText) > available) {
        while (!displayText.isEmpty() && metrics.horizontalAdvance(displayText + dots) > available)
            displayText.chop(1);
        displayText += dots;
    }
    const int match = findText(displayText, Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match >= 0)
        setCurrentIndex(match);
}

void MultiBox::resizeEvent(QResizeEvent *event)
{
    QComboBox::resizeEvent(event);
    updateDisplayText();
}

void MultiBox::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QStylePainter painter(this);
    painter.setPen(palette().color(palette().currentColorGroup(), QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect textArea = rect().adjusted(marginLeft + uiPrefs::density, marginTop, marginRight, marginBottom);
    painter.drawText(textArea, Qt::AlignVCenter | Qt::AlignLeft, displayText);
}
