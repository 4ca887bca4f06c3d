/*
 * Checks by pixels how VekoStyle draws tool button labels and the drop indicator of item views,
 * along with its small icon size and the place where a combo box list opens. Most label tests
 * prepare a button with setUpButton, let drawLabel paint it onto a transparent image and measure
 * the result with boxOf. This works by colour: icons are pure red and text is blue, so each can be
 * found without the other. The spacing also depends on the global uiPrefs::density, which init
 * sets before every test.
 */
#include "app/vekostyle.h"

#include "core/uiprefs.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QVBoxLayout>
#include <QFontMetrics>
#include <QImage>
#include <QListView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QStyleFactory>
#include <QStyleOption>
#include <QToolButton>
#include <QtTest>

#include <functional>

namespace {

// A tool button whose style option the test can build.
class ProbeButton : public QToolButton
{
public:
    using QToolButton::initStyleOption;
};

// A base style whose button shift is known and not zero.
class ShiftingStyle : public QProxyStyle
{
public:
    // The proxy takes ownership of the Fusion style made here.
    ShiftingStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // The two shifts differ, so a style that mixed up the axes would not pass.
        if (metric == PM_ButtonShiftHorizontal)
            return 3;
        if (metric == PM_ButtonShiftVertical)
            return 2;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// The default side of 64 is larger than every icon size used here, so icons are scaled down, and a
// single colour stays that colour when scaled.
QPixmap solid(const QColor &colour, int side = 64)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return pixmap;
}

// The smallest rectangle holding every pixel that passes the test.
QRect boxOf(const QImage &image, const std::function<bool(QRgb)> &test)
{
    // Starts as a null rectangle, and uniting with a null rectangle gives the other one, so the
    // first hit sets the box. If no pixel passes, the box stays null, which the tests read as
    // "nothing was drawn".
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (test(image.pixel(x, y)))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Only fully opaque pure red counts, so a blended edge pixel would make the measured icon smaller.
bool isIcon(QRgb pixel) { return qAlpha(pixel) == 255 && qRed(pixel) == 255 && qGreen(pixel) == 0 && qBlue(pixel) == 0; }
// The labels' text is blue, so anything bluish is text (also its smoothed edges).
bool isText(QRgb pixel) { return qAlpha(pixel) > 0 && qBlue(pixel) > qRed(pixel) && qBlue(pixel) > qGreen(pixel); }

// Keeps only the text pixels of an image, everything else transparent.
QImage textOnly(const QImage &image)
{
    // The cleared background makes two results comparable pixel by pixel, whatever icon or empty
    // space surrounded the text.
    QImage out(image.size(), QImage::Format_ARGB32);
    out.fill(Qt::transparent);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isText(image.pixel(x, y)))
                out.setPixel(x, y, image.pixel(x, y));
    return out;
}

} // namespace

class tst_VekoStyle : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void smallIconSize();
    void itemViewAndMenuIcons();
    void dropIndicatorSpansWidget_data();
    void dropIndicatorSpansWidget();
    void dropIndicatorWithoutWidget();
    void nullDropRectGoesToBase();
    void labelNeedsToolButton();
    void iconOnlyCentred_data();
    void iconOnlyCentred();
    void iconPictureModes_data();
    void iconPictureModes();
    void longTextBesideIconIsElided();
    void densityMovesIconNotText();
    void pressedOrCheckedShifts_data();
    void pressedOrCheckedShifts();
    void textOnlyKeepsIconRoom();
    void rightToLeftMirrorsText();
    void paintsARealButton();
    void comboListOpensInsideItsWindow();

private:
    void setUpButton(ProbeButton &button, Qt::ToolButtonStyle buttonStyle, const QSize &size,
                     const QString &text, bool withIcon = true);
    QImage drawLabel(const QStyle &style, ProbeButton &button, QStyle::State add = QStyle::State_None,
                     QStyle::State remove = QStyle::State_None,
                     Qt::LayoutDirection direction = Qt::LeftToRight);
};

void tst_VekoStyle::init()
{
    // Density is a global that densityMovesIconNotText changes to 0 and 10. Qt Test runs init
    // before each test and each data row, so no test inherits those values.
    uiPrefs::density = 2;
}

