#pragma once
#include "ui/colour.h"

#include <QWidget>

namespace ui {

// The area a screen is laid out on: its elements lie on it, it paints the
// screen's BackColor and cuts off what reaches past its edge. Its scale
// places and draws every element on it; changing it lays them all out again.
class Stage : public QWidget {
    Q_OBJECT
public:
    explicit Stage(QWidget *parent = nullptr);

    double scale() const { return m_scale; }
    void setScale(double scale);
    void setBackColor(Colour color);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    double m_scale = 1.0;
    Colour m_backColor = sys::buttonFace;
};

} // namespace ui
