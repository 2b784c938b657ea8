#include "hostilepictures.h"

#include "ui/formatchecks.h"

#include <QBuffer>
#include <QImageWriter>
#include <QList>
#include <QtEndian>

namespace hostile {

namespace {

uchar byteAt(const QByteArray &bytes, qsizetype at) { return uchar(bytes.at(at)); }

bool isMarkerStart(const QByteArray &bytes, qsizetype at)
{
    if (byteAt(bytes, at) != 0xff)
        return false;
    const uchar next = byteAt(bytes, at + 1);
    return next != 0x00 && (next < 0xd0 || next > 0xd7);
}

struct Segment {
    uchar marker;
    QByteArray bytes; // a scan's with its entropy-coded data
};

// The segments between SOI and EOI of a JPEG that Qt wrote (no fill bytes).
QList<Segment> jpegSegments(const QByteArray &jpeg)
{
    QList<Segment> segments;
    qsizetype at = 2;
    while (byteAt(jpeg, at + 1) != 0xd9) {
        const uchar marker = byteAt(jpeg, at + 1);
        qsizetype end = at + 2 + qFromBigEndian<quint16>(jpeg.constData() + at + 2);
        if (marker == 0xda) {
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
constexpr int approximationAt = 9;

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

QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    QByteArray chunk;
    append(chunk, quint32(data.size()));
    chunk.append(type);
    chunk.append(data);
    append(chunk, ui::formats::crc32(type + data));
    return chunk;
}

QByteArray withChunksAfterHeader(const QByteArray &png, const QByteArray &chunks)
{
    constexpr qsizetype headerEnd = 8 + 12 + 13; // signature, IHDR
    return png.left(headerEnd) + chunks + png.mid(headerEnd);
}

QByteArray compressedTextChunk(qsizetype inflatedBytes)
{
    // keyword, its terminator, compression method 0, then a zlib stream
    // (qCompress puts the length in front of one).
    const QByteArray text = qCompress(QByteArray(inflatedBytes, 'a'), 9).mid(4);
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
    QByteArray acScan = segments[i].bytes;
    acScan[approximationAt] = 0;
    for (int copy = 1; copy < scans; ++copy)
        jpeg.append(acScan);
    return jpeg + "\xff\xd9";
}

QByteArray jpegClaimingSize(const QImage &picture, QSize claimed)
{
    QByteArray jpeg = encoded(picture, "jpeg");
    const qsizetype frame = jpeg.indexOf("\xff\xc0");
    qToBigEndian<quint16>(claimed.height(), jpeg.data() + frame + 5);
    qToBigEndian<quint16>(claimed.width(), jpeg.data() + frame + 7);
    return jpeg;
}

QByteArray topDownBmp(const QImage &picture)
{
    QByteArray bmp = encoded(picture, "bmp");
    const quint32 dataAt = qFromLittleEndian<quint32>(bmp.constData() + 10);
    const int bpp = qFromLittleEndian<quint16>(bmp.constData() + 28);
    const qsizetype stride = ui::formats::bitmapRowBytes(picture.width(), bpp);
    QByteArray rows;
    for (int y = picture.height() - 1; y >= 0; --y)
        rows.append(bmp.mid(dataAt + y * stride, stride));
    bmp.replace(dataAt, rows.size(), rows);
    qToLittleEndian<qint32>(-picture.height(), bmp.data() + 22);
    return bmp;
}

QByteArray runLengthBmp(const QImage &picture)
{
    // Grey levels are their own palette indices.
    const QImage grey = picture.convertToFormat(QImage::Format_Grayscale8);
    QByteArray runs;
    for (int y = grey.height() - 1; y >= 0; --y) {
        const uchar *row = grey.constScanLine(y);
        for (int x = 0; x < grey.width();) {
            int count = 1;
            while (x + count < grey.width() && count < 255 && row[x + count] == row[x])
                ++count;
            runs.append(char(count)).append(char(row[x]));
            x += count;
        }
        runs.append('\0').append('\0'); // end of line
    }
    runs.append('\0').append('\1'); // end of bitmap

    QByteArray palette;
    for (int level = 0; level < 256; ++level)
        palette.append(char(level)).append(char(level)).append(char(level)).append('\0');

    const quint32 dataAt = 14 + 40 + palette.size();
    QByteArray header(54, '\0');
    char *h = header.data();
    h[0] = 'B';
    h[1] = 'M';
    qToLittleEndian<quint32>(dataAt + runs.size(), h + 2);
    qToLittleEndian<quint32>(dataAt, h + 10);
    qToLittleEndian<quint32>(40, h + 14);
    qToLittleEndian<qint32>(grey.width(), h + 18);
    qToLittleEndian<qint32>(grey.height(), h + 22);
    qToLittleEndian<quint16>(1, h + 26);
    qToLittleEndian<quint16>(8, h + 28);
    qToLittleEndian<quint32>(ui::formats::compression::rle8, h + 30);
    qToLittleEndian<quint32>(runs.size(), h + 34);
    qToLittleEndian<quint32>(256, h + 46);
    return header + palette + runs;
}

} // namespace hostile
