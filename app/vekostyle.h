#pragma once

#include <QColor>
#include <QProxyStyle>

// The application style: the platform's default style with 24-pixel small
// icons, a full-width drop line in the accent colour for item views, and its
// own tool-button labels (icon and elided text, spaced by the density).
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

    QColor accentColor;
};
