#pragma once

#include <QComboBox>
#include <QList>
#include <QStringList>
#include <QStyledItemDelegate>

class QStandardItem;
class QStandardItemModel;

// A combo box whose pop-up items carry check boxes, so that several entries
// can be chosen; the closed box shows the checked texts joined by ", ",
// shortened with "..." to fit. Items are added with the ordinary combo-box
// calls and become check items as they arrive.
class MultiBox : public QComboBox
{
    Q_OBJECT
public:
    // Paints the pop-up's items without hover and selection highlight, one
    // list row high.
    class QCheckListStyledItemDelegate : public QStyledItemDelegate
    {
    public:
        explicit QCheckListStyledItemDelegate(QObject *parent = nullptr);

        void paint(QPainter *painter, const QStyleOptionViewItem &option,
                   const QModelIndex &index) const override;
        QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    };

    explicit MultiBox(QWidget *parent = nullptr);

    // Checks exactly the items whose texts are in the list (exact, case-sensitive).
    void setCheckedItems(const QStringList &items);
    QStringList checkedItems() const;
    // The same by position, for items whose texts repeat; rows out of range
    // are left out.
    void setCheckedRows(const QList<int> &rows);
    QList<int> checkedRows() const;

signals:
    void Changed(QString text);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private slots:
    void slotModelRowsInserted(const QModelIndex &parent, int start, int end);
    void slotModelRowsRemoved(const QModelIndex &parent, int start, int end);
    void slotModelItemChanged(QStandardItem *item);
    void on_itemPressed(const QModelIndex &index);

private:
    QStandardItemModel *itemModel() const;
    void connectItemChanged(bool on);
    void collectCheckedItems();
    void updateDisplayText();

    // Added to the edges of the widget rectangle to give the text area; the
    // right one leaves room for the arrow.
    static constexpr int marginLeft = 4;
    static constexpr int marginTop = 1;
    static constexpr int marginRight = -22;
    static constexpr int marginBottom = 0;

    QStringList checked;
    QString displayText;
};
