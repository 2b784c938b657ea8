/*
 * Builds malformed and extreme picture files for the loader's tests. Each helper starts from bytes
 * that Qt's writers or libjpeg produce, or writes headers by hand, then edits them in place. The
 * edits insert PNG chunks, rewrite JPEG frame sizes, repeat or corrupt scans, spoil PNG filter
 * bytes, flip BMP rows, and write run-length BMPs and icon directories. The JPEG edits walk marker
 * segments through jpegSegments(). The PNG edits rely on each chunk being a 4-byte length, a type,
 * its data and a CRC.
 */
#include "hostilepictures.h"

#include "pictures/formatchecks.h"

#include <QBuffer>
#include <QImageWriter>
#include <QList>
#include <QtEndian>

#include <cstdio>
#include <cstdlib>
#include <jpeglib.h>

namespace hostile {

namespace {

// Reads the byte as unsigned, so comparisons with values like 0xff hold even where char is signed.
uchar byteAt(const QByteArray &bytes, qsizetype at) { return uchar(bytes.at(at)); }

// Inside a scan, FF 00 is a stuffed data byte and FF D0 to D7 are restart markers, so neither ends
// the coded data; any other byte after FF starts a new segment.
bool isMarkerStart(const QByteArray &bytes, qsizetype at)
{
    if (byteAt(bytes, at) != 0xff)
        return false;
    const uchar next = byteAt(bytes, at + 1);
    return next != 0x00 && (next < 0xd0 || next > 0xd7);
}

// One marker segment, taken from its FF byte through the end of its body.
struct Segment {
    uchar marker;
    QByteArray bytes; // a scan's with its entropy-coded data
};

// The segments between SOI and EOI of a JPEG that Qt wrote (no fill bytes).
QList<Segment> jpegSegments(const QByteArray &jpeg)
{
    QList<Segment> segments;
    // Starts just after SOI (FF D8) and stops at EOI (FF D9), which is left out.
    qsizetype at = 2;
    while (byteAt(jpeg, at + 1) != 0xd9) {
        const uchar marker = byteAt(jpeg, at + 1);
        // The big-endian length counts its own two bytes but not the marker's; for example, a
        // length of 67 ends the segment 69 bytes after at.
        qsizetype end = at + 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (marker == 0xda) {
            // A scan's coded data has no length of its own, so the segment runs on to the next
            // real marker.
            while (!isMarkerStart(jpeg, end))
                ++end;
        }
        segments.append({marker, jpeg.mid(at, end - at)});
        at = end;
    }
    return segments;
}

// Scan header of one component: FF DA, length, count, selector and
// tables, then Ss, Se and Ah/Al.
constexpr int spectralStartAt = 7;
// Offsets count from FF DA: length at 2 and 3, count at 4, selector at 5, tables at 6, then Ss, Se
// and the Ah/Al byte. Zeroing the Ah/Al byte clears both nibbles.
constexpr int approximationAt = 9;

// Appends four bytes, most significant first, as PNG writes its lengths and CRCs.
void append(QByteArray &bytes, quint32 value)
{
    char big[4];
    qToBigEndian(value, big);
    bytes.append(big, 4);
}

} // namespace

QByteArray encoded(const QImage &picture, const char *format, bool progressive)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(picture);
    return bytes;
}

// Each level mixes x, y and x*y and wraps through uchar, so the encoders have detail to code; for
// example, (2, 1) gives 14 + 13 + 2 = 29.
QImage greyPattern(int width, int height)
{
    QImage picture(width, height, QImage::Format_Grayscale8);
    for (int y = 0; y < height; ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = uchar(x * 7 + y * 13 + (x * y) % 31);
    }
    return picture;
}

// The length counts only the data, and the CRC covers the type and the data.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    append(chunk, quint32(data.size()));
    chunk.append(type);
    chunk.append(data);
    append(chunk, pictures::formats::crc32(type + data));
    return chunk;
}

QByteArray withChunksAfterHeader(const QByteArray &png, const QByteArray &chunks)
{
    // The IHDR chunk is 4 bytes of length, 4 of type, 13 of data and 4 of CRC, so it ends at 8 +
    // 12 + 13 = 33.
    constexpr qsizetype headerEnd = 8 + 12 + 13; // signature, IHDR
    return png.left(headerEnd) + chunks + png.mid(headerEnd);
}

QByteArray withChunksAfter(const QByteArray &png, const QByteArray &type, const QByteArray &chunks)
{
    // The first match of the type bytes is taken as the chunk's type field. Its length sits 4
    // bytes earlier, and the whole chunk spans 12 bytes plus its data.
    const qsizetype at = png.indexOf(type) - 4;
    const qsizetype end = at + 12 + qFromBigEndian<quint32>(png.constData() + at);
    return png.left(end) + chunks + png.mid(end);
}