// Gives the button a 32 by 32 red icon and blue text, the colours isIcon and isText look for. A
// test with its own pictures sets its icon after this call.
void tst_VekoStyle::setUpButton(ProbeButton &button, Qt::ToolButtonStyle buttonStyle, const QSize &size,
                                const QString &text, bool withIcon)
{
    button.setToolButtonStyle(buttonStyle);
    button.setIconSize(QSize(32, 32));
    if (withIcon)
        button.setIcon(QIcon(solid(Qt::red)));
    button.setText(text);
    QPalette palette = button.palette();
    palette.setColor(QPalette::ButtonText, Qt::blue);
    button.setPalette(palette);
    button.resize(size);
}

// Calls the style directly, so only the label is painted, without the button's frame or
// background. Flags are added first and removed second, so a flag named in both ends up cleared.
QImage tst_VekoStyle::drawLabel(const QStyle &style, ProbeButton &button, QStyle::State add,
                                QStyle::State remove, Qt::LayoutDirection direction)
{
    QStyleOptionToolButton option;
    button.initStyleOption(&option);
    option.state |= add;
    option.state &= ~remove;
    option.direction = direction;
    QImage image(button.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    style.drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, &button);
    // The painter is ended before the image is returned, since an image should not be handed on
    // while it is being painted on.
    painter.end();
    return image;
}

void tst_VekoStyle::smallIconSize()
{
    VekoStyle style;
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize), 24);
    QListView view;
    QCOMPARE(style.pixelMetric(QStyle::PM_SmallIconSize, nullptr, &view), 24);
    // Other metrics stay the platform style's.
    QScopedPointer<QStyle> plain(QStyleFactory::create(style.baseStyle()->objectName()));
    // The second style is made from the base style's own name, so the two margins are equal only
    // if VekoStyle passes this metric through unchanged.
    QCOMPARE(style.pixelMetric(QStyle::PM_ButtonMargin), plain->pixelMetric(QStyle::PM_ButtonMargin));
}

void tst_VekoStyle::itemViewAndMenuIcons()
{
    VekoStyle style;
    // Were the base style's size already 24, the icon checks below would pass without VekoStyle
    // doing anything.
    QVERIFY(style.baseStyle()->pixelMetric(QStyle::PM_SmallIconSize) != 24);

    QStandardItemModel model;
    // The item has no text, so the red box measured in the view can only be the icon. The model
    // takes ownership of the item.
    model.appendRow(new QStandardItem(QIcon(solid(Qt::red)), QString()));
    QListView view;
    // setStyle does not take ownership, so style has to outlive the view. It is declared first and
    // therefore destroyed last.
    view.setStyle(&style);
    view.setModel(&model);
    view.resize(200, 100);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    const QRect viewIcon = boxOf(view.grab().toImage(), isIcon);
    QCOMPARE(viewIcon.size(), QSize(24, 24));

    QMenu menu;
    menu.setStyle(&style);
    menu.addAction(QIcon(solid(Qt::red)), QStringLiteral("Open"));
    // The menu is never shown, so it is given its proper size by hand before it is grabbed.
    menu.resize(menu.sizeHint());
    const QRect menuIcon = boxOf(menu.grab().toImage(), isIcon);
    QCOMPARE(menuIcon.size(), QSize(24, 24));
}

void tst_VekoStyle::dropIndicatorSpansWidget_data()
{
    QTest::addColumn<QRect>("rect");
    // A height of 0 makes the rectangle empty but not null, as null needs both width and height to
    // be 0. It must still get the indicator, unlike the rectangle in nullDropRectGoesToBase.
    QTest::newRow("between rows") << QRect(20, 60, 80, 0);
    QTest::newRow("on a row") << QRect(10, 40, 50, 18);
    QTest::newRow("left of the view's middle") << QRect(0, 100, 5, 5);
}

