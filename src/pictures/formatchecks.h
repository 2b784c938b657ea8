#pragma once
// Checks on a picture file's structure made before any decoder sees it. The
// decoders behind QImageReader trust what a file says about itself: they
// allocate what a chunk length claims, run every scan of a progressive JPEG
// and fill in data that is missing. These walks
// are linear in the file's size and allocate nothing large.
#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace pictures::formats {

// No picture the show reads is wider or taller than this (the screens are
// 800×600). It bounds what a small file may make us allocate and how long
// its decoding takes: a 16-bit 2048×2048 PNG decodes in about 0.3 s on a
// slow machine, the same at 4096×4096 in 1.3 s.
inline constexpr int maxSide = 2048;

// A real progressive JPEG has about ten scans. Every scan is a pass over the
// whole image: 100 scans of a 2048×2048 picture decode in about 0.25 s.
inline constexpr int maxJpegScans = 100;

// Tables (quantisation, Huffman, arithmetic conditioning, restart
// interval) a JPEG may define: a full set ahead of every scan.
inline constexpr int maxJpegTables = 16 + 4 * maxJpegScans;

inline bool validSize(qint64 width, qint64 height)
{
    return width >= 1 && height >= 1 && width <= maxSide && height <= maxSide;
}

// The CRC-32 that PNG chunks carry over their type and data.
quint32 crc32(QByteArrayView bytes);

// Whether a PNG file is whole: its signature, every chunk's length and CRC,
// IHDR first, some IDAT, and IEND. Linear in the file's size; no chunk is
// inflated.
bool pngIsWhole(QByteArrayView file);

// The segments of a JPEG file that decoding needs, in their order: the
// frame header, tables, scans with their entropy-coded data, and the first
// JFIF (APP0) and Adobe (APP14) segments, which tell how the colours are
// coded; comments, other application segments and fill bytes are dropped
// unread, so a flood of them costs a decoder nothing.
struct JpegStream {
    QByteArray bytes; // start marker, the kept segments, end marker
    int scans = 0;
    qsizetype codedBytes = 0; // the scans' entropy-coded data
    qsizetype zerosBeforeEnd = 0; // zero bytes right before the end marker
};

// Nullopt when the markers are damaged, the file ends before its end
// marker, there is no frame header or scan, or there are more than
// maxJpegScans scans, more than one frame or more than maxJpegTables tables.
std::optional<JpegStream> jpegImageSegments(QByteArrayView file);

// A bitmap's information header (the 12-byte core header or the 40-byte one
// and its longer successors), as stored in BMP files after the file header
// and in icon files on its own.
struct BitmapHeader {
    quint32 size;
    int width;
    int height;     // as stored: rows of an icon image count the mask too
    bool topDown;   // a negative stored height: rows run from the top
    int bpp;
    quint32 compression;
    quint32 coloursUsed;
};

namespace compression {
inline constexpr quint32 rgb = 0, rle8 = 1, rle4 = 2, bitFields = 3, alphaBitFields = 6;
}

// Nullopt when the header is cut short or of an unknown size, or when its
// width or height is zero.
std::optional<BitmapHeader> readBitmapHeader(QByteArrayView header);

// Bytes in one stored row, padded to 4 bytes.
qsizetype bitmapRowBytes(int width, int bpp);

// The information header of a BMP file.
std::optional<BitmapHeader> readBmpHeader(QByteArrayView file);

// Whether Qt's reader decodes the BMP file completely: a compression it
// knows, rows stored in an order that compression allows, and pixel data
// that reaches the last row (Qt's reader fills in the rows a file lacks).
bool bmpIsComplete(QByteArrayView file, const BitmapHeader &header);

} // namespace pictures::formats