QByteArray jpegWithCorruptCodedData(const QByteArray &jpeg)
{
    QByteArray spoilt = jpeg;
    const qsizetype scan = spoilt.indexOf("\xff\xda");
    const qsizetype data = scan + 2 + qFromBigEndian<quint16>(spoilt.constData() + scan + 2);
    const qsizetype dataEnd = spoilt.lastIndexOf("\xff\xd9");
    // Starts at the even offset nearest the middle of the coded data and writes up to 16 FF 00
    // pairs before EOI. For example, data at 600 and EOI at 1000 give pairs at 800 to 830. Each FF
    // 00 reads as a stuffed FF, so no marker appears, but the codes no longer decode.
    for (qsizetype at = (data + dataEnd) / 2 & ~1; at + 1 < dataEnd && at < (data + dataEnd) / 2 + 32; at += 2)
        spoilt.replace(at, 2, QByteArray("\xff\x00", 2));
    return spoilt;
}

QByteArray pngWithBadFilter(const QByteArray &png)
{
    // Only the first IDAT chunk is read and rewritten.
    const qsizetype idat = png.indexOf("IDAT") - 4;
    const quint32 length = qFromBigEndian<quint32>(png.constData() + idat);
    // qUncompress wants the inflated size ahead of the zlib stream; an upper
    // bound will do.
    QByteArray sized(4, '\0');
    qToBigEndian<quint32>(64 * 1024, sized.data());
    QByteArray rows = qUncompress(sized + png.mid(idat + 8, length));
    // The first byte of the inflated rows is the first row's filter type. PNG defines types 0 to
    // 4, so 7 is one no decoder accepts.
    rows[0] = 7;
    // qCompress puts its own 4-byte size first; dropping it leaves the bare zlib stream that IDAT
    // holds.
    const QByteArray data = qCompress(rows).mid(4);
    // The new chunk gets a fresh length and CRC, and the old one is cut out as 12 bytes plus its
    // length.
    return png.left(idat) + pngChunk("IDAT", data) + png.mid(idat + 12 + length);
}

QByteArray compressedTextChunk(qsizetype inflatedBytes)
{
    // keyword, its terminator, compression method 0, then a zlib stream
    // (qCompress puts the length in front of one).
    const QByteArray text = qCompress(QByteArray(inflatedBytes, 'a'), 9).mid(4);
    // Level 9 is zlib's strongest, so a long run of one letter makes a short chunk that inflates
    // to inflatedBytes.
    return pngChunk("zTXt", QByteArray("Comment\0\0", 9) + text);
}

QByteArray progressiveJpegWithScans(const QImage &picture, int scans)
{
    const QList<Segment> segments = jpegSegments(encoded(picture.convertToFormat(QImage::Format_Grayscale8), "jpeg", true));
    QByteArray jpeg("\xff\xd8");
    qsizetype i = 0;
    // Everything up to the first scan's data: tables, frame, the DC scan.
    for (; segments[i].marker != 0xda; ++i)
        jpeg.append(segments[i].bytes);
    jpeg.append(segments[i++].bytes);
    // Then the first AC scan, its tables ahead of it. Made to send the
    // coefficients' last bit (Al 0), it may be sent again and again: each
    // copy replaces what the previous one decoded.
    for (; segments[i].marker != 0xda || segments[i].bytes[spectralStartAt] == 0; ++i) {
        if (segments[i].marker != 0xda)
            jpeg.append(segments[i].bytes);
    }
    // The loop above stops at the first AC scan without appending it, so only its copies below
    // reach the file.
    QByteArray acScan = segments[i].bytes;
    acScan[approximationAt] = 0;
    // The DC scan plus scans - 1 copies make scans scans in all; for example, 3 gives the DC scan
    // and two AC copies. Every later segment is left out.
    for (int copy = 1; copy < scans; ++copy)
        jpeg.append(acScan);
    return jpeg + "\xff\xd9";
}

