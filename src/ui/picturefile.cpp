#include "ui/picturefile.h"

#include "ui/icodecoder.h"

#include <QBuffer>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QScopeGuard>
#include <QtEndian>

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// Far above any picture a screen shows; the bound is what keeps a growing or
// lying file from eating memory.
constexpr qsizetype maxFileBytes = 8 * 1024 * 1024;

enum class Format { Unknown, Icon, Png, Jpeg, Bmp };

QString describe(PictureError::Reason reason, const QString &fileName)
{
    const char *what = reason == PictureError::Reason::NotFound ? "file not found" : "not a valid picture";
    return QStringLiteral("Cannot load picture \"%1\": %2").arg(fileName, QLatin1String(what));
}

// Throws NotFound unless the name opens as a regular file, NotAPicture when
// the file is too big to be one.
QByteArray readRegularFile(const QString &fileName)
{
    // O_NONBLOCK so that opening a FIFO does not wait for a writer. The type
    // is checked on the open descriptor: a name checked first could be
    // swapped before the open.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw PictureError(PictureError::Reason::NotFound, fileName);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });

    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        throw PictureError(PictureError::Reason::NotFound, fileName);
    if (info.st_size > maxFileBytes)
        throw PictureError(PictureError::Reason::NotAPicture, fileName);

    // The file may grow while we read, so the bound holds for the loop too.
    QByteArray bytes;
    bytes.reserve(info.st_size);
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw PictureError(PictureError::Reason::NotFound, fileName);
        if (count == 0)
            return bytes;
        if (bytes.size() + count > maxFileBytes)
            throw PictureError(PictureError::Reason::NotAPicture, fileName);
        bytes.append(chunk, count);
    }
}

Format formatOf(QByteArrayView bytes)
{
    if (ico::isPng(bytes))
        return Format::Png;
    if (bytes.startsWith("\xff\xd8\xff"))
        return Format::Jpeg;
    if (bytes.startsWith("BM"))
        return Format::Bmp;
    if (bytes.startsWith(QByteArrayView("\0\0\1\0", 4)) || bytes.startsWith(QByteArrayView("\0\0\2\0", 4)))
        return Format::Icon;
    return Format::Unknown;
}

// The size is read from the header first so that a small file declaring a
// huge image is refused before anything is allocated. (QImageReader's
// allocation limit would do as well, but it is process-wide.)
QImage decodeWithQt(QByteArrayView bytes, const char *format)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.width() < 1 || size.height() < 1 || size.width() > ico::maxSide || size.height() > ico::maxSide)
        return {};
    return reader.read();
}

// Qt's BMP reader fills in the rows a cut-off file lacks. Rows of an
// uncompressed bitmap have a fixed size, so the file must reach the end of
// the last one; run-length data is left to the reader.
bool bitmapIsComplete(QByteArrayView bytes)
{
    constexpr qsizetype fileHeaderSize = 14;
    constexpr qsizetype coreHeaderSize = 12; // 16-bit sizes, no compression
    constexpr qsizetype infoHeaderSize = 40; // and every longer header
    if (bytes.size() < fileHeaderSize + coreHeaderSize)
        return false;
    const auto at = [&](qsizetype offset) { return bytes.data() + fileHeaderSize + offset; };
    const qint64 dataAt = qFromLittleEndian<quint32>(bytes.data() + 10);
    const quint32 headerSize = qFromLittleEndian<quint32>(at(0));
    qint64 width, height, bpp;
    if (headerSize == coreHeaderSize) {
        width = qFromLittleEndian<quint16>(at(4));
        height = qFromLittleEndian<quint16>(at(6));
        bpp = qFromLittleEndian<quint16>(at(10));
    } else if (headerSize >= infoHeaderSize && bytes.size() >= fileHeaderSize + infoHeaderSize) {
        const quint32 compression = qFromLittleEndian<quint32>(at(16));
        constexpr quint32 rgb = 0, bitFields = 3, alphaBitFields = 6;
        if (compression != rgb && compression != bitFields && compression != alphaBitFields)
            return true;
        width = qFromLittleEndian<qint32>(at(4));
        height = std::abs(qint64(qFromLittleEndian<qint32>(at(8)))); // negative: rows top-down
        bpp = qFromLittleEndian<quint16>(at(14));
    } else {
        return false;
    }
    if (width < 1 || height < 1 || width > ico::maxSide || height > ico::maxSide || bpp > 64)
        return false;
    const qint64 rowBytes = (width * bpp + 31) / 32 * 4;
    return dataAt + rowBytes * height <= bytes.size();
}

QImage decodeIcon(QByteArrayView bytes)
{
    const QByteArrayView image = ico::chooseImage(bytes);
    if (image.isEmpty())
        return {};
    return ico::isPng(image) ? decodeWithQt(image, "png") : ico::decodeBitmap(image);
}

QImage decode(QByteArrayView bytes)
{
    switch (formatOf(bytes)) {
    case Format::Icon:
        return decodeIcon(bytes);
    case Format::Png:
        return decodeWithQt(bytes, "png");
    case Format::Jpeg:
        return decodeWithQt(bytes, "jpeg");
    case Format::Bmp:
        return bitmapIsComplete(bytes) ? decodeWithQt(bytes, "bmp") : QImage();
    case Format::Unknown:
        break;
    }
    return {};
}

// Decoding is most of a load's work, and it happens inside a hand-over while
// no screen is up; two screens read the same file. So pictures are kept by
// the exact bytes they came from. Only the decoding is shared: the file is
// read on every load, so one that changed or went away is never answered
// from here. Returns a null image for bytes that are not a picture.
QImage decodeOnce(const QByteArray &bytes)
{
    static QHash<QByteArray, QImage> decoded;
    const auto found = decoded.constFind(bytes);
    if (found != decoded.constEnd())
        return *found;
    const QImage picture = decode(bytes);
    if (picture.isNull())
        return {};
    // The show reads five files; the bound only matters to a long-lived caller.
    if (decoded.size() >= 16)
        decoded.clear();
    return *decoded.insert(bytes, picture.convertToFormat(QImage::Format_ARGB32));
}

} // namespace

PictureError::PictureError(Reason reason, const QString &fileName)
    : std::runtime_error(describe(reason, fileName).toStdString())
    , m_reason(reason)
    , m_fileName(fileName)
{
}

QString PictureError::message() const
{
    return describe(m_reason, m_fileName);
}

// The name decides nothing: the content picks the decoder, so an .ico name
// holding a PNG, JPEG or BMP still loads.
QImage loadPictureFile(const QString &fileName)
{
    const QImage picture = decodeOnce(readRegularFile(fileName));
    if (picture.isNull())
        throw PictureError(PictureError::Reason::NotAPicture, fileName);
    return picture;
}

QImage builtinPicture(const QString &resourcePath)
{
    // Decoded once: every screen shows the same logo, and a screen is built
    // inside a hand-over, while no screen is visible.
    static QHash<QString, QImage> decoded;
    auto found = decoded.constFind(resourcePath);
    if (found != decoded.constEnd())
        return *found;
    const QImage picture(resourcePath);
    if (picture.isNull())
        qFatal("Built-in picture %s does not decode", qPrintable(resourcePath));
    return *decoded.insert(resourcePath, picture.convertToFormat(QImage::Format_ARGB32));
}

} // namespace ui
