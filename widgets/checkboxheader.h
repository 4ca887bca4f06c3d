#pragma once

#include <QHeaderView>

// A horizontal table header with a check box drawn in its first section. Any
// press on the header flips the box and reports the new state, with which the
// view switches all its rows on or off.
class CheckBoxHeader : public QHeaderView
{
    Q_OBJECT
public:
    // `height` is the height the header will have (a text line).
    CheckBoxHeader(Qt::Orientation orientation, int height, QWidget *parent = nullptr);

signals:
    void checkBoxClicked(bool state);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    bool state = false;
    int boxSize = 0;
    int boxOffset = 0;
};
