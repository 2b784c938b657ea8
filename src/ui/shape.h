#pragma once
#include "ui/colour.h"

#include <QWidget>

namespace ui {

// A drawn figure: a rectangle filling its box, or a circle as wide as the
// box's smaller side, centred. Never takes mouse clicks.
class Shape : public QWidget {
    Q_OBJECT
public:
    explicit Shape(QWidget *parent = nullptr);

    void setShape(int shape);  // 0 rectangle, 3 circle
    void setFillStyle(int fillStyle);  // 0 solid, 1 none
    void setFillColor(Colour color);
    void setBorderColor(Colour color);

    QRect figureRect() const;

protected:
    void paintEvent(QPaintEvent *) override;

private:
    int m_shape = 0;
    int m_fillStyle = 1;
    Colour m_fillColor = rgb(0, 0, 0);
    Colour m_borderColor = sys::windowText;
};

} // namespace ui