// The indicator is expected as a band of six rows from the view's left edge across its whole
// width, wherever the item's rectangle starts. For the rectangle at x 20 and y 60, the band starts
// at x 0 and includes row 60.
void tst_VekoStyle::dropIndicatorSpansWidget()
{
    QFETCH(QRect, rect);
    const QColor accent(0, 128, 64);
    VekoStyle style;
    style.accentColor = accent;
    QListView view;
    const int width = 170;
    view.resize(width, 150);

    // The image is 40 columns wider than the view, so paint that runs past the view's width is
    // caught and not cut off by the image's edge.
    QImage image(width + 40, 150, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOption option;
    option.rect = rect;
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, &view);
    painter.end();

    // Full accent rows: exactly six, around the rectangle's top.
    QList<int> fullRows;
    for (int y = 0; y < image.height(); ++y) {
        bool full = true;
        for (int x = 0; x < width && full; ++x)
            full = image.pixelColor(x, y) == accent;
        if (full)
            fullRows << y;
    }
    QCOMPARE(fullRows.size(), 6);
    // Six full rows with a distance of 5 between first and last can have no gap between them.
    QCOMPARE(fullRows.last() - fullRows.first(), 5);
    QVERIFY(fullRows.first() <= rect.top() && rect.top() <= fullRows.last());
    // Nothing else is painted: not beyond the band, not past the widget's
    // width by more than the pen's square end.
    const QRect accentBox = boxOf(image, [&](QRgb pixel) { return QColor(pixel) != QColor(Qt::white); });
    QCOMPARE(accentBox.top(), fullRows.first());
    QCOMPARE(accentBox.bottom(), fullRows.last());
    QCOMPARE(accentBox.left(), 0);
    // With a width of 170 the last column of the view is 169, so the right edge may lie from 169
    // to 173.
    QVERIFY(accentBox.right() >= width - 1 && accentBox.right() <= width + 3);
}

// With no widget to give the width, the band runs from 0 to the rectangle's right edge: 40 + 61 -
// 1 is 100, with up to 3 more columns allowed for the end of the pen.
void tst_VekoStyle::dropIndicatorWithoutWidget()
{
    VekoStyle style;
    style.accentColor = Qt::magenta;
    QImage image(200, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOption option;
    option.rect = QRect(40, 50, 61, 10); // right edge 100
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, nullptr);
    painter.end();
    const QRect box = boxOf(image, [](QRgb pixel) { return QColor(pixel) == QColor(Qt::magenta); });
    QCOMPARE(box.left(), 0);
    QCOMPARE(box.height(), 6);
    QVERIFY(box.top() <= 50 && 50 <= box.bottom());
    QVERIFY(box.right() >= 100 && box.right() <= 103);
}

// A default QRect is null, and for it no accent coloured pixel may appear. Magenta is used because
// the base style is not expected to paint it.
void tst_VekoStyle::nullDropRectGoesToBase()
{
    VekoStyle style;
    style.accentColor = Qt::magenta;
    QListView view;
    view.resize(100, 100);
    QImage image(100, 100, QImage::Format_RGB32);
    image.fill(Qt::white);
    QStyleOption option;
    option.rect = QRect();
    QVERIFY(option.rect.isNull());
    QPainter painter(&image);
    style.drawPrimitive(QStyle::PE_IndicatorItemViewItemDrop, &option, &painter, &view);
    painter.end();
    QVERIFY(boxOf(image, [](QRgb pixel) { return QColor(pixel) == QColor(Qt::magenta); }).isNull());
}

