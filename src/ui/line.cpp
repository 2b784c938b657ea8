#include "ui/line.h"

#include <QPainter>

namespace ui {

Line::Line(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(TwipsPoint from, TwipsPoint to)
{
    m_from = from;
    m_to = to;
    place();
}

void Line::setBorderWidth(int width)
{
    if (width == m_width)
        return;
    m_width = width;
    place();
}

void Line::setBorderColor(Colour color)
{
    if (color == m_color)
        return;
    m_color = color;
    update();
}

int Line::drawnWidth() const
{
    return scaledWidth(m_width, scaleOf(this));
}

void Line::place()
{
    const double scale = scaleOf(this);
    const int width = drawnWidth();
    const QRect span = QRect(scaledPoint(m_from, scale), scaledPoint(m_to, scale)).normalized();
    setGeometry(span.adjusted(-width, -width, width, width));
    update();
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const double scale = scaleOf(this);
    // Not smoothed: a whole number of pixels wide, in BorderColor only.
    QPen pen(m_color.toQColor(), drawnWidth());
    // Square caps reach half the width past each end point, so both end
    // points are drawn: a flat-capped one-pixel line leaves out its last one.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const QPoint origin = geometry().topLeft();
    painter.drawLine(scaledPoint(m_from, scale) - origin, scaledPoint(m_to, scale) - origin);
}

} // namespace ui
