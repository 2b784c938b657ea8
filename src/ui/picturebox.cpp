#include "ui/picturebox.h"

#include <QEvent>
#include "ui/scale.h"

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
    m_scaled = QImage();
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
            // Enlarged smoothly, once per scale: icon transparency stays.
            const QSize size(scaledLength(m_picture.width(), scale), scaledLength(m_picture.height(), scale));
            if (m_scaled.size() != size)
                m_scaled = m_picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            painter.drawImage(inside.topLeft(), m_scaled);
        }
    }
    QFrame::paintEvent(event);
}

} // namespace ui