// A label is drawn only when both the option and the widget belong to a tool button. Each of the
// three blank cases takes away one of these: a plain option, a push button, no widget at all.
void tst_VekoStyle::labelNeedsToolButton()
{
    VekoStyle style;
    ProbeButton button;
    setUpButton(button, Qt::ToolButtonTextBesideIcon, QSize(100, 40), QStringLiteral("Open"));
    QStyleOptionToolButton toolOption;
    button.initStyleOption(&toolOption);
    QStyleOption plainOption;
    // initFrom copies the button's state, rectangle and palette, but the option keeps its plain
    // type, so only the type differs from the drawing case.
    plainOption.initFrom(&button);
    QPushButton push;
    push.resize(100, 40);

    const auto draw = [&](const QStyleOption &option, const QWidget *widget) {
        QImage image(100, 40, QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        style.drawControl(QStyle::CE_ToolButtonLabel, &option, &painter, widget);
        painter.end();
        return image;
    };
    QImage blank(100, 40, QImage::Format_ARGB32);
    blank.fill(Qt::transparent);
    QVERIFY(draw(toolOption, &button) != blank); // the fixture does draw
    QCOMPARE(draw(plainOption, &button), blank);
    QCOMPARE(draw(toolOption, &push), blank);
    QCOMPARE(draw(toolOption, nullptr), blank);
}

void tst_VekoStyle::iconOnlyCentred_data()
{
    QTest::addColumn<QSize>("buttonSize");
    QTest::addColumn<QRect>("iconBox");
    // The icon is centred: (60 - 32) / 2 is 14 and (50 - 32) / 2 is 9.
    QTest::newRow("room around") << QSize(60, 50) << QRect(14, 9, 32, 32);
    // The icon shrinks to the smaller side, 20, and keeps its square shape, so it starts at x 0
    // and at y (26 - 20) / 2, which is 3.
    QTest::newRow("button smaller than the icon") << QSize(20, 26) << QRect(0, 3, 20, 20);
}

void tst_VekoStyle::iconOnlyCentred()
{
    QFETCH(QSize, buttonSize);
    QFETCH(QRect, iconBox);
    VekoStyle style;
    ProbeButton button;
    // The text is set although the button shows only its icon, so the test can prove that it is
    // not drawn.
    setUpButton(button, Qt::ToolButtonIconOnly, buttonSize, QStringLiteral("Hidden text"));
    const QImage image = drawLabel(style, button);
    QCOMPARE(boxOf(image, isIcon), iconBox);
    QVERIFY(boxOf(image, isText).isNull());
}

// Each row names the flags to add and to remove and the colour of the picture that must then be
// chosen. The hover picture needs both mouse over and auto raise, and disabled wins over hover.
void tst_VekoStyle::iconPictureModes_data()
{
    QTest::addColumn<int>("add");
    QTest::addColumn<int>("remove");
    QTest::addColumn<QColor>("colour");
    const int enabled = QStyle::State_Enabled;
    const int hover = QStyle::State_MouseOver;
    const int raise = QStyle::State_AutoRaise;
    QTest::newRow("normal") << enabled << 0 << QColor(Qt::red);
    QTest::newRow("hover on a raised button") << (enabled | hover | raise) << 0 << QColor(Qt::green);
    QTest::newRow("hover, not raised") << (enabled | hover) << raise << QColor(Qt::red);
    QTest::newRow("disabled") << 0 << enabled << QColor(Qt::yellow);
    QTest::newRow("disabled, hovered and raised") << (hover | raise) << enabled << QColor(Qt::yellow);
    QTest::newRow("checked") << (enabled | int(QStyle::State_On)) << 0 << QColor(Qt::cyan);
}

void tst_VekoStyle::iconPictureModes()
{
    QFETCH(int, add);
    QFETCH(int, remove);
    QFETCH(QColor, colour);
    // Each mode and state has a colour of its own, so the colour found tells which picture the
    // style asked the icon for.
    QIcon icon;
    icon.addPixmap(solid(Qt::red), QIcon::Normal, QIcon::Off);
    icon.addPixmap(solid(Qt::green), QIcon::Active, QIcon::Off);
    icon.addPixmap(solid(Qt::yellow), QIcon::Disabled, QIcon::Off);
    icon.addPixmap(solid(Qt::cyan), QIcon::Normal, QIcon::On);
    VekoStyle style;
    ProbeButton button;
    setUpButton(button, Qt::ToolButtonIconOnly, QSize(40, 40), QString());
    button.setIcon(icon);
    const QImage image = drawLabel(style, button, QStyle::State(add), QStyle::State(remove));
    const QRect box = boxOf(image, [&](QRgb pixel) { return QColor(pixel) == colour; });
    // The box is the same for every mode: in a button of 40 by 40 the icon starts at (40 - 32) /
    // 2, which is 4.
    QCOMPARE(box, QRect(4, 4, 32, 32));
}

void tst_VekoStyle::longTextBesideIconIsElided()
{
    VekoStyle style;
    ProbeButton button;
    const QString text = QStringLiteral("A rather long caption that cannot fit beside the icon");
    setUpButton(button, Qt::ToolButtonTextBesideIcon, QSize(140, 40), text);
    const QImage image = drawLabel(style, button);

    // The picture sits in the icon's room, narrowed by 4 on the left.
    QCOMPARE(boxOf(image, isIcon), QRect(5, 4, 32, 32));

    // The text: elided to the room right of the icon, drawn left and centred
    // vertically there; rendered again by hand it gives the same pixels.
    const QRect textRect(32 + 6, 0, 140 - 38, 40);
    const QString elided = QFontMetrics(button.font()).elidedText(text, Qt::ElideRight, textRect.width());
    QVERIFY(elided != text);
    QVERIFY(elided.endsWith(QChar(0x2026)));
    QImage reference(button.size(), QImage::Format_ARGB32);
    reference.fill(Qt::transparent);
    QPainter painter(&reference);
    painter.setFont(button.font());
    painter.setPen(Qt::blue);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter, elided);
    painter.end();
    QVERIFY(!boxOf(reference, isText).isNull());
    // Only the text is compared, as the reference image has no icon.
    QCOMPARE(textOnly(image), textOnly(reference));
    QVERIFY(boxOf(image, isText).right() < 140);
}

