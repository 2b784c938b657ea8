/*
 * Fills the Frame's whole area with its BackColor on every paint.
 */
#include "ui/frame.h"

#include <QPainter>

namespace ui {

void Frame::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_backColor.toQColor());
}

} // namespace ui
