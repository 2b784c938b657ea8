#include "ui/picturefile.h"

#include "ui/formatchecks.h"
#include "ui/icodecoder.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QScopeGuard>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ui {

namespace {

// Far above any picture a screen shows; the bound is what keeps a growing or
// lying file from eating memory.
constexpr qsizetype maxFileBytes = 8 * 1024 * 1024;

using Reason = PictureError::Reason;

enum class Format { Unknown, Icon, Png, Jpeg, Bmp };

QString describe(Reason reason, const QString &fileName, const QString &detail)
{
    QString what;
    switch (reason) {
    case Reason::NotFound:
        what = QStringLiteral("file not found");
        break;
    case Reason::Unreadable:
        what = QStringLiteral("file cannot be read (%1)").arg(detail);
        break;
    case Reason::NotAPicture:
        what = QStringLiteral("not a valid picture");
        break;
    case Reason::TooLarge:
        what = QStringLiteral("too large (%1)").arg(detail);
        break;
    }
    return QStringLiteral("Cannot load picture \"%1\": %2").arg(fileName, what);
}

const QString fileTooLarge = QStringLiteral("the file is over 8 MiB");
const QString pictureTooLarge =
    QStringLiteral("the picture is over %1 pixels wide or high").arg(formats::maxSide);

PictureError cannotOpen(int error, const QString &fileName)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return {Reason::NotFound, fileName};
    case EACCES:
    case EPERM:
        return {Reason::Unreadable, fileName, QStringLiteral("no permission")};
    case ELOOP:
        return {Reason::Unreadable, fileName, QStringLiteral("its links lead round in a circle")};
    case ENXIO:
    case ENODEV:
        return {Reason::Unreadable, fileName, QStringLiteral("it is not an ordinary file")};
    default:
        return {Reason::Unreadable, fileName, QString::fromLocal8Bit(std::strerror(error)).toLower()};
    }
}

// Throws unless the name opens as a regular file of at most maxFileBytes.
QByteArray readRegularFile(const QString &fileName)
{
    // O_NONBLOCK so that opening a FIFO does not wait for a writer. The type
    // is checked on the open descriptor: a name checked first could be
    // swapped before the open.
    const int fd = ::open(QFile::encodeName(fileName).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        throw cannotOpen(errno, fileName);
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });

    struct stat info;
    if (::fstat(fd, &info) != 0)
        throw cannotOpen(errno, fileName);
    if (S_ISDIR(info.st_mode))
        throw PictureError(Reason::Unreadable, fileName, QStringLiteral("it is a folder"));
    if (!S_ISREG(info.st_mode))
        throw PictureError(Reason::Unreadable, fileName, QStringLiteral("it is not an ordinary file"));
    if (info.st_size > maxFileBytes)
        throw PictureError(Reason::TooLarge, fileName, fileTooLarge);

    // The file may grow while we read, so the bound holds for the loop too.
    QByteArray bytes;
    bytes.reserve(info.st_size);
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0)
            throw cannotOpen(errno, fileName);
        if (count == 0)
            return bytes;
        if (bytes.size() + count > maxFileBytes)
            throw PictureError(Reason::TooLarge, fileName, fileTooLarge);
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

// A decoded picture, or why there is none.
struct Decoded {
    QImage picture;
    Reason failure = Reason::NotAPicture;
};

const Decoded notAPicture;
const Decoded tooLarge{QImage(), Reason::TooLarge};

// libpng and libjpeg repair much of the damage they meet (missing rows come
// out grey, a bad scan is skipped) and only say so in a warning, which Qt
// passes on to its message handler. While a decoder runs on this thread its
// messages are counted here instead: any of them refuses the picture, and
// none reaches standard error.
thread_local int decoderMessages = -1; // -1: no decoder running on this thread
QtMessageHandler messageHandlerOutsideDecoders = nullptr;

void countDecoderMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (decoderMessages >= 0)
        ++decoderMessages;
    else
        messageHandlerOutsideDecoders(type, context, text);
}

class DecoderMessages {
public:
    DecoderMessages()
    {
        decoderMessages = 0;
        messageHandlerOutsideDecoders = qInstallMessageHandler(countDecoderMessage);
    }
    ~DecoderMessages()
    {
        qInstallMessageHandler(messageHandlerOutsideDecoders);
        decoderMessages = -1;
    }
    bool any() const { return decoderMessages > 0; }
};

