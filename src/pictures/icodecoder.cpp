#include "pictures/icodecoder.h"

#include "pictures/formatchecks.h"

#include <QtEndian>

#include <array>
#include <optional>

namespace pictures::ico {

namespace {

constexpr qsizetype directoryHeaderSize = 6;
constexpr qsizetype directoryEntrySize = 16;
constexpr quint32 minBitmapHeaderSize = 40; // 108- and 124-byte headers extend it
constexpr quint32 maxPaletteSize = 256;
constexpr int preferredSide = 32;

const QByteArrayView pngSignature("\x89PNG\r\n\x1a\n", 8);

// Callers check bounds first.
quint16 u16(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.data() + at); }
quint32 u32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }

using formats::BitmapHeader;

// An icon image's header counts the colour rows and the mask rows; the
// returned height is the picture's. Rows are always stored bottom-up.
std::optional<BitmapHeader> readIconHeader(QByteArrayView image)
{
    auto header = formats::readBitmapHeader(image);
    if (!header || header->size < minBitmapHeaderSize || header->topDown || header->height % 2 != 0)
        return {};
    header->height /= 2;
    if (!formats::validSize(header->width, header->height))
        return {};
    return header;
}

struct ImageInfo {
    QByteArrayView bytes;
    int width;
    int height;
    int bpp;
};

std::optional<ImageInfo> readImageInfo(QByteArrayView image)
{
    if (isPng(image)) {
        // IHDR is always the first chunk: length, type, width, height.
        if (image.size() < 24 || image.sliced(12, 4) != "IHDR")
            return {};
        const quint32 width = qFromBigEndian<quint32>(image.data() + 16);
        const quint32 height = qFromBigEndian<quint32>(image.data() + 20);
        if (!formats::validSize(width, height))
            return {};
        return ImageInfo{image, int(width), int(height), 32};
    }
    const auto header = readIconHeader(image);
    if (!header)
        return {};
    return ImageInfo{image, header->width, header->height, header->bpp};
}

// The show's icons were drawn at 32×32; other sizes only stand in for it.
bool isBetter(const ImageInfo &candidate, const ImageInfo &best)
{
    const auto isPreferredSize = [](const ImageInfo &info) {
        return info.width == preferredSide && info.height == preferredSide;
    };
    if (isPreferredSize(candidate) != isPreferredSize(best))
        return isPreferredSize(candidate);
    const qint64 candidateArea = qint64(candidate.width) * candidate.height;
    const qint64 bestArea = qint64(best.width) * best.height;
    if (candidateArea != bestArea)
        return candidateArea > bestArea;
    return candidate.bpp > best.bpp;
}

int expand5(int value)
{
    value &= 31;
    return value << 3 | value >> 2;
}

QRgb pixelAt(const uchar *row, int x, int bpp, const std::array<QRgb, maxPaletteSize> &palette)
{
    switch (bpp) {
    case 16: {
        const quint16 value = qFromLittleEndian<quint16>(row + 2 * x);
        return qRgb(expand5(value >> 10), expand5(value >> 5), expand5(value));
    }
    case 24:
        return qRgb(row[3 * x + 2], row[3 * x + 1], row[3 * x]);
    case 32:
        return qRgba(row[4 * x + 2], row[4 * x + 1], row[4 * x], row[4 * x + 3]);
    default: {
        const int bit = x * bpp;
        const int index = (row[bit / 8] >> (8 - bpp - bit % 8)) & ((1 << bpp) - 1);
        return palette[index];
    }
    }
}

// An AND-mask bit of 1 means "show what is behind".
void applyMask(QImage &picture, const uchar *mask)
{
    const qsizetype stride = formats::bitmapRowBytes(picture.width(), 1);
    for (int y = 0; y < picture.height(); ++y) {
        const uchar *maskRow = mask + (picture.height() - 1 - y) * stride;
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const bool transparent = (maskRow[x / 8] >> (7 - x % 8)) & 1;
            out[x] = transparent ? 0 : out[x] | 0xff000000;
        }
    }
}

} // namespace

bool isPng(QByteArrayView image)
{
    return image.startsWith(pngSignature);
}

QByteArrayView chooseImage(QByteArrayView file)
{
    if (file.size() < directoryHeaderSize)
        return {};
    const quint16 reserved = u16(file, 0);
    const quint16 type = u16(file, 2); // 1 icon, 2 cursor
    const quint16 count = u16(file, 4);
    const qsizetype directoryEnd = directoryHeaderSize + count * directoryEntrySize;
    if (reserved != 0 || (type != 1 && type != 2) || count == 0 || directoryEnd > file.size())
        return {};

    std::optional<ImageInfo> best;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = directoryHeaderSize + i * directoryEntrySize;
        const qint64 size = u32(file, entry + 8);
        const qint64 offset = u32(file, entry + 12);
        if (offset < directoryEnd || offset + size > file.size())
            return {};
        const auto info = readImageInfo(file.sliced(offset, size));
        if (!info)
            return {};
        if (!best || isBetter(*info, *best))
            best = info;
    }
    return best->bytes;
}

QImage decodeBitmap(QByteArrayView image)
{
    const auto header = readIconHeader(image);
    if (!header || header->compression != formats::compression::rgb || header->coloursUsed > maxPaletteSize)
        return {};
    const int bpp = header->bpp;
    if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
        return {};

    // Deeper images may still carry a palette (for old displays); it is skipped.
    const qsizetype paletteSize = header->coloursUsed ? header->coloursUsed : bpp <= 8 ? 1 << bpp : 0;
    const qsizetype colourAt = header->size + paletteSize * 4;
    const qsizetype colourStride = formats::bitmapRowBytes(header->width, bpp);
    const qsizetype maskAt = colourAt + colourStride * header->height;
    const qsizetype end = maskAt + formats::bitmapRowBytes(header->width, 1) * header->height;
    // A 32-bit image may end after its colours: its alpha channel is its
    // mask, and real icons (and writers asked for bitmap entries) leave the
    // AND mask out.
    const bool hasMask = end <= image.size();
    if (!hasMask && (bpp != 32 || maskAt > image.size()))
        return {};

    // Indices past a short palette read as black rather than out of bounds.
    std::array<QRgb, maxPaletteSize> palette;
    palette.fill(qRgb(0, 0, 0));
    const auto *bytes = reinterpret_cast<const uchar *>(image.data());
    if (bpp <= 8) {
        for (qsizetype i = 0; i < paletteSize; ++i) {
            const uchar *entry = bytes + header->size + 4 * i;
            palette[i] = qRgb(entry[2], entry[1], entry[0]);
        }
    }

    QImage picture(header->width, header->height, QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    bool anyAlpha = false;
    for (int y = 0; y < header->height; ++y) {
        const uchar *row = bytes + colourAt + (header->height - 1 - y) * colourStride; // bottom-up
        auto *out = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < header->width; ++x) {
            out[x] = pixelAt(row, x, bpp, palette);
            anyAlpha = anyAlpha || qAlpha(out[x]) != 0;
        }
    }
    // 32-bit images written for older systems leave alpha all zero and rely
    // on the mask like every other depth; without a mask they are opaque.
    if (hasMask && (bpp != 32 || !anyAlpha))
        applyMask(picture, bytes + maskAt);
    else if (!anyAlpha)
        picture.reinterpretAsFormat(QImage::Format_RGB32); // the caller makes it ARGB32 again, all opaque
    return picture;
}

} // namespace pictures::ico
