#pragma once

#include <QColor>
#include <QPoint>
#include <QWidget>

#include <memory>

namespace Ui {
class ctrlColor;
}

class QColorDialog;

// One colour as text ("#rrggbb", "#aarrggbb" below full alpha, empty for
// none) with a button that opens the colour dialog. The box shows the colour.
class ctrlColor : public QWidget
{
    Q_OBJECT
public:
    // `lightPalette` chooses the shades of the palette pop-up.
    ctrlColor(QWidget *parent, bool lightPalette);
    ~ctrlColor() override;

    // The custom colours the colour dialog offers, in their order; the
    // dialog has room for the first 16.
    static QStringList customColors();
    // The text of a colour: six digits, or eight with the alpha first when
    // the colour is not fully opaque.
    static QString colorText(const QColor &color);
    // Where the palette goes: under the button with its right edge at the
    // button's, or above the control when it would reach below the screen.
    static QPoint pickerPosition(const QRect &button, const QRect &control, const QSize &picker,
                                 const QRect &screen);

    std::unique_ptr<Ui::ctrlColor> ui;
    QColorDialog *colorDialog = nullptr;
    bool lightPalette = true;

public slots:
    void setColorOrClear(const QColor &color);
    void setColorOrClear(const QString &colorName);

signals:
    void Color(QString colorName);

private slots:
    void colorEdited(const QString &text);
    void applyColor(bool validColor);
    void openColorDialog();
    void openColorPicker();
};