QByteArray jpegClaimingSize(const QImage &picture, QSize claimed)
{
    QByteArray jpeg = encoded(picture, "jpeg");
    // In the baseline frame header, height sits at 5 and width at 7, both big-endian 16-bit. They
    // follow the marker, the length and the precision byte.
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    // Only the claimed size changes; the scan data still codes the picture's own size.
    qToBigEndian<quint16>(claimed.height(), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(claimed.width(), jpeg.data() + frame + 7);
    return jpeg;
}

QByteArray topDownBmp(const QImage &picture)
{
    QByteArray bmp = encoded(picture, "bmp");
    // The pixel data offset is stored at 10, the bit count at 28 and the height at 22, all
    // little-endian.
    const quint32 dataAt = qFromLittleEndian<quint32>(bmp.constData() + 10);
    const int bpp = qFromLittleEndian<quint16>(bmp.constData() + 28);
    const qsizetype stride = pictures::formats::bitmapRowBytes(picture.width(), bpp);
    QByteArray rows;
    // A positive height stores rows bottom-up. Writing them in reverse order and storing the
    // negative height below keeps the same picture, now top-down.
    for (int y = picture.height() - 1; y >= 0; --y)
        rows.append(bmp.mid(dataAt + y * stride, stride));
    bmp.replace(dataAt, rows.size(), rows);
    qToLittleEndian<qint32>(-picture.height(), bmp.data() + 22);
    return bmp;
}

namespace {

// A run-length BMP file around its run data; rows bottom-up as the format
// requires.
QByteArray runLengthBmpFile(int bpp, QSize size, const QList<QRgb> &palette, const QByteArray &runs)
{
    // BMP palette entries are stored as blue, green, red, then a zero byte.
    QByteArray colours;
    for (QRgb colour : palette)
        colours.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour))).append('\0');

    // A 14-byte file header and a 40-byte info header come before the palette. With three colours,
    // the data starts at 14 + 40 + 12 = 66.
    const quint32 dataAt = 14 + 40 + colours.size();
    QByteArray header(54, '\0');
    char *h = header.data();
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(dataAt + runs.size(), h + 2);
    qToLittleEndian<quint32>(dataAt, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(size.width(), h + 18);
    qToLittleEndian<qint32>(size.height(), h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(bpp, h + 28);
    qToLittleEndian<quint32>(bpp == 8 ? pictures::formats::compression::rle8 : pictures::formats::compression::rle4, h + 30);
    qToLittleEndian<quint32>(runs.size(), h + 34);
    // Offset 46 holds the number of colours used, so the decoder reads exactly this palette.
    qToLittleEndian<quint32>(palette.size(), h + 46);
    return header + colours + runs;
}

const QList<QRgb> skipPalette = {qRgb(255, 255, 255), qRgb(255, 0, 0), qRgb(0, 0, 255)};

} // namespace

QByteArray runLengthBmp(const QImage &picture)
{
    // Grey levels are their own palette indices.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray runs;
    for (int y = grey.height() - 1; y >= 0; --y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < grey.width();) {
            int count = 1;
            // A run holds at most 255 pixels and never crosses a row; for example, 300 equal
            // pixels become runs of 255 and 45.
            while (x + count < grey.width() && count < 255 && row[x + count] == row[x])
                ++count;
            runs.append(char(count)).append(char(row[x]));
            x += count;
        }
        runs.append('\0').append('\0'); // end of line
    }
    runs.append('\0').append('\1'); // end of bitmap

    QList<QRgb> palette;
    for (int level = 0; level < 256; ++level)
        palette.append(qRgb(level, level, level));
    return runLengthBmpFile(8, grey.size(), palette, runs);
}

// Palette: 0 white, 1 red, 2 blue. On the bottom row, 5 red pixels from the
// left; then a jump 3 right and 2 up, and 4 blue pixels (x 8 to 11); then
// the end of the bitmap. Everything else is skipped.
QByteArray runLengthBmpWithSkips(int width, int height)
{
    // The pairs are 05 01 for the run, then a delta escape 00 02 followed by its right and up
    // offsets, then 04 02, then 00 01 to end.
    const QByteArray runs("\x05\x01" "\x00\x02\x03\x02" "\x04\x02" "\x00\x01", 10);
    return runLengthBmpFile(8, {width, height}, skipPalette, runs);
}

QByteArray runLength4BmpWithSkips(int width, int height)
{
    // In a 4-bit run, the second byte holds two indices, high nibble first. Here 11 repeats red
    // and 22 repeats blue, so this draws the same picture as the 8-bit version.
    const QByteArray runs("\x05\x11" "\x00\x02\x03\x02" "\x04\x22" "\x00\x01", 10);
    return runLengthBmpFile(4, {width, height}, skipPalette, runs);
}

QByteArray jpegWithMarkerFlood(int markers)
{
    const QByteArray small = encoded(greyPattern(8, 8), "jpeg");
    QByteArray flood;
    flood.reserve(4 * qsizetype(markers));
    for (int i = 0; i < markers; ++i)
        flood.append("\xff\xfe\x00\x02", 4);
    return small.left(2) + flood + small.mid(2);
}

