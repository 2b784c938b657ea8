#include "icofile.h"

#include <QBuffer>
#include <QImageWriter>
#include <QtEndian>

namespace picturegen {

namespace {

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

bool needsPng(const QImage &image)
{
    return image.width() > 256 || image.height() > 256;
}

QByteArray pngEntry(const QImage &image)
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    writer.setQuality(0); // for PNG, quality 0 means strongest zlib compression
    // Always RGBA, so the entry matches the 32 bpp its directory entry states.
    writer.write(image.convertToFormat(QImage::Format_ARGB32));
    return data;
}

QByteArray bitmapEntry(const QImage &source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;   // AND rows are padded to 32 bits
    const quint32 colourBytes = quint32(w) * h * 4;
    const quint32 maskBytes = quint32(maskStride) * h;

    QByteArray out;
    put32(out, 40);           // biSize
    put32(out, quint32(w));   // biWidth
    put32(out, quint32(2 * h)); // biHeight: colour rows plus mask rows
    put16(out, 1);            // biPlanes
    put16(out, 32);           // biBitCount
    put32(out, 0);            // biCompression = BI_RGB
    put32(out, colourBytes + maskBytes);
    put32(out, 0);            // biXPelsPerMeter
    put32(out, 0);            // biYPelsPerMeter
    put32(out, 0);            // biClrUsed
    put32(out, 0);            // biClrImportant

    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            const QRgb p = row[x];
            const char bgra[4] = {char(qBlue(p)), char(qGreen(p)), char(qRed(p)), char(qAlpha(p))};
            out.append(bgra, 4);
        }
    }
    // AND mask: a set bit marks a transparent pixel, for readers that ignore alpha.
    for (int y = h - 1; y >= 0; --y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        QByteArray bits(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            if (qAlpha(row[x]) < 128)
                bits[x / 8] = char(bits[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(bits);
    }
    return out;
}

} // namespace

QByteArray encodeIco(const QList<QImage> &images)
{
    QList<QByteArray> entries;
    for (const QImage &image : images)
        entries.append(needsPng(image) ? pngEntry(image) : bitmapEntry(image));

    QByteArray out;
    put16(out, 0);                        // reserved
    put16(out, 1);                        // type: icon
    put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage &image = images[i];
        // The size bytes hold 1..255; 0 stands for 256 and for anything larger.
        out.append(char(image.width() >= 256 ? 0 : image.width()));
        out.append(char(image.height() >= 256 ? 0 : image.height()));
        out.append(char(0));              // palette size: none
        out.append(char(0));              // reserved
        put16(out, 1);                    // planes
        put16(out, 32);                   // bits per pixel
        put32(out, quint32(entries[i].size()));
        put32(out, offset);
        offset += quint32(entries[i].size());
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

} // namespace picturegen
