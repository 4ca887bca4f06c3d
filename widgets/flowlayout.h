#pragma once

#include <QLayout>
#include <QList>
#include <QStyle>

// Places its items left to right and starts a new row where the next one
// would pass the right edge; its height follows from the width it gets.
// A spacing of -1 is taken from the style.
class FlowLayout : public QLayout
{
public:
    FlowLayout(QWidget *parent, int margin, int hSpacing, int vSpacing);
    FlowLayout(int margin, int hSpacing, int vSpacing);
    ~FlowLayout() override;

    void addItem(QLayoutItem *item) override;
    int horizontalSpacing() const;
    int verticalSpacing() const;
    Qt::Orientations expandingDirections() const override;
    bool hasHeightForWidth() const override;
    int heightForWidth(int width) const override;
    int count() const override;
    QLayoutItem *itemAt(int index) const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;
    QSize sizeHint() const override;
    QLayoutItem *takeAt(int index) override;

private:
    // Lays the items out in `rect` (only measuring on a trial) and gives the
    // height they need.
    int doLayout(const QRect &rect, bool trial) const;
    int smartSpacing(QStyle::PixelMetric metric) const;

    QList<QLayoutItem *> items;
    int hSpace;
    int vSpace;
};