QByteArray jpegWithMarkerFloodOf(qsizetype bytes)
{
    const qsizetype smallSize = encoded(greyPattern(8, 8), "jpeg").size();
    // Each marker adds 4 bytes, so the file comes to bytes, less up to 3. For example, 1000 bytes
    // around a 300-byte file gives 175 markers. Below the small file's size, no markers are added.
    return jpegWithMarkerFlood(int((bytes - smallSize) / 4));
}

QByteArray arithmeticJpegWithScans(const QImage &picture, int scans)
{
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    jpeg_compress_struct info;
    jpeg_error_mgr errors;
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = rgb.width();
    info.image_height = rgb.height();
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    info.arith_code = TRUE;
    // Every AC scan sends its coefficients in full (Al 0), so any of them
    // may be sent again.
    static const jpeg_scan_info script[] = {
        {3, {0, 1, 2, 0}, 0, 0, 0, 0}, {1, {0}, 1, 63, 0, 0}, {1, {1}, 1, 63, 0, 0}, {1, {2}, 1, 63, 0, 0}};
    // The script holds one interleaved DC scan of all three components (Ss 0, Se 0), then one AC
    // scan over 1 to 63 for each component.
    info.scan_info = script;
    info.num_scans = 4;
    jpeg_start_compress(&info, TRUE);
    while (info.next_scanline < info.image_height) {
        JSAMPROW row = const_cast<uchar *>(rgb.constScanLine(info.next_scanline));
        jpeg_write_scanlines(&info, &row, 1);
    }
    jpeg_finish_compress(&info);
    // The bytes are copied before the buffer that jpeg_mem_dest filled is freed.
    const QByteArray jpeg(reinterpret_cast<const char *>(out), qsizetype(outSize));
    jpeg_destroy_compress(&info);
    std::free(out);

    const QList<Segment> segments = jpegSegments(jpeg);
    QByteArray result("\xff\xd8");
    QByteArray luminanceAc;
    int scansSeen = 0;
    for (const Segment &segment : segments) {
        result.append(segment.bytes);
        // The second scan in the script is the first component's AC scan.
        if (segment.marker == 0xda && ++scansSeen == 2)
            luminanceAc = segment.bytes;
    }
    // Copies are counted from the scans already written, so a count no higher than that adds none.
    for (int copy = scansSeen; copy < scans; ++copy)
        result.append(luminanceAc);
    return result + "\xff\xd9";
}

namespace {

QByteArray iconDirectory(int entries, QSize size, int bpp, quint32 imageBytes, quint32 offset)
{
    // The header is 6 bytes: reserved zero, type 1 at offset 2, and the entry count at 4. Every
    // 16-byte entry is identical and points at the same image.
    QByteArray directory(6, '\0');
    qToLittleEndian<quint16>(1, directory.data() + 2);
    qToLittleEndian<quint16>(entries, directory.data() + 4);
    QByteArray entry(16, '\0');
    entry[0] = char(size.width() % 256); // 256 is written as 0
    entry[1] = char(size.height() % 256);
    qToLittleEndian<quint16>(1, entry.data() + 4);
    qToLittleEndian<quint16>(bpp, entry.data() + 6);
    qToLittleEndian<quint32>(imageBytes, entry.data() + 8);
    qToLittleEndian<quint32>(offset, entry.data() + 12);
    for (int i = 0; i < entries; ++i)
        directory.append(entry);
    return directory;
}

} // namespace

QByteArray iconHoldingPng(const QByteArray &png, QSize size)
{
    // The 6-byte header plus one 16-byte entry put the PNG at offset 22.
    return iconDirectory(1, size, 32, png.size(), 6 + 16) + png;
}

QByteArray iconWithEntries(int entries)
{
    // A 32x32 32-bit bitmap: header (height counts the mask), colour rows, mask.
    constexpr int side = 32;
    QByteArray image(40, '\0');
    qToLittleEndian<quint32>(40, image.data());
    qToLittleEndian<qint32>(side, image.data() + 4);
    qToLittleEndian<qint32>(2 * side, image.data() + 8);
    qToLittleEndian<quint16>(1, image.data() + 12);
    qToLittleEndian<quint16>(32, image.data() + 14);
    QByteArray pixels(side * side * 4, '\x80');
    // The colour rows take 32 * 32 * 4 = 4096 bytes of 0x80. They are followed by 32 mask rows of
    // 4 zero bytes each.
    image += pixels + QByteArray(side * 4, '\0');
    // The image follows every entry; for example, 3 entries place it at 6 + 48 = 54.
    const quint32 offset = 6 + 16 * quint32(entries);
    return iconDirectory(entries, {side, side}, 32, image.size(), offset) + image;
}

} // namespace hostile
