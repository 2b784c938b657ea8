#pragma once
#include "ui/colour.h"
#include "ui/scale.h"

#include <QWidget>

namespace ui {

// A straight line between two points of its container, BorderWidth pixels
// wide at 1:1 and whole pixels at any scale. The widget covers just the
// line's bounding box and never takes mouse clicks, so what lies beneath
// shows around the line.
class Line : public QWidget, public Scalable {
    Q_OBJECT
public:
    explicit Line(QWidget *parent = nullptr);

    // End points in the container's twips.
    void setPoints(TwipsPoint from, TwipsPoint to);
    void setBorderWidth(int width);
    void setBorderColor(Colour color);

    void applyScale(double) override { place(); }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void place();
    int drawnWidth() const;  // in the display's pixels

    TwipsPoint m_from;
    TwipsPoint m_to;
    int m_width = 1;
    Colour m_color = sys::windowText;
};

} // namespace ui
