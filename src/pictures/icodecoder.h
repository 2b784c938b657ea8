#pragma once
// Icon (.ico, and .cur, which has the same layout) files, parsed here rather
// than by Qt's reader: that one decodes only the first image, trusts the
// entry count, ignores the mask of 24-bit images, misreads bitmaps with the
// newer, longer headers and refuses 16-bit ones.
#include <QByteArrayView>
#include <QImage>

namespace pictures::ico {

// The bytes of the image to show: the deepest 32×32 image when the file has
// one, otherwise the largest. Sizes come from each image's own header, not
// from the directory. Empty when the directory or any image header is
// malformed.
QByteArrayView chooseImage(QByteArrayView file);

// True for images stored as a complete PNG file.
bool isPng(QByteArrayView image);

// Decodes an image stored as a bitmap: header, palette, colour rows, AND
// mask (which a 32-bit image may leave out). 1, 4 and 8 bpp (palette), 16
// (5-5-5), 24 and 32 bpp. Returns
// Format_ARGB32; null when malformed or of a kind not handled.
QImage decodeBitmap(QByteArrayView image);

} // namespace pictures::ico
