#include "ui/line.h"

#include <QPainter>

namespace ui {

Line::Line(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(QPoint from, QPoint to)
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

void Line::place()
{
    const QRect span = QRect(m_from, m_to).normalized();
    setGeometry(span.adjusted(-m_width, -m_width, m_width, m_width));
    update();
}

void Line::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QPen pen(m_color.toQColor(), m_width);
    // Square caps reach half the width past each end point, so both end
    // points are drawn: a flat-capped one-pixel line leaves out its last one.
    pen.setCapStyle(Qt::SquareCap);
    painter.setPen(pen);
    const QPoint origin = geometry().topLeft();
    painter.drawLine(m_from - origin, m_to - origin);
}

} // namespace ui
