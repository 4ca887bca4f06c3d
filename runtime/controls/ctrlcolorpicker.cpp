/*
 * Fills a table with coloured cells and turns a click on one of them into the SetColor signal. The
 * constructor asks cellColor for each shade and keeps it only as the item's background, so the
 * click handler reads the colour back from the item and needs no row or column. The dialog deletes
 * itself on closing, so it has to be created with new.
 */
#include "runtime/controls/ctrlcolorpicker.h"

#include "ui_ctrlcolorpicker.h"

#include <QHeaderView>
#include <QTableWidgetItem>

namespace {
const char *const fixedRows[2][ctrlColorPicker::columns] = {
    {"#fff", "#e9e9e9", "#d3d3d3", "#bdbdbd", "#a7a7a7", "#919191", "#7b7b7b", "#656565", "#4f4f4f", "#393939",
     "#232323", "#000"},
    {"#ded7f2", "#b4cbe7", "#d3e0ef", "#d8bfd8", "#5a877a", "#00a269", "#046157", "#788396", "#14afc1", "#698cc0",
     "#456798", "#191970"},
};
} // namespace

ctrlColorPicker::ctrlColorPicker(QWidget *parent, bool lightPalette)
    : QDialog(parent, Qt::Popup)
    , ui(std::make_unique<Ui::ctrlColorPicker>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(290, 194);

    QTableWidget *table = ui->tableColor;
    table->setRowCount(rows);
    table->setColumnCount(columns);
    for (QHeaderView *header : {table->horizontalHeader(), table->verticalHeader()}) {
        header->setMinimumSectionSize(cellSize);
        header->setDefaultSectionSize(cellSize);
        header->setSectionResizeMode(QHeaderView::Fixed);
    }
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            auto *item = new QTableWidgetItem;
            // Enabled alone lets a cell be clicked but neither selected nor edited, so no
            // selection is painted over its colour.
            item->setFlags(Qt::ItemIsEnabled);
            item->setBackground(cellColor(row, column, lightPalette));
            table->setItem(row, column, item);
        }
    }
    connect(table, &QTableWidget::itemClicked, this, &ctrlColorPicker::itemClicked);
}

QColor ctrlColorPicker::cellColor(int row, int column, bool lightPalette)
{
    if (row < 0 || row >= rows || column < 0 || column >= columns)
        return QColor();
    if (row < 2)
        return QColor(QString::fromLatin1(fixedRows[row][column]));
    // Light: hue runs from 0 to 308 and lightness from 197 (row 2) to 252 (row 7). Dark: hue from
    // 0 to 341, lightness from 57 to 112. Both stay within the ranges fromHsl accepts.
    const int hue = column * (lightPalette ? 28 : 31);
    const int lightness = row * 11 + (lightPalette ? 175 : 35);
    return QColor::fromHsl(hue, 255, lightness, 255);
}

void ctrlColorPicker::itemClicked(QTableWidgetItem *item)
{
    if (!item)
        return;
    emit SetColor(item->background().color());
    accept();
}

// Defined here because unique_ptr needs the complete Ui type to delete it, which the header only
// declares.
ctrlColorPicker::~ctrlColorPicker() = default;