// The size is read from the header first so that a small file declaring a
// huge image is refused before anything is allocated. (QImageReader's
// allocation limit would do as well, but it is process-wide.)
Decoded decodeWithQt(QByteArrayView bytes, const char *format)
{
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const DecoderMessages messages;
    // Qt gives a top-down bitmap's height as negative.
    const QSize size(reader.size().width(), std::abs(reader.size().height()));
    if (size.width() > formats::maxSide || size.height() > formats::maxSide)
        return tooLarge;
    if (size.isEmpty())
        return notAPicture;
    const QImage picture = reader.read();
    if (picture.isNull() || messages.any())
        return notAPicture;
    return {picture};
}

Decoded decodePng(QByteArrayView bytes)
{
    const QByteArray imageOnly = formats::pngImageChunks(bytes);
    return imageOnly.isEmpty() ? notAPicture : decodeWithQt(imageOnly, "png");
}

Decoded decodeJpeg(QByteArrayView bytes)
{
    const std::optional<int> scans = formats::jpegScanCount(bytes);
    if (!scans || *scans < 1 || *scans > formats::maxJpegScans)
        return notAPicture;
    return decodeWithQt(bytes, "jpeg");
}

Decoded decodeBmp(QByteArrayView bytes)
{
    const auto header = formats::readBmpHeader(bytes);
    if (!header)
        return notAPicture;
    if (!formats::validSize(header->width, header->height))
        return tooLarge;
    return formats::bmpIsComplete(bytes, *header) ? decodeWithQt(bytes, "bmp") : notAPicture;
}

Decoded decodeIcon(QByteArrayView bytes)
{
    const QByteArrayView image = ico::chooseImage(bytes);
    if (image.isEmpty())
        return notAPicture;
    if (ico::isPng(image))
        return decodePng(image);
    const QImage picture = ico::decodeBitmap(image);
    return picture.isNull() ? notAPicture : Decoded{picture};
}

Decoded decode(QByteArrayView bytes)
{
    switch (formatOf(bytes)) {
    case Format::Icon:
        return decodeIcon(bytes);
    case Format::Png:
        return decodePng(bytes);
    case Format::Jpeg:
        return decodeJpeg(bytes);
    case Format::Bmp:
        return decodeBmp(bytes);
    case Format::Unknown:
        break;
    }
    return notAPicture;
}

// Decoding is most of a load's work, and it happens inside a hand-over while
// no screen is up; two screens read the same file, and the opening screen
// decodes every file ahead. So outcomes are kept by the exact bytes they came
// from, failures too: bytes that took long to refuse are not decoded twice.
// Only the decoding is shared: the file is read on every load, so one that
// changed or went away is never answered from here.
Decoded decodeOnce(const QByteArray &bytes)
{
    static QHash<QByteArray, Decoded> decoded;
    const auto found = decoded.constFind(bytes);
    if (found != decoded.constEnd())
        return *found;
    Decoded outcome = decode(bytes);
    if (!outcome.picture.isNull())
        outcome.picture = outcome.picture.convertToFormat(QImage::Format_ARGB32);
    // The show reads five files; the bound only matters to a long-lived caller.
    if (decoded.size() >= 16)
        decoded.clear();
    return *decoded.insert(bytes, outcome);
}

} // namespace

PictureError::PictureError(Reason reason, const QString &fileName, const QString &detail)
    : std::runtime_error(describe(reason, fileName, detail).toStdString())
    , m_reason(reason)
    , m_fileName(fileName)
    , m_detail(detail)
{
}

QString PictureError::message() const
{
    return describe(m_reason, m_fileName, m_detail);
}

// The name decides nothing: the content picks the decoder, so an .ico name
// holding a PNG, JPEG or BMP still loads.
QImage loadPictureFile(const QString &fileName)
{
    const Decoded outcome = decodeOnce(readRegularFile(fileName));
    if (outcome.picture.isNull())
        throw PictureError(outcome.failure, fileName,
                           outcome.failure == Reason::TooLarge ? pictureTooLarge : QString());
    return outcome.picture;
}

QString workingDirectoryForReport()
{
    const QString path = QDir::currentPath();
    return path.isEmpty() ? QStringLiteral("unknown (it has been removed)") : path;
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