// The density is added to the height of the icon's area, so the icon moves down by half of it
// while the text keeps its rows.
void tst_VekoStyle::densityMovesIconNotText()
{
    VekoStyle style;
    ProbeButton button;
    setUpButton(button, Qt::ToolButtonTextUnderIcon, QSize(100, 100), QStringLiteral("Tables"));

    uiPrefs::density = 0;
    const QImage tight = drawLabel(style, button);
    uiPrefs::density = 10;
    const QImage loose = drawLabel(style, button);

    // Centred in an area density + 32 + 4 high; horizontally centred in R.
    QCOMPARE(boxOf(tight, isIcon), QRect(34, 2, 32, 32));
    QCOMPARE(boxOf(loose, isIcon), QRect(34, 7, 32, 32));

    // The text is centred in the rows from 32 + 4 to the bottom less one.
    const QRect tightText = boxOf(tight, isText);
    QVERIFY(!tightText.isNull());
    const int lineHeight = QFontMetrics(button.font()).height();
    // The text's rows run from 36 to 98, which is 63 rows. A line height of 17, for example, would
    // put the line's top at 36 + 46 / 2, which is 59.
    const int lineTop = 36 + (63 - lineHeight) / 2;
    QVERIFY(tightText.top() >= lineTop);
    QVERIFY(tightText.bottom() < lineTop + lineHeight);
    // The left margin may differ from the right one by 2 pixels, since glyphs do not fill their
    // advance width evenly.
    QVERIFY(qAbs(tightText.left() - (99 - tightText.right())) <= 2);
    QCOMPARE(boxOf(loose, isText), tightText);
    QCOMPARE(textOnly(loose), textOnly(tight));
}

void tst_VekoStyle::pressedOrCheckedShifts_data()
{
    QTest::addColumn<int>("buttonStyle");
    QTest::addColumn<int>("state");
    QTest::newRow("beside, sunken") << int(Qt::ToolButtonTextBesideIcon) << int(QStyle::State_Sunken);
    QTest::newRow("beside, checked") << int(Qt::ToolButtonTextBesideIcon) << int(QStyle::State_On);
    QTest::newRow("under, sunken") << int(Qt::ToolButtonTextUnderIcon) << int(QStyle::State_Sunken);
    QTest::newRow("icon only, checked") << int(Qt::ToolButtonIconOnly) << int(QStyle::State_On);
}

// Draws the same button at rest and pressed or checked, and expects icon and text to move together
// by the base style's button shift.
void tst_VekoStyle::pressedOrCheckedShifts()
{
    QFETCH(int, buttonStyle);
    QFETCH(int, state);
    VekoStyle style;
    // The base style is replaced by one with the known shift of 3 and 2, as a platform style may
    // have none and the test would then see no movement. VekoStyle takes ownership of it.
    style.setBaseStyle(new ShiftingStyle);
    ProbeButton button;
    setUpButton(button, Qt::ToolButtonStyle(buttonStyle), QSize(110, 90), QStringLiteral("Run"));
    const QImage up = drawLabel(style, button, QStyle::State_None, QStyle::State_Sunken | QStyle::State_On);
    const QImage down = drawLabel(style, button, QStyle::State(state));

    const QRect upIcon = boxOf(up, isIcon);
    QVERIFY(!upIcon.isNull());
    QCOMPARE(boxOf(down, isIcon), upIcon.translated(3, 2));
    const QRect upText = boxOf(up, isText);
    if (buttonStyle == Qt::ToolButtonIconOnly) {
        QVERIFY(upText.isNull());
        QVERIFY(boxOf(down, isText).isNull());
    } else {
        QVERIFY(!upText.isNull());
        QCOMPARE(boxOf(down, isText), upText.translated(3, 2));
        // Copying from (-3, -2) moves the picture 3 right and 2 down, and the strip from outside
        // the image is filled with transparent pixels, just like the background of textOnly.
        QCOMPARE(textOnly(down), textOnly(up).copy(-3, -2, up.width(), up.height()));
    }
}

