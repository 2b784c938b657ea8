/*
 * Checks whether PNG, JPEG and BMP files are whole before they are decoded, and reads BMP headers.
 * pngIsWhole walks the chunks, checking each length and CRC with the table-driven crc32.
 * jpegImageSegments walks the markers and rebuilds a stream holding only the frame, table, first
 * JFIF and Adobe segments and scans with their coded data, counting scans and the zero bytes
 * before the end. readBmpHeader reads the BMP header for bmpIsComplete, which then checks the
 * pixel data size or walks the run-length codes.
 */
#include "pictures/formatchecks.h"

#include <QtEndian>

#include <array>
#include <cstdlib>
#include <cstring>

namespace pictures::formats {

namespace {

const uchar *bytesOf(QByteArrayView view) { return reinterpret_cast<const uchar *>(view.data()); }

// Callers check bounds first.
quint16 u16(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint16>(bytes.data() + at); }
quint32 u32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<quint32>(bytes.data() + at); }
// Signed, so a negative BMP height can be read as top-down rows.
qint32 i32(QByteArrayView bytes, qsizetype at) { return qFromLittleEndian<qint32>(bytes.data() + at); }

// The CRC-32 that PNG chunks carry (ISO 3309, reflected, as zlib's crc32).
constexpr std::array<quint32, 256> crcTable = [] {
    std::array<quint32, 256> table{};
    // Each entry is its index shifted through eight steps of the reflected polynomial.
    for (quint32 n = 0; n < 256; ++n) {
        quint32 c = n;
        for (int k = 0; k < 8; ++k)
            c = c & 1 ? 0xedb88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}();

// Where the entropy-coded data that follows a scan header ends: at the 0xff
// of the next marker, or at the end of the file. Inside the data, 0xff is
// followed by 0 (a stuffed byte) or a restart marker.
qsizetype entropyCodedEnd(const uchar *bytes, qsizetype at, qsizetype size)
{
    for (;;) {
        const void *found = std::memchr(bytes + at, 0xff, size - at);
        if (!found)
            return size;
        at = static_cast<const uchar *>(found) - bytes;
        if (at + 1 >= size)
            return size;
        const uchar next = bytes[at + 1];
        if (next == 0xff) { // fill byte ahead of a marker
            at += 1;
            continue;
        }
        // Any other marker byte ends the data at its 0xff. For example, in 12 ff 00 34 ff d9 read
        // from 0, the stuffed pair at 1 is passed and 4 is returned.
        if (next != 0x00 && (next < 0xd0 || next > 0xd7))
            return at;
        // Steps over a stuffed zero or a restart marker, both of which belong to the coded data.
        at += 2;
    }
}

// Run-length data is a sequence of two-byte codes. It must reach its end
// code, or the end of its last row, before the file ends.
bool runLengthDataIsComplete(QByteArrayView data, int height, int bpp)
{
    const uchar *bytes = bytesOf(data);
    qsizetype at = 0;
    int row = 0;
    while (data.size() - at >= 2) {
        const uchar count = bytes[at];
        const uchar code = bytes[at + 1];
        at += 2;
        if (count != 0) // a run of one colour
            continue;
        if (code == 1) // end of bitmap
            return true;
        if (code == 0 || code == 2) { // end of line; a jump right and down
            if (code == 2) {
                if (data.size() - at < 2)
                    return false;
                // One less than the jump's downward step, because the increment below adds the
                // last row. A jump of 3 from row 2 gives 4, then 5; a jump of 0 stays on the same
                // row.
                row += bytes[at + 1] - 1;
                at += 2;
            }
            // Running off the last row counts as complete even without an end code.
            if (++row >= height)
                return true;
            continue;
        }
        // `code` pixels stored as they are, padded to a 16-bit boundary.
        const qsizetype literalBytes = bpp == 8 ? code : (code + 1) / 2;
        at += literalBytes + literalBytes % 2;
    }
    // The codes ran out before an end code or the last row.
    return false;
}

} // namespace

quint32 crc32(QByteArrayView bytes)
{
    // Starts from all ones and inverts at the end; each byte indexes the table with the low byte
    // of c xor the byte.
    quint32 c = 0xffffffffu;
    for (const char byte : bytes)
        c = crcTable[(c ^ uchar(byte)) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

bool pngIsWhole(QByteArrayView file)
{
    const QByteArrayView signature("\x89PNG\r\n\x1a\n", 8);
    if (!file.startsWith(signature))
        return false;
    constexpr qsizetype chunkOverhead = 12; // length, type, CRC

    qsizetype at = signature.size();
    bool anyImageData = false;
    for (;;) {
        if (file.size() - at < chunkOverhead)
            return false;
        const quint32 length = qFromBigEndian<quint32>(file.data() + at);
        // Widened so a 32-bit length cannot wrap; the right side cannot be negative after the
        // check above.
        if (length > quint64(file.size() - at - chunkOverhead))
            return false;
        const QByteArrayView type = file.sliced(at + 4, 4);
        // The CRC covers the type and data but not the length field.
        const quint32 crc = qFromBigEndian<quint32>(file.data() + at + 8 + length);
        if (crc32(file.sliced(at + 4, 4 + length)) != crc)
            return false;
        // IHDR comes first, and only there.
        if ((at == signature.size()) != (type == "IHDR"))
            return false;
        anyImageData = anyImageData || type == "IDAT";
        at += chunkOverhead + length;
        // Bytes after the first IEND are never examined, and an IEND before any IDAT makes the
        // file count as not whole.
        if (type == "IEND")
            return anyImageData;
    }
}

std::optional<JpegStream> jpegImageSegments(QByteArrayView file)
{
    const uchar *bytes = bytesOf(file);
    const qsizetype size = file.size();
    if (size < 4 || bytes[0] != 0xff || bytes[1] != 0xd8)
        return {};
    constexpr uchar endOfImage = 0xd9, startOfScan = 0xda, jfif = 0xe0, adobe = 0xee;
    constexpr uchar huffmanTables = 0xc4, arithmeticTables = 0xcc, quantisationTables = 0xdb, restartInterval = 0xdd;
    JpegStream kept;
    kept.bytes = QByteArray("\xff\xd8", 2);
    int frames = 0;
    int tables = 0;
    bool seenJfif = false;
    bool seenAdobe = false;
    qsizetype at = 2;
    while (at < size) {
        if (bytes[at] != 0xff)
            return {};
        // Fill bytes may repeat before a marker; at ends on the marker byte itself.
        while (at < size && bytes[at] == 0xff)
            ++at;
        if (at >= size)
            return {};
        // The last 0xff, so a kept segment begins with exactly one 0xff before its marker.
        const qsizetype segmentAt = at - 1;
        const uchar marker = bytes[at++];
        if (marker == endOfImage) {
            if (frames != 1 || kept.scans < 1)
                return {};
            // Counts the zero bytes at the end of the kept data, just before the end marker is
            // appended.
            while (kept.zerosBeforeEnd < kept.bytes.size() && kept.bytes.at(kept.bytes.size() - 1 - kept.zerosBeforeEnd) == 0)
                ++kept.zerosBeforeEnd;
            kept.bytes.append("\xff\xd9", 2);
            return kept;
        }
        // Markers that stand alone, with no length field.
        if (marker == 0x01 || (marker >= 0xd0 && marker <= 0xd7)) // markers without a length
            continue;
        // A zero marker or a second start of image rejects the file.
        if (marker == 0x00 || marker == 0xd8 || size - at < 2)
            return {};
        // The length counts its own two bytes but not the marker.
        const qsizetype length = qFromBigEndian<quint16>(bytes + at);
        if (length < 2 || length > size - at)
            return {};
        at += length;
        const QByteArrayView segment = file.sliced(segmentAt, at - segmentAt);
        // Frame markers are c0 to cf except c4 (Huffman tables), c8 and cc (arithmetic tables).
        // Segments that match none of the kinds below are dropped from the stream.
        const bool isFrame = marker >= 0xc0 && marker <= 0xcf && marker != huffmanTables && marker != 0xc8
                             && marker != arithmeticTables;
        const bool isTable = marker == huffmanTables || marker == arithmeticTables || marker == quantisationTables
                             || marker == restartInterval;
        if (isFrame) {
            if (++frames > 1)
                return {};
            kept.bytes.append(segment);
        } else if (isTable) {
            if (++tables > maxJpegTables)
                return {};
            kept.bytes.append(segment);
        } else if (marker == jfif && !seenJfif) {
            seenJfif = true;
            kept.bytes.append(segment);
        } else if (marker == adobe && !seenAdobe) {
            seenAdobe = true;
            kept.bytes.append(segment);
        } else if (marker == startOfScan) {
            // A scan before any frame rejects the file.
            if (frames == 0 || ++kept.scans > maxJpegScans)
                return {};
            // The scan's coded data runs to the next marker, and the loop picks up again there.
            const qsizetype dataEnd = entropyCodedEnd(bytes, at, size);
            kept.bytes.append(segment);
            kept.bytes.append(file.sliced(at, dataEnd - at));
            kept.codedBytes += dataEnd - at;
            at = dataEnd;
        }
    }
    // The file ended without an end-of-image marker.
    return {};
}

std::optional<BitmapHeader> readBitmapHeader(QByteArrayView header)
{
    constexpr quint32 coreSize = 12; // 16-bit sizes, no compression
    constexpr quint32 infoSize = 40; // and every longer header
    if (header.size() < 4)
        return {};
    const quint32 size = u32(header, 0);
    // The header's declared size must fit in the bytes given.
    if (size > quint64(header.size()))
        return {};
    BitmapHeader read;
    if (size == coreSize) {
        // The core header has 16-bit width and height at 4 and 6 and the bit depth at 10. It is
        // always bottom-up, uncompressed and has no colour count.
        read = {size, u16(header, 4), u16(header, 6), false, u16(header, 10), compression::rgb, 0};
    } else if (size >= infoSize) {
        const qint64 height = i32(header, 8);
        // Bit depth at 14, compression at 16 and colours used at 32.
        read = {size, i32(header, 4), int(std::abs(height)), height < 0, u16(header, 14), u32(header, 16),
                u32(header, 32)};
    } else {
        return {};
    }
    // Rejects zero or negative width and zero height.
    if (read.width < 1 || read.height < 1)
        return {};
    return read;
}

qsizetype bitmapRowBytes(int width, int bpp)
{
    // Rows are padded to whole 32-bit words. For example, width 3 at 24 bits gives (72 + 31) / 32
    // * 4 = 12 bytes.
    return (qsizetype(width) * bpp + 31) / 32 * 4;
}

std::optional<BitmapHeader> readBmpHeader(QByteArrayView file)
{
    constexpr qsizetype fileHeaderSize = 14;
    if (file.size() < fileHeaderSize || !file.startsWith("BM"))
        return {};
    return readBitmapHeader(file.sliced(fileHeaderSize));
}

bool bmpIsComplete(QByteArrayView file, const BitmapHeader &header)
{
    constexpr qsizetype fileHeaderSize = 14;
    const qint64 dataAt = u32(file, 10);
    // The pixel data must start after both headers and no later than the end of the file.
    if (dataAt < fileHeaderSize + header.size || dataAt > file.size())
        return false;
    const QByteArrayView data = file.sliced(dataAt);
    switch (header.compression) {
    case compression::rgb:
    case compression::bitFields:
    case compression::alphaBitFields: {
        const int bpp = header.bpp;
        if (bpp != 1 && bpp != 4 && bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32)
            return false;
        // Uncompressed data must hold every padded row. Bytes beyond that are allowed.
        return bitmapRowBytes(header.width, bpp) * header.height <= data.size();
    }
    // Run-length rows are stored bottom-up only.
    case compression::rle8:
        // Run-length data must match its bit depth, and top-down run-length files are rejected.
        return header.bpp == 8 && !header.topDown && runLengthDataIsComplete(data, header.height, 8);
    case compression::rle4:
        return header.bpp == 4 && !header.topDown && runLengthDataIsComplete(data, header.height, 4);
    default:
        return false;
    }
}

} // namespace pictures::formats
