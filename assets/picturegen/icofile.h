#pragma once
#include <QByteArray>
#include <QImage>
#include <QList>

namespace picturegen {

// Encodes images as one .ico file, one directory entry per image, in the
// given order. Images up to 256 x 256 become classic entries (40-byte
// BITMAPINFOHEADER, 32 bpp BGRA rows bottom-up, followed by the 1 bpp AND
// mask, height field twice the image height). Larger images are stored as
// PNG entries, which is the only form the format allows for them.
QByteArray encodeIco(const QList<QImage> &images);

} // namespace picturegen
