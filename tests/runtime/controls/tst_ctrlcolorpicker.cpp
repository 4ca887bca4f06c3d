/*
 * Checks the pop-up palette: its colours against a second calculation kept here, its fixed cell
 * grid, and the two ways it closes. A click on a cell emits the colour and destroys the picker,
 * while a click outside destroys it without a signal. The closing tests hold the picker in a
 * QPointer and wait for it to turn null, since deletion may come later through the event loop.
 */
#include "runtime/controls/ctrlcolorpicker.h"

#include <QHeaderView>
#include <QPointer>
#include <QSignalSpy>
#include <QTableWidget>
#include <QtTest>

namespace {
// These two rows are the same in the light and the dark palette. QColor reads the short forms #fff
// and #000 as white and black.
const QStringList row0{"#fff", "#e9e9e9", "#d3d3d3", "#bdbdbd", "#a7a7a7", "#919191",
                       "#7b7b7b", "#656565", "#4f4f4f", "#393939", "#232323", "#000"};
const QStringList row1{"#ded7f2", "#b4cbe7", "#d3e0ef", "#d8bfd8", "#5a877a", "#00a269",
                       "#046157", "#788396", "#14afc1", "#698cc0", "#456798", "#191970"};

// The shades of rows 2 to 7: full saturation, hue by column, lightness by row.
QColor shade(int row, int column, bool light)
{
    // Light row 2, column 5 gives hue 140 and lightness 197. The largest values, hue 341 in the
    // dark palette and lightness 252 in the light one, stay within the limits of 359 and 255.
    return light ? QColor::fromHsl(column * 28, 255, row * 11 + 175) : QColor::fromHsl(column * 31, 255, row * 11 + 35);
}

QTableWidget *tableOf(ctrlColorPicker *picker)
{
    return picker->findChild<QTableWidget *>(QStringLiteral("tableColor"));
}
} // namespace

class tst_ctrlColorPicker : public QObject
{
    Q_OBJECT
private slots:
    void cellsHoldThePalette_data()
    {
        QTest::addColumn<bool>("light");
        QTest::newRow("light") << true;
        QTest::newRow("dark") << false;
    }
    void cellsHoldThePalette()
    {
        QFETCH(bool, light);
        // Has no parent and is not shown or clicked, so the test deletes it itself at the end.
        auto *picker = new ctrlColorPicker(nullptr, light);
        QTableWidget *table = tableOf(picker);
        // Twelve columns of 24 make 288 and eight rows make 192; two pixels are left over each
        // way.
        QCOMPARE(picker->size(), QSize(290, 194));
        QCOMPARE(table->rowCount(), 8);
        QCOMPARE(table->columnCount(), 12);
        for (int row = 0; row < 8; ++row) {
            QCOMPARE(table->rowHeight(row), 24);
            for (int column = 0; column < 12; ++column) {
                QCOMPARE(table->columnWidth(column), 24);
                const QColor expected = row == 0   ? QColor(row0.at(column))
                                        : row == 1 ? QColor(row1.at(column))
                                                   : shade(row, column, light);
                QTableWidgetItem *item = table->item(row, column);
                QVERIFY(item);
                QCOMPARE(item->background().color(), expected);
                // The mask holds both flags, so either one being set fails the check.
                QVERIFY(!(item->flags() & (Qt::ItemIsEditable | Qt::ItemIsSelectable)));
            }
        }
        QVERIFY(table->horizontalHeader()->isHidden());
        QVERIFY(table->verticalHeader()->isHidden());
        QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QCOMPARE(table->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        delete picker;
    }

    void palettesDiffer()
    {
        // The two palettes share only their fixed rows.
        QCOMPARE(ctrlColorPicker::cellColor(2, 5, true), QColor::fromHsl(140, 255, 197));
        // Column 11 * 31 = 341 and row 7 * 11 + 35 = 112, the last cell of the dark palette.
        QCOMPARE(ctrlColorPicker::cellColor(7, 11, false), QColor::fromHsl(341, 255, 112));
        QVERIFY(ctrlColorPicker::cellColor(3, 3, true) != ctrlColorPicker::cellColor(3, 3, false));
        QCOMPARE(ctrlColorPicker::cellColor(1, 3, true), ctrlColorPicker::cellColor(1, 3, false));
        // Row 8 is one past the end and yields an invalid colour instead of a computed shade.
        QVERIFY(!ctrlColorPicker::cellColor(8, 0, true).isValid());
    }

    void cellClickEmitsAndCloses()
    {
        QPointer<ctrlColorPicker> picker = new ctrlColorPicker(nullptr, false);
        QSignalSpy chosen(picker.data(), &ctrlColorPicker::SetColor);
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker.data()));
        QTableWidget *table = tableOf(picker);
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualItemRect(table->item(4, 2)).center());
        QCOMPARE(chosen.size(), 1);
        // Row 4, column 2 in the dark palette: hue 2 * 31 = 62, lightness 4 * 11 + 35 = 79.
        QCOMPARE(chosen.at(0).at(0).value<QColor>(), QColor::fromHsl(62, 255, 79));
        QTRY_VERIFY(picker.isNull());
    }

    void clickOutsideClosesWithoutAColour()
    {
        QPointer<ctrlColorPicker> picker = new ctrlColorPicker(nullptr, true);
        QSignalSpy chosen(picker.data(), &ctrlColorPicker::SetColor);
        // Moved away from the corner so that the point clicked below, 30 pixels up and left of it,
        // still lies on the screen.
        picker->move(100, 100);
        picker->show();
        QVERIFY(QTest::qWaitForWindowExposed(picker.data()));
        // The position is relative to the picker, and negative values lie outside it. An open
        // pop-up receives such outside clicks itself, so the event is sent to the picker.
        QTest::mouseClick(picker.data(), Qt::LeftButton, {}, QPoint(-30, -30));
        QTRY_VERIFY(picker.isNull());
        // Checked after the picker is gone, so a colour sent while closing would be caught too.
        QVERIFY(chosen.isEmpty());
    }
};

QTEST_MAIN(tst_ctrlColorPicker)
#include "tst_ctrlcolorpicker.moc"
