#pragma once
// JPEG decoding with libjpeg, called directly so that its errors and
// warnings come to us: a warning about pixels (missing data filled in grey,
// a damaged scan skipped) refuses the picture, one that changes no pixel
// (bytes ahead of a marker, a JFIF version) does not, and none of its
// messages reaches standard error.
#include "pictures/decoding.h"
#include "pictures/formatchecks.h"

namespace pictures::jpeg {

// A stream rebuilt by formats::jpegImageSegments. Greyscale, YCbCr, RGB,
// CMYK and YCCK pictures; baseline, extended or progressive, Huffman or
// arithmetic coded, within a budget that keeps decoding under half a
// second, counted in samples (every component at its own sampling) times
// scans: Huffman-coded pictures up to 2048×2048 samples times 100 scans
// (a grey 2048×2048 picture with 100 scans, a colour one at full
// resolution with 33, with its colour sampled at half the width and height
// with 66), arithmetic-coded ones (about ten times slower to decode per
// byte) up to 2048×2048 samples times 16 scans and 2 MiB of coded data.
decoding::Result decode(const formats::JpegStream &stream);

} // namespace pictures::jpeg
