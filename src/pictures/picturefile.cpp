#include "pictures/picturefile.h"

#include "pictures/bmpdecoder.h"
#include "pictures/formatchecks.h"
#include "pictures/icodecoder.h"
#include "pictures/jpegdecoder.h"
#include "pictures/pngdecoder.h"
#include "platform/localetext.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <QScopeGuard>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <set>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace pictures {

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

// The system gives up on a name after 40 links in a row, whether they go
// round in a circle or just go on; following them one by one tells which.
bool linksGoRoundInACircle(const QString &fileName)
{
    std::set<std::pair<dev_t, ino_t>> seen;
    QByteArray path = QFile::encodeName(fileName);
    for (;;) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0)
            return errno == ELOOP; // a circle among the folders on the way
        if (!S_ISLNK(info.st_mode))
            return false;
        if (!seen.insert({info.st_dev, info.st_ino}).second)
            return true;
        char target[PATH_MAX];
        const ssize_t length = ::readlink(path.constData(), target, sizeof target);
        if (length < 0)
            return false;
        const QByteArray next(target, length);
        // A relative target is taken from the link's own folder.
        path = next.startsWith('/') ? next : path.left(path.lastIndexOf('/') + 1) + next;
    }
}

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
        return {Reason::Unreadable, fileName,
                linksGoRoundInACircle(fileName) ? QStringLiteral("its links lead round in a circle")
                                                : QStringLiteral("too many links in a row")};
    case ENXIO:
    case ENODEV:
        return {Reason::Unreadable, fileName, QStringLiteral("it is not an ordinary file")};
    default:
        return {Reason::Unreadable, fileName, platform::systemErrorText(error)};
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

const DecodedPicture notAPicture;
const DecodedPicture tooLarge{QImage(), Reason::TooLarge};

DecodedPicture fromDecoder(const decoding::Result &result)
{
    if (result.tooLarge)
        return tooLarge;
    return result.picture.isNull() ? notAPicture : DecodedPicture{result.picture};
}

DecodedPicture decodePng(QByteArrayView bytes)
{
    return formats::pngIsWhole(bytes) ? fromDecoder(png::decode(bytes)) : notAPicture;
}

DecodedPicture decodeJpeg(QByteArrayView bytes)
{
    const std::optional<formats::JpegStream> stream = formats::jpegImageSegments(bytes);
    return stream ? fromDecoder(jpeg::decode(*stream)) : notAPicture;
}

// The size is read from the header first so that a small file declaring a
// huge image is refused before anything is allocated. QImageReader's
// allocation limit would not do: it bounds the bytes of the one image Qt
// allocates, not the picture's sides nor the time decoding takes, and it is
// one setting for the whole process.
// Where a BMP file stores its palette's length: in the 40-byte information
// header and its successors, after the 14-byte file header.
constexpr quint32 bmpInfoHeaderSize = 40;
constexpr qsizetype bmpColoursUsedAt = 14 + 32;

DecodedPicture decodeBmp(QByteArrayView bytes)
{
    const auto header = formats::readBmpHeader(bytes);
    if (!header)
        return notAPicture;
    if (!formats::validSize(header->width, header->height))
        return tooLarge;
    if (!formats::bmpIsComplete(bytes, *header))
        return notAPicture;
    if (header->compression == formats::compression::rle8 || header->compression == formats::compression::rle4) {
        const QImage picture = bmp::decodeRunLength(bytes, *header);
        return picture.isNull() ? notAPicture : DecodedPicture{picture};
    }
    // Rows stored in full: Qt's reader writes every pixel of them.
    QByteArray data = QByteArray::fromRawData(bytes.data(), bytes.size());
    // A palette longer than the pixels can index is legal, and its extra
    // entries are never used; Qt's reader would warn on standard error for
    // each of them, so it is told only the count the pixels can reach.
    const quint32 reachable = header->bpp <= 8 ? quint32(1) << header->bpp : 0;
    if (header->size >= bmpInfoHeaderSize && header->coloursUsed > reachable && reachable > 0) {
        data = bytes.toByteArray();
        qToLittleEndian<quint32>(reachable, data.data() + bmpColoursUsedAt);
    }
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, "bmp");
    const QImage picture = reader.read();
    return picture.isNull() ? notAPicture : DecodedPicture{picture};
}

