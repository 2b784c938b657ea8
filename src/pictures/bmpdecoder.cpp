#include "pictures/bmpdecoder.h"

#include "pictures/decoding.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <optional>

namespace pictures::bmp {

namespace {

constexpr qsizetype fileHeaderSize = 14;
constexpr int maxPaletteSize = 256;

using Palette = std::array<QRgb, maxPaletteSize>;

// Indices past a short palette read as black rather than out of bounds.
std::optional<Palette> readPalette(QByteArrayView file, const formats::BitmapHeader &header, qsizetype dataAt)
{
    const qsizetype count = header.coloursUsed ? qsizetype(header.coloursUsed) : qsizetype(1) << header.bpp;
    const qsizetype at = fileHeaderSize + header.size;
    if (count > maxPaletteSize || at + 4 * count > dataAt)
        return {};
    Palette palette;
    palette.fill(qRgb(0, 0, 0));
    const auto *bytes = reinterpret_cast<const uchar *>(file.data());
    for (qsizetype i = 0; i < count; ++i) {
        const uchar *entry = bytes + at + 4 * i;
        palette[i] = qRgb(entry[2], entry[1], entry[0]);
    }
    return palette;
}

// Paints palette indices into the picture, rows counted from the bottom as
// stored. Pixels past the right edge are dropped.
class Cursor {
public:
    Cursor(QImage &picture, const Palette &palette) : m_picture(picture), m_palette(palette) {}

    // `count` pixels of the index `indexOf(i)` gives for the ith.
    template <class IndexOf>
    void put(int count, IndexOf indexOf)
    {
        const int visible = std::min(count, m_picture.width() - m_x);
        if (visible > 0 && m_row < m_picture.height()) {
            auto *row = reinterpret_cast<QRgb *>(m_picture.scanLine(m_picture.height() - 1 - m_row));
            for (int i = 0; i < visible; ++i)
                row[m_x + i] = m_palette[indexOf(i)];
        }
        m_x = std::min(m_x + count, m_picture.width());
    }
    void nextLine()
    {
        m_x = 0;
        ++m_row;
    }
    void jump(int right, int up)
    {
        m_x = std::min(m_x + right, m_picture.width());
        m_row += up;
    }
    bool pastLastRow() const { return m_row >= m_picture.height(); }

private:
    QImage &m_picture;
    const Palette &m_palette;
    int m_x = 0;
    int m_row = 0;
};

} // namespace

QImage decodeRunLength(QByteArrayView file, const formats::BitmapHeader &header)
{
    const bool fourBit = header.compression == formats::compression::rle4;
    if (file.size() < fileHeaderSize)
        return {};
    const qint64 dataAt = qFromLittleEndian<quint32>(file.data() + 10);
    if (dataAt > file.size())
        return {};
    const auto palette = readPalette(file, header, dataAt);
    if (!palette)
        return {};

    QImage picture(header.width, header.height, QImage::Format_ARGB32);
    if (picture.isNull())
        return {};
    picture.fill((*palette)[0]);
    Cursor cursor(picture, *palette);
    const auto *data = reinterpret_cast<const uchar *>(file.data()) + dataAt;
    const qsizetype size = file.size() - dataAt;
    qsizetype at = 0;
    // A pixel index from a byte: its two halves in turn at 4 bits.
    const auto indexAt = [fourBit](uchar byte, int i) { return fourBit ? (i % 2 ? byte & 0x0f : byte >> 4) : byte; };
    int codes = 0;
    while (size - at >= 2 && !cursor.pastLastRow()) {
        if (++codes % 4096 == 0 && decoding::stopRequested())
            throw decoding::Abandoned();
        const uchar count = data[at];
        const uchar code = data[at + 1];
        at += 2;
        if (count != 0) { // a run of one byte's colour (or two alternating)
            cursor.put(count, [&](int i) { return indexAt(code, i); });
            continue;
        }
        if (code == 0) {
            cursor.nextLine();
        } else if (code == 1) {
            return picture;
        } else if (code == 2) {
            if (size - at < 2)
                return {};
            cursor.jump(data[at], data[at + 1]);
            at += 2;
        } else { // `code` pixels stored as they are, padded to 16 bits
            const qsizetype bytes = fourBit ? (code + 1) / 2 : code;
            if (size - at < bytes)
                return {};
            const uchar *stored = data + at;
            cursor.put(code, [&](int i) { return indexAt(stored[fourBit ? i / 2 : i], i); });
            at += bytes + bytes % 2;
        }
    }
    return cursor.pastLastRow() ? picture : QImage();
}

} // namespace pictures::bmp
