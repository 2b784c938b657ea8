#pragma once
// PNG decoding with libpng, called directly so that its errors and warnings
// come to us: any warning refuses the picture (libpng repairs what it can
// and only warns), and none of its messages reaches standard error.
#include "pictures/decoding.h"

#include <QByteArrayView>

namespace pictures::png {

// A whole PNG file, already checked and stripped to its image chunks
// (formats::pngImageChunks). Colours are taken as stored: 16-bit channels
// are scaled to 8 bits, no gamma is applied.
decoding::Result decode(QByteArrayView file);

} // namespace pictures::png