DecodedPicture decodeIcon(QByteArrayView bytes)
{
    const QByteArrayView image = ico::chooseImage(bytes);
    if (image.isEmpty())
        return notAPicture;
    if (ico::isPng(image))
        return decodePng(image);
    const QImage picture = ico::decodeBitmap(image);
    return picture.isNull() ? notAPicture : DecodedPicture{picture};
}

QImage pictureOf(const DecodedPicture &outcome, const QString &fileName)
{
    if (outcome.picture.isNull())
        throw PictureError(outcome.failure, fileName,
                           outcome.failure == Reason::TooLarge ? pictureTooLarge : QString());
    return outcome.picture;
}

thread_local const std::atomic<bool> *stopDecoding = nullptr;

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
    return pictureOf(decodePicture(readRegularFile(fileName)), fileName);
}

DecodedPicture decodePicture(QByteArrayView bytes)
{
    DecodedPicture outcome = notAPicture;
    switch (formatOf(bytes)) {
    case Format::Icon:
        outcome = decodeIcon(bytes);
        break;
    case Format::Png:
        outcome = decodePng(bytes);
        break;
    case Format::Jpeg:
        outcome = decodeJpeg(bytes);
        break;
    case Format::Bmp:
        outcome = decodeBmp(bytes);
        break;
    case Format::Unknown:
        break;
    }
    if (!outcome.picture.isNull())
        outcome.picture = outcome.picture.convertToFormat(QImage::Format_ARGB32);
    return outcome;
}

PictureStore::PictureStore(qsizetype maxBytes)
    : m_maxBytes(maxBytes)
{
}

QImage PictureStore::load(const QString &fileName)
{
    return pictureOf(decodeOnce(readRegularFile(fileName)), fileName);
}

qsizetype PictureStore::bytesHeld() const
{
    const std::lock_guard lock(m_lock);
    return m_bytesHeld;
}

// Decoding is most of a load's work. Two screens read the same file, and
// the show decodes every file ahead on a thread of its own while the
// opening screen is up: bytes that took long to decode or to refuse are
// not decoded twice, nor twice at once.
DecodedPicture PictureStore::decodeOnce(const QByteArray &bytes)
{
    std::unique_lock lock(m_lock);
    for (;;) {
        const auto found = m_kept.find(bytes);
        if (found != m_kept.end()) {
            found->lastUse = ++m_uses;
            return found->outcome;
        }
        if (!m_decoding.contains(bytes))
            break;
        m_finished.wait(lock);
    }
    m_decoding.insert(bytes);
    lock.unlock();
    const auto notDecoding = qScopeGuard([&] {
        lock.lock();
        m_decoding.remove(bytes);
        m_finished.notify_all();
    });
    const DecodedPicture outcome = decodePicture(bytes); // may be abandoned: then nothing is kept
    lock.lock();
    keep(bytes, outcome);
    lock.unlock();
    return outcome;
}

// Called with the lock held. Room is made by letting the least recently
// used outcomes go; one larger than the whole bound is not kept.
void PictureStore::keep(const QByteArray &bytes, const DecodedPicture &outcome)
{
    const qsizetype size = bytes.size() + outcome.picture.sizeInBytes();
    if (size > m_maxBytes)
        return;
    while (m_bytesHeld + size > m_maxBytes) {
        auto oldest = m_kept.begin();
        for (auto it = m_kept.begin(); it != m_kept.end(); ++it) {
            if (it->lastUse < oldest->lastUse)
                oldest = it;
        }
        m_bytesHeld -= oldest->bytes;
        m_kept.erase(oldest);
    }
    m_kept.insert(bytes, {outcome, size, ++m_uses});
    m_bytesHeld += size;
}

StopDecodingWhen::StopDecodingWhen(const std::atomic<bool> &stop)
    : m_previous(stopDecoding)
{
    stopDecoding = &stop;
}

StopDecodingWhen::~StopDecodingWhen()
{
    stopDecoding = m_previous;
}

namespace decoding {

bool stopRequested()
{
    return stopDecoding && stopDecoding->load(std::memory_order_relaxed);
}

} // namespace decoding

} // namespace pictures
