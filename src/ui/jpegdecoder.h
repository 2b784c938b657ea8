#pragma once
// JPEG decoding with libjpeg, called directly so that its errors and
// warnings come to us: any warning (missing data filled in grey, a damaged
// scan skipped) refuses the picture, and none of its messages reaches
// standard error.
#include "ui/decoding.h"

#include <QByteArrayView>

namespace ui::jpeg {

// A stream rebuilt by formats::jpegImageSegments, with its scan count.
// Greyscale, YCbCr, RGB, CMYK and YCCK pictures; baseline, extended,
// progressive, Huffman or arithmetic coded.
decoding::Result decode(QByteArrayView stream, int scans);

} // namespace ui::jpeg
