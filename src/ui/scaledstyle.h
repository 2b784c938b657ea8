#pragma once
#include <QProxyStyle>

namespace ui {

// The classic 3D style, drawn at the scale of each element's screen: on an
// enlarged screen bevels, sunken borders, the focus rectangle, scroll bars
// and the combo box are drawn in the display's own pixels, their bands and
// measures scaled with the screen. At scale 1 everything is the base style's.
class ScaledStyle : public QProxyStyle {
    Q_OBJECT
public:
    explicit ScaledStyle(QStyle *base);

    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget) const override;
};

} // namespace ui
