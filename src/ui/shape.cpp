#include "ui/shape.h"

#include "ui/scale.h"

#include <QPainter>
#include <QPainterPath>

namespace ui {

Shape::Shape(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Shape::setShape(ShapeStyle shape)
{
    if (shape == m_shape)
        return;
    m_shape = shape;
    update();
}

void Shape::setFillStyle(FillStyle fillStyle)
{
    if (fillStyle == m_fillStyle)
        return;
    m_fillStyle = fillStyle;
    update();
}

void Shape::setFillColor(Colour color)
{
    if (color == m_fillColor)
        return;
    m_fillColor = color;
    update();
}

void Shape::setBorderColor(Colour color)
{
    if (color == m_borderColor)
        return;
    m_borderColor = color;
    update();
}

QRect Shape::figureRect() const
{
    if (m_shape != ShapeStyle::Circle)
        return rect();
    const int diameter = qMin(width(), height());
    return QRect((width() - diameter) / 2, (height() - diameter) / 2, diameter, diameter);
}

void Shape::paintEvent(QPaintEvent *)
{
    const double scale = scaleOf(this);
    if (scale != 1.0) {
        paintScaled(scaledWidth(1, scale));
        return;
    }
    QPainter painter(this);
    painter.setPen(m_borderColor.toQColor());
    painter.setBrush(m_fillStyle == FillStyle::Solid ? QBrush(m_fillColor.toQColor()) : QBrush(Qt::NoBrush));
    // The outline is one pixel wide and lies inside the figure's box.
    const QRect outline = figureRect().adjusted(0, 0, -1, -1);
    // Drawn without smoothing, like every other figure: the outline pixels
    // are BorderColor and the fill never blends with what lies beneath.
    if (m_shape == ShapeStyle::Circle)
        painter.drawEllipse(outline);
    else
        painter.drawRect(outline);
}

// Enlarged, the outline is a whole number of pixels thick: the figure is
// filled in BorderColor and its inside, that many pixels in, in FillColor.
// Without smoothing, like at 1:1.
void Shape::paintScaled(int outline)
{
    QPainter painter(this);
    painter.setPen(Qt::NoPen);
    const QRect figure = figureRect();
    const QRect inside = figure.adjusted(outline, outline, -outline, -outline);
    QPainterPath ring;
    QPainterPath hole;
    if (m_shape == ShapeStyle::Rectangle) {
        ring.addRect(figure);
        hole.addRect(inside);
    } else {
        ring.addEllipse(figure);
        hole.addEllipse(inside);
    }
    painter.fillPath(ring.subtracted(hole), m_borderColor.toQColor());
    if (m_fillStyle == FillStyle::Solid)
        painter.fillPath(hole, m_fillColor.toQColor());
}

} // namespace ui
