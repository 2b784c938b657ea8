#pragma once
// Run-length BMP files (RLE8, RLE4), decoded here rather than by Qt's
// reader, which leaves the pixels such a file skips (with a jump or an
// early end) as whatever the memory held.
#include "pictures/formatchecks.h"

#include <QByteArrayView>
#include <QImage>

namespace pictures::bmp {

// A run-length BMP file whose header says so. Skipped pixels take palette
// index 0, as they do wherever the format is drawn. Format_ARGB32, opaque;
// null when the palette or the run data is cut short.
QImage decodeRunLength(QByteArrayView file, const formats::BitmapHeader &header);

} // namespace pictures::bmp
