#pragma once
// PNG decoding with libpng, called directly so that its errors and warnings
// come to us: libpng reads only the chunks that make the pixels, any warning
// about them refuses the picture (libpng repairs what it can and only
// warns), and none of its messages reaches standard error.
#include "pictures/decoding.h"

#include <QByteArrayView>

namespace pictures::png {

// A whole PNG file, already checked (formats::pngIsWhole). Colours are taken as stored: 16-bit channels
// are scaled to 8 bits, no gamma is applied.
decoding::Result decode(QByteArrayView file);

} // namespace pictures::png
