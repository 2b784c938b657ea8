#pragma once
#include <QImage>
#include <QSize>

namespace ui {

// The top-left `part` of `picture` smoothly enlarged to `size`: the pixels
// of picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
// there (a few of them a rounding step off in one channel), without
// enlarging the rest, which a box that shows only a corner of its picture
// never draws. Kept, for every box
// and screen that shows the same picture at the same size, until
// releaseScaledPictures; safe to call on any thread.
QImage scaledPicture(const QImage &picture, QSize size, QSize part);

// Forgets every picture kept: for a show round that ends.
void releaseScaledPictures();

} // namespace ui
