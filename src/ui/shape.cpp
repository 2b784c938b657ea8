#include "ui/shape.h"

#include <QPainter>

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

} // namespace ui
