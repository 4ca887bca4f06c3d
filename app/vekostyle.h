#pragma once

#include <QColor>
#include <QProxyStyle>

// The application style: the platform's default style with 24-pixel small
// icons, a full-width drop line in the accent colour for item views, and its
// own tool-button labels (icon and elided text, spaced by the density);
// combo boxes open their lists inside their window.
class VekoStyle : public QProxyStyle
{
public:
    VekoStyle();
    ~VekoStyle() override;

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    // A combo box's list window opens inside the box's window.
    void polish(QWidget *widget) override;
    using QProxyStyle::polish;

    QColor accentColor;
};
