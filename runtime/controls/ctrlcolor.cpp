/*
 * Lets the user enter a colour as hex text, in a colour dialog or in a popup picker, and reports
 * it as text through the Color signal. Dialog and picker both end in setColorOrClear, which
 * rewrites the line edit, while typed text goes through colorEdited, which leaves it alone. Both
 * routes tint the line edit through applyColor, which reads the colour back from the edit, so the
 * text has to be in place first. An empty string in the signal means no colour.
 */
#include "runtime/controls/ctrlcolor.h"

#include "ui_ctrlcolor.h"

#include "formula/usefulfunctions.h"
#include "runtime/controls/ctrlcolorpicker.h"
#include "widgets/interaction/interaction.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScreen>

ctrlColor::ctrlColor(QWidget *parent, bool lightPalette)
    : QWidget(parent)
    , ui(std::make_unique<Ui::ctrlColor>())
    , lightPalette(lightPalette)
{
    ui->setupUi(this);
    // The pattern also admits unfinished input such as #12, since the user has to pass through it
    // while typing; whether it is a colour is decided in colorEdited.
    ui->lineEdit->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^#{0,1}[A-Fa-f0-9]{0,8}$")), ui->lineEdit));

    colorDialog = new QColorDialog(this);
    // The program's style reaches the dialog's own buttons only in Qt's dialog.
    colorDialog->setOption(QColorDialog::DontUseNativeDialog);
    for (QPushButton *button : colorDialog->findChildren<QPushButton *>())
        button->setAccessibleName(QStringLiteral("last"));
    if (usefulFunctions *functions = usefulFunctions::instance())
        colorDialog->setStyleSheet(functions->styleSheet());
    // Custom colours are static in QColorDialog and so shared by the whole program. The list has
    // 20 entries, and those beyond customCount() are left out.
    const QStringList colors = customColors();
    for (int i = 0; i < colors.size() && i < QColorDialog::customCount(); ++i)
        QColorDialog::setCustomColor(i, QColor(colors.at(i)));

    connect(colorDialog, &QColorDialog::colorSelected, this, QOverload<const QColor &>::of(&ctrlColor::setColorOrClear));
    // textEdited fires for typing only, not for setText, so setColorOrClear can write the text
    // without a second Color signal.
    connect(ui->lineEdit, &QLineEdit::textEdited, this, &ctrlColor::colorEdited);
    connect(ui->obj_Color, &QPushButton::clicked, this, &ctrlColor::openColorDialog);
}

QStringList ctrlColor::customColors()
{
    return {QStringLiteral("#e9e9e9"), QStringLiteral("#d3d3d3"), QStringLiteral("#bdbdbd"), QStringLiteral("#a7a7a7"),
            QStringLiteral("#919191"), QStringLiteral("#7b7b7b"), QStringLiteral("#656565"), QStringLiteral("#4f4f4f"),
            QStringLiteral("#ded7f2"), QStringLiteral("#d8bfd8"), QStringLiteral("#d3e0ef"), QStringLiteral("#b4cbe7"),
            QStringLiteral("#00a269"), QStringLiteral("#5a877a"), QStringLiteral("#046157"), QStringLiteral("#788396"),
            QStringLiteral("#14afc1"), QStringLiteral("#698cc0"), QStringLiteral("#456798"), QStringLiteral("#191970")};
}

QString ctrlColor::colorText(const QColor &color)
{
    if (!color.isValid())
        return QString();
    // Alpha is written only when it matters: opaque red gives #ff0000, red with alpha 128 gives
    // #80ff0000.
    return color.name(color.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

// Aligns the picker's right edge with the button's and puts it below. With a button at y 500,
// height 24, and a picker 250 high, the bottom would be at 774; on a screen 600 high it moves
// above the control instead. An invalid screen rectangle skips that check.
QPoint ctrlColor::pickerPosition(const QRect &button, const QRect &control, const QSize &picker, const QRect &screen)
{
    QPoint position(button.x() + button.width() - picker.width(), button.y() + button.height());
    if (screen.isValid() && position.y() + picker.height() > screen.y() + screen.height())
        position.setY(control.y() - picker.height());
    return position;
}

void ctrlColor::setColorOrClear(const QColor &color)
{
    if (!color.isValid()) {
        ui->lineEdit->clear();
        applyColor(false);
        emit Color(QString());
        return;
    }
    const QString text = colorText(color);
    ui->lineEdit->setText(text);
    applyColor(true);
    emit Color(text);
}

void ctrlColor::setColorOrClear(const QString &colorName)
{
    // A name QColor cannot read, the empty one included, gives an invalid colour and so clears the
    // field.
    setColorOrClear(QColor(colorName));
}

void ctrlColor::colorEdited(const QString &text)
{
    if (text.isEmpty()) {
        applyColor(false);
        emit Color(QString());
        return;
    }
    const QColor color(text);
    // Half-typed text changes nothing: the last tint stays and no signal goes out until the text
    // is a colour again.
    if (!color.isValid())
        return;
    applyColor(true);
    emit Color(colorText(color));
}

void ctrlColor::applyColor(bool validColor)
{
    const QColor color(ui->lineEdit->text());
    // The line edit's own sheet holds this one rule, replaced at every change.
    if (validColor && color.isValid())
        ui->lineEdit->setStyleSheet(QStringLiteral(" QLineEdit{background: %1; }").arg(color.name()));
    else
        ui->lineEdit->setStyleSheet(QString());
}

void ctrlColor::openColorDialog()
{
    const QColor color(ui->lineEdit->text());
    // With no readable colour in the edit, the dialog keeps the colour it had before.
    if (color.isValid())
        colorDialog->setCurrentColor(color);
    Interaction::current().runDialog(colorDialog);
}

void ctrlColor::openColorPicker()
{
    auto *picker = new ctrlColorPicker(this, lightPalette);
    connect(picker, &ctrlColorPicker::SetColor, this, QOverload<const QColor &>::of(&ctrlColor::setColorOrClear));
    // Both rectangles are mapped to global coordinates so that they can be compared with the
    // screen geometry.
    const QRect button(ui->obj_Color->mapToGlobal(QPoint(0, 0)), ui->obj_Color->size());
    const QRect control(mapToGlobal(QPoint(0, 0)), size());
    const QScreen *screen = QGuiApplication::primaryScreen();
    picker->move(pickerPosition(button, control, picker->size(), screen ? screen->geometry() : QRect()));
    picker->show();
}

// Defined here because unique_ptr needs the complete Ui::ctrlColor type to delete it.
ctrlColor::~ctrlColor() = default;
