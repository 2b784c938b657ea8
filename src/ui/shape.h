#pragma once
#include "ui/colour.h"
#include "ui/settingvalues.h"

#include <QWidget>

namespace ui {

// A drawn figure: a rectangle filling its box, or a circle as wide as the
// box's smaller side, centred. Never takes mouse clicks.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget *parent = nullptr);

    void setShape(ShapeStyle shape);
    void setFillStyle(FillStyle fillStyle);
    void setFillColor(Colour color);
    void setBorderColor(Colour color);

    QRect figureRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void paintScaled(int outline);

    ShapeStyle m_shape = ShapeStyle::Rectangle;
    FillStyle m_fillStyle = FillStyle::Transparent;
    Colour m_fillColor = rgb(0, 0, 0);
    Colour m_borderColor = sys::windowText;
};

} // namespace ui
