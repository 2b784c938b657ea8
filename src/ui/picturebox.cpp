#include "ui/picturebox.h"

#include <QEvent>
#include "ui/scale.h"
#include "ui/scaledpicture.h"

#include <QPainter>

namespace ui {

PictureBox::PictureBox(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setFocusPolicy(Qt::StrongFocus);
}

void PictureBox::setPicture(const QImage &picture)
{
    m_picture = picture;
    update();
}

void PictureBox::setBackColor(Colour color)
{
    if (color == m_backColor)
        return;
    m_backColor = color;
    update();
}

void PictureBox::changeEvent(QEvent *event)
{
    // Only an enabled box can take the focus.
    if (event->type() == QEvent::EnabledChange)
        setFocusPolicy(isEnabled() ? Qt::StrongFocus : Qt::NoFocus);
    QFrame::changeEvent(event);
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    {
        QPainter painter(this);
        const QRect inside = contentsRect();
        painter.setClipRect(inside);
        painter.fillRect(inside, m_backColor.toQColor());
        const double scale = scaleOf(this);
        if (scale == 1.0 || m_picture.isNull()) {
            painter.drawImage(inside.topLeft(), m_picture);
        } else {
            // Enlarged smoothly, icon transparency kept; only the corner the
            // box shows, shared with every box that shows the picture so.
            const QSize size(scaledLength(m_picture.width(), scale), scaledLength(m_picture.height(), scale));
            painter.drawImage(inside.topLeft(), scaledPicture(m_picture, size, inside.size()));
        }
    }
    QFrame::paintEvent(event);
}

} // namespace ui
