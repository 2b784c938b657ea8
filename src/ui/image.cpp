/*
 * Implements Image. Setting the picture or Stretch resizes the box to the picture's natural size,
 * unless Stretch is on, and then repaints. Painting picks one of three ways to draw: enlarged,
 * stretched or 1:1.
 */
#include "ui/image.h"

#include "ui/scale.h"
#include "ui/scaledpicture.h"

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
    // With Stretch the box keeps its set size, and a null picture has no size to take, so either
    // way the box stays as it is.
    if (m_stretch || m_picture.isNull())
        return;
    TwipsRect box = twipsGeometry(this);
    // One picture pixel is twipsPerPixel twips, so the box's top-left comes from twipsGeometry
    // while its size becomes the picture's 1:1 size.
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
        // Enlarged smoothly, icon transparency kept; shared with every
        // screen that shows the picture at this size.
        painter.drawImage(0, 0, scaledPicture(m_picture, size(), size()));
    } else if (m_stretch) {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), m_picture);
    } else {
        // Without Stretch at 1:1 the box matches the picture, so drawing at the origin fills it
        // exactly.
        painter.drawImage(0, 0, m_picture);
    }
}

} // namespace ui