void tst_VekoStyle::textOnlyKeepsIconRoom()
{
    VekoStyle style;
    ProbeButton button;
    setUpButton(button, Qt::ToolButtonTextOnly, QSize(120, 40), QStringLiteral("Labels"), false);
    const QImage image = drawLabel(style, button);
    QVERIFY(boxOf(image, isIcon).isNull());
    const QRect text = boxOf(image, isText);
    QVERIFY(!text.isNull());
    QVERIFY(text.left() >= 32 + 6);
    // The 3 extra pixels allow for the empty space a font may leave before its first letter.
    QVERIFY(text.left() <= 32 + 6 + 3);
}

void tst_VekoStyle::rightToLeftMirrorsText()
{
    VekoStyle style;
    ProbeButton button;
    setUpButton(button, Qt::ToolButtonTextBesideIcon, QSize(140, 40), QStringLiteral("Forms"));
    const QImage image = drawLabel(style, button, QStyle::State_None, QStyle::State_None, Qt::RightToLeft);
    const QRect text = boxOf(image, isText);
    QVERIFY(!text.isNull());
    // The text room [38, 140) mirrored within the button is [0, 102).
    QVERIFY(text.left() <= 3);
    // The last column of the mirrored room is 101, so the text must end before 102, clear of the
    // icon's room.
    QVERIFY(text.right() < 140 - 38);
}

void tst_VekoStyle::paintsARealButton()
{
    // Installed on a button, the style draws the label when the button paints.
    VekoStyle style;
    ProbeButton button;
    // The button does not own the style, so the style is declared before it and outlives it.
    button.setStyle(&style);
    button.setAutoRaise(true);
    setUpButton(button, Qt::ToolButtonTextBesideIcon, QSize(90, 44), QStringLiteral("A caption far too long"));
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_ARGB32);
    // The x matches the button in longTextBesideIconIsElided, as the icon's room does not depend
    // on the button's width. The y is (44 - 32) / 2, which is 6.
    QCOMPARE(boxOf(image, isIcon), QRect(5, 6, 32, 32));
    const QRect text = boxOf(image, isText);
    QVERIFY(!text.isNull());
    QVERIFY(text.left() >= 38);
}

// A box at the foot of a window in the middle of the screen: Qt opens its
// list below it, on the screen but past the window.
void tst_VekoStyle::comboListOpensInsideItsWindow()
{
    // Set for the whole application, which takes ownership, so that the box and its popup list
    // both use it.
    QApplication::setStyle(new VekoStyle);
    QWidget window;
    auto *column = new QVBoxLayout(&window);
    column->addStretch();
    auto *box = new QComboBox;
    for (const char *text : {">", ">=", "<", "<=", "=", "!=", ""})
        box->addItem(QString::fromLatin1(text));
    column->addWidget(box);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // On a screen of 800 by 800 the window covers rows 239 to 558. That leaves over 200 rows free
    // below it, so the screen's edge is not what pushes the list upwards.
    window.setGeometry(screen.center().x() - 100, screen.center().y() - 160, 200, 320);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    box->showPopup();
    // The view sits inside a popup window of its own, and it is that window's place on the screen
    // which counts.
    QWidget *list = box->view()->window();
    QTRY_VERIFY(list->isVisible());
    // The popup's geometry is in screen coordinates, so the window's rectangle is converted to
    // them before the two are compared.
    const QRect inWindow(window.mapToGlobal(QPoint(0, 0)), window.size());
    const QRect listRect = list->geometry();
    // The list is closed and the style replaced before the checks, because a failed check returns
    // from the test at once and would leave VekoStyle installed for the application.
    box->hidePopup();
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY2(inWindow.contains(listRect),
             qPrintable(QStringLiteral("list %1,%2 %3×%4 in a window %5,%6 %7×%8")
                            .arg(listRect.x())
                            .arg(listRect.y())
                            .arg(listRect.width())
                            .arg(listRect.height())
                            .arg(inWindow.x())
                            .arg(inWindow.y())
                            .arg(inWindow.width())
                            .arg(inWindow.height())));
    // Above the box: it still shows where the list came from.
    QVERIFY(listRect.bottom() < box->mapToGlobal(QPoint(0, 0)).y());
}

QTEST_MAIN(tst_VekoStyle)
#include "tst_vekostyle.moc"
