#pragma once
// JPEG decoding with libjpeg, called directly so that its errors and
// warnings come to us: any warning (missing data filled in grey, a damaged
// scan skipped) refuses the picture, and none of its messages reaches
// standard error.
#include "pictures/decoding.h"
#include "pictures/formatchecks.h"

namespace pictures::jpeg {

// A stream rebuilt by formats::jpegImageSegments. Greyscale, YCbCr, RGB,
// CMYK and YCCK pictures; baseline, extended or progressive, Huffman or
// arithmetic coded, within a budget that keeps decoding under half a
// second: Huffman-coded pictures up to 2048×2048 pixels times 100 scans,
// arithmetic-coded ones (about ten times slower to decode per byte) up to
// 2048×2048 times 16 scans and 2 MiB of coded data.
decoding::Result decode(const formats::JpegStream &stream);

} // namespace pictures::jpeg
