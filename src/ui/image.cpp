#include "ui/image.h"

#include "ui/scale.h"

#include <QPainter>

namespace ui {

Image::Image(QWidget *parent)
    : QWidget(parent)
{
}

void Image::setPicture(const QImage &picture)
{
    m_picture = picture;
    m_scaled = QImage();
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
    if (m_stretch || m_picture.isNull())
        return;
    TwipsRect box = twipsGeometry(this);
    box.width = m_picture.width() * twipsPerPixel;
    box.height = m_picture.height() * twipsPerPixel;
    setTwipsGeometry(this, box);
}

void Image::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    if (scaleOf(this) != 1.0) {
        // Enlarged smoothly, once per size: icon transparency stays.
        if (m_scaled.size() != size())
            m_scaled = m_picture.scaled(size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        painter.drawImage(0, 0, m_scaled);
    } else if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture);
    } else {
        painter.drawImage(0, 0, m_picture);
    }
}

} // namespace ui
