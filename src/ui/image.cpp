#include "ui/image.h"

#include <QPainter>

namespace ui {

Image::Image(QWidget *parent)
    : QWidget(parent)
{
}

void Image::setPicture(const QImage &picture)
{
    m_picture = picture;
    fitToPicture();
    update();
}

void Image::setStretch(bool stretch)
{
    if (stretch == m_stretch)
        return;
    m_stretch = stretch;
    fitToPicture();
    update();
}

void Image::fitToPicture()
{
    if (!m_stretch && !m_picture.isNull())
        resize(m_picture.size());
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture);
    } else {
        painter.drawImage(0, 0, m_picture);
    }
}

} // namespace ui
