#pragma once

#include <QColor>
#include <QDialog>

#include <memory>

namespace Ui {
class ctrlColorPicker;
}

class QTableWidgetItem;

// A pop-up palette of 8 x 12 colours: greys, a row of chosen shades and six
// rows of light or dark hues. It closes on a click outside and is deleted
// when it closes.
class ctrlColorPicker : public QDialog
{
    Q_OBJECT
public:
    ctrlColorPicker(QWidget *parent, bool lightPalette);
    ~ctrlColorPicker() override;

    static constexpr int rows = 8;
    static constexpr int columns = 12;
    static constexpr int cellSize = 24;
    // The colour of a cell of the light or the dark palette.
    static QColor cellColor(int row, int column, bool lightPalette);

signals:
    void SetColor(QColor color);

private slots:
    void itemClicked(QTableWidgetItem *item);

private:
    std::unique_ptr<Ui::ctrlColorPicker> ui;
};
