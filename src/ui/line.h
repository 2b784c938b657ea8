#pragma once
#include "ui/colour.h"

#include <QWidget>

namespace ui {

// A straight line between two points of its container, BorderWidth pixels
// wide. The widget covers just the line's bounding box and never takes
// mouse clicks, so what lies beneath shows around the line.
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget *parent = nullptr);

    // End points in the container's pixels.
    void setPoints(QPoint from, QPoint to);
    void setBorderWidth(int width);
    void setBorderColor(Colour color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void place();

    QPoint m_from;
    QPoint m_to;
    int m_width = 1;
    Colour m_color = sys::windowText;
};

} // namespace ui
