#pragma once
#include "ui/colour.h"

#include <QWidget>

namespace ui {

// A container for elements: an opaque panel in its BackColor. Only the
// borderless style is drawn; its elements are cut off at its edges.
class Frame : public QWidget {
    Q_OBJECT
public:
    explicit Frame(QWidget *parent = nullptr)
        : QWidget(parent)
    {
    }

    void setBackColor(Colour color)
    {
        if (color == m_backColor)
            return;
        m_backColor = color;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override;

private:
    Colour m_backColor = sys::buttonFace;
};

} // namespace ui
