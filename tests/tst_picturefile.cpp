/*
 * Tests the picture loader in pictures/picturefile.h by writing crafted files into a fresh
 * temporary working directory, then checking either the decoded QImage or the PictureError it
 * throws, with its reason and exact message. Helpers in the anonymous namespace build icon files
 * byte by byte, a one-bit BMP, and a capture of whatever reaches file descriptor 2. The icon
 * images are bitmaps with palette, bottom-up rows and AND mask, or whole PNGs behind a directory.
 * The hostile helpers supply damaged or costly PNG, JPEG and BMP data. Each data-driven case pairs
 * a _data method that fills QTest columns with a method that QFETCHes them. Other cases check that
 * names resolve against the current directory on every call, that PictureStore shares one decoding
 * and keeps to its byte bound, and that system error texts come in the locale's encoding.
 */
#include "pictures/picturefile.h"

#include "hostilepictures.h"
#include "platform/localetext.h"
#include "platform/workingdirectory.h"

#include <QBuffer>
#include <QDataStream>
#include <QLoggingCategory>
#include <QProcess>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QtEndian>

#include <clocale>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <sys/socket.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <sys/un.h>
#include <unistd.h>

using pictures::PictureError;
using Reason = PictureError::Reason;

namespace {

// How a bad-file case makes its file.
enum class Make { Content, Nothing, Directory, Fifo, Socket, LinkToDevZero, LinkLoop, LinkChain, Unreadable };

// Every case that writes a file uses this relative name, so it resolves inside the per-case
// directory set in init and appears quoted in each expected error message.
const QString fileName = QStringLiteral("picture.ico");

// One image of an icon file plus what its directory entry says about it.
struct IconImage {
    // Written to the directory entry modulo 256, so 256 becomes 0 and 300 becomes 44, while the
    // image data keeps the real size.
    int width;
    int height;
    // Bits per pixel, copied into the directory entry; pngImage gives 32.
    int bpp;
    // The image's data exactly as it follows the directory: a bitmap header with palette, colour
    // rows and mask, or a complete PNG file.
    QByteArray bytes;
};

using hostile::encoded;

// One colour in ARGB32, the format the loader returns, so it can be compared with a loaded picture
// directly.
QImage filled(int width, int height, QRgb colour)
{
    QImage picture(width, height, QImage::Format_ARGB32);
    picture.fill(colour);
    return picture;
}

// 9×5, so every row needs padding, in colours 5-5-5 keeps exactly, with a
// transparent diagonal from the top left that shows row order and mask.
QImage testPicture(int colourCount)
{
    // With colourCount 2 only red and green appear, so a one-bit palette can hold every opaque
    // colour. Diagonal pixels get 0, fully transparent black, which is what an exact comparison
    // needs a masked icon pixel to decode to.
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 255)};
    QImage picture(9, 5, QImage::Format_ARGB32);
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, x == y ? 0 : colours[(x + 2 * y) % colourCount]);
    }
    return picture;
}

// An icon bitmap as icon files store it: a header whose height counts the
// colour rows and the mask rows, a palette at 8 bpp and less, the colour
// rows bottom-up, then the AND mask (1 where alpha is 0); every row padded
// to 4 bytes.
IconImage bitmapImage(const QImage &picture, int bpp, int headerSize = 40, bool zeroAlpha = false)
{
    const int width = picture.width();
    const int height = picture.height();
    QList<QRgb> palette;
    // The palette holds distinct opaque colours in the order first met, and is built only at 8 bpp
    // and less. Transparent pixels take no entry: the mask covers them and their index bits stay
    // 0.
    for (int y = 0; bpp <= 8 && y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const QRgb colour = picture.pixel(x, y);
            if (qAlpha(colour) != 0 && !palette.contains(colour))
                palette.append(colour);
        }
    }

    // Rows round up to whole 32-bit words. Width 9 at 24 bpp gives (216 + 31) / 32 * 4 = 28 bytes,
    // one of them padding, and the one-bit mask of 9 pixels needs 4.
    const int colourStride = (width * bpp + 31) / 32 * 4;
    const int maskStride = (width + 31) / 32 * 4;
    QByteArray colours(colourStride * height, '\0');
    QByteArray mask(maskStride * height, '\0');
    for (int y = 0; y < height; ++y) {
        // Row y of the picture goes to data row height - 1 - y, so the top row is written last;
        // the mask below uses the same flip.
        uchar *row = reinterpret_cast<uchar *>(colours.data()) + (height - 1 - y) * colourStride;
        for (int x = 0; x < width; ++x) {
            const QRgb c = picture.pixel(x, y);
            // A set mask bit marks a transparent pixel; bits run from the most significant, so x =
            // 0 sets 0x80 in its byte and x = 8 the top bit of the next.
            if (qAlpha(c) == 0)
                mask[(height - 1 - y) * maskStride + x / 8] |= char(0x80 >> (x % 8));
            if (bpp == 16) {
                // Five bits each of red, green and blue, red highest, stored little-endian; 255
                // becomes 31 in each field.
                qToLittleEndian<quint16>((qRed(c) >> 3) << 10 | (qGreen(c) >> 3) << 5 | qBlue(c) >> 3, row + 2 * x);
            } else if (bpp >= 24) {
                // Bytes go blue, green, red, then alpha at 32 bpp, as bitmaps store them.
                uchar *pixel = row + x * bpp / 8;
                pixel[0] = qBlue(c);
                pixel[1] = qGreen(c);
                pixel[2] = qRed(c);
                // zeroAlpha writes alpha 0 for every pixel, so only the mask tells which pixels
                // are transparent.
                if (bpp == 32)
                    pixel[3] = zeroAlpha ? 0 : qAlpha(c);
            } else if (qAlpha(c) != 0) {
                const int bit = x * bpp;
                // Indices pack from the high bits. At 4 bpp pixel 0 shifts by 8 - 4 - 0 = 4 into
                // the top nibble and pixel 1 by 0 into the bottom one; at 1 bpp pixel 7 shifts by
                // 0.
                row[bit / 8] |= palette.indexOf(c) << (8 - bpp - bit % 8);
            }
        }
    }

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // The header's height is twice the picture's, counting colour and mask rows. After bpp come
    // compression, image size, two resolutions, colours used (the palette size) and important
    // colours.
    out << quint32(headerSize) << qint32(width) << qint32(2 * height) << quint16(1) << quint16(bpp)
        << quint32(0) << quint32(0) << qint32(0) << qint32(0) << quint32(palette.size()) << quint32(0);
    // A header declared larger than 40 bytes is padded with zeros, so the palette starts only
    // after the size the header states.
    out.writeRawData(QByteArray(headerSize - 40, '\0'), headerSize - 40);
    for (QRgb colour : palette)
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    out.writeRawData(colours.constData(), colours.size());
    out.writeRawData(mask.constData(), mask.size());
    return {width, height, bpp, bytes};
}

IconImage pngImage(const QImage &picture)
{
    // The directory gets 32 bpp and the picture's true size (modulo 256), while the data is a
    // complete PNG file.
    return {picture.width(), picture.height(), 32, encoded(picture, "png")};
}

QByteArray iconFile(const QList<IconImage> &images)
{
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    // Reserved 0, type 1 and the image count. Each directory entry is 16 bytes, so with two images
    // the first image's data starts at 6 + 32 = 38.
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * images.size();
    for (const IconImage &image : images) {
        // The directory writes 256 as 0.
        out << quint8(image.width % 256) << quint8(image.height % 256) << quint8(0) << quint8(0) << quint16(1)
            << quint16(image.bpp) << quint32(image.bytes.size()) << quint32(offset);
        // Each offset follows the previous image's data, in the same order the data is written
        // below.
        offset += image.bytes.size();
    }
    for (const IconImage &image : images)
        out.writeRawData(image.bytes.constData(), image.bytes.size());
    return file;
}

bool writeFile(const QString &name, const QByteArray &bytes)
{
    QFile file(name);
    // True only when the whole buffer was written; an empty buffer gives an empty file.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// What a piece of code writes to file descriptor 2, C libraries included.
template <class Code>
QByteArray standardErrorOf(Code code)
{
    // The capture file's descriptor stands in for descriptor 2 while code runs, so output from C
    // libraries that bypass Qt is caught as well.
    QTemporaryFile capture;
    // A non-empty marker, so a check that expects nothing written fails rather than passing.
    if (!capture.open())
        return "cannot capture";
    // Flushing before and after keeps stdio text buffered earlier out of the capture and text from
    // code inside it.
    std::fflush(stderr);
    const int saved = dup(2);
    dup2(capture.handle(), 2);
    code();
    std::fflush(stderr);
    // The saved descriptor goes back to 2 and its duplicate is closed, so later output reaches the
    // real standard error.
    dup2(saved, 2);
    close(saved);
    // Writes through descriptor 2 moved the shared file position to the end, so it is rewound
    // before reading.
    capture.seek(0);
    return capture.readAll();
}

// An 8 x 2 one-bit BMP whose palette declares and holds `colours` entries,
// red and blue first: the top row is four blue pixels then four red, the
// bottom one alternates blue and red.
QByteArray oneBitBmpWithPalette(quint32 colours)
{
    QByteArray palette;
    QDataStream entries(&palette, QIODevice::WriteOnly);
    entries.setByteOrder(QDataStream::LittleEndian);
    // Entries past the first two are green, and one-bit pixel data never indexes them.
    for (quint32 i = 0; i < colours; ++i)
        entries << quint32(i == 0 ? 0x00ff0000 : i == 1 ? 0x000000ff : 0x0000ff00);
    const QByteArray rows("\xaa\0\0\0\xf0\0\0\0", 8); // bottom row first
    // Pixel data follows the 14-byte file header, the 40-byte info header and 4 bytes per palette
    // entry; 16 entries put it at 118.
    const quint32 dataAt = 14 + 40 + palette.size();
    QByteArray file;
    QDataStream out(&file, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("BM", 2);
    // File size, reserved zero and the data offset; with 16 entries the size is 118 + 8 = 126.
    out << quint32(dataAt + rows.size()) << quint32(0) << dataAt;
    // Width 8 and a positive height of 2, so rows run bottom-up; one plane, 1 bpp, no compression,
    // and colours used equal to the entries written.
    out << quint32(40) << qint32(8) << qint32(2) << quint16(1) << quint16(1) << quint32(0) << quint32(rows.size())
        << qint32(0) << qint32(0) << colours << quint32(0);
    return file + palette + rows;
}

std::optional<PictureError> loadError(const QString &name)
{
    // Returns the error the loader throws, or nothing if it loaded; a loaded picture is dropped.
    try {
        pictures::loadPictureFile(name);
    } catch (const PictureError &error) {
        return error;
    }
    return std::nullopt;
}

} // namespace

// Lets QTest columns and QFETCH carry these enum types.
Q_DECLARE_METATYPE(Make)
Q_DECLARE_METATYPE(Reason)

class tst_PictureFile : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void badFileIsRefused_data();
    void badFileIsRefused();
    void unusualFileDecodes_data();
    void unusualFileDecodes();
    void realWorldLayoutsLoadDamageDoesNot_data();
    void realWorldLayoutsLoadDamageDoesNot();
    void damageIsRefusedSilently_data();
    void damageIsRefusedSilently();
    void runLengthSkipsAreDefined_data();
    void runLengthSkipsAreDefined();
    void systemErrorInLocaleEncoding();
    void concurrentLoadsAgree();
    void storeDecodesOnceWithinItsBound();
    void storeSharesOneDecodingBetweenThreads();
    void removedWorkingDirectory();
    void iconBitmapDecodes_data();
    void iconBitmapDecodes();
    void iconImageChoice_data();
    void iconImageChoice();
    void pngIconImageKeepsItsSize();
    void contentDecidesFormat_data();
    void contentDecidesFormat();
    void nameIsResolvedOnEveryCall();

private:
    // Taken when the test object is built, before init moves into a temporary directory, so
    // cleanup has somewhere to return to.
    QString m_startDir = QDir::currentPath();
    // Replaced in init and reset in cleanup, so each case's files go with its own directory.
    std::unique_ptr<QTemporaryDir> m_dir;
};

// Every case runs in a fresh directory of its own, as the show would.
void tst_PictureFile::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    // Every relative name a case uses resolves inside this directory.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    // The decoders' own complaints never reach standard error.
    QTest::failOnWarning(QRegularExpression(".*"));
}

void tst_PictureFile::cleanup()
{
    // The working directory is left before the temporary one is deleted, so the process never sits
    // in a removed folder.
    QDir::setCurrent(m_startDir);
    m_dir.reset();
}

// Each row gives how the file is made, its bytes, the expected reason and the text expected after
// the fixed prefix badFileIsRefused adds.
void tst_PictureFile::badFileIsRefused_data()
{
    QTest::addColumn<Make>("make");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<Reason>("reason");
    QTest::addColumn<QString>("what");

    // A valid one-image icon; the truncated and patched icon rows below are derived from it.
    const QByteArray icon = iconFile({bitmapImage(testPicture(4), 24)});
    const QByteArray png = encoded(filled(16, 16, qRgb(0, 0, 255)), "png");
    const QString notFound = QStringLiteral("file not found");
    const QString notAPicture = QStringLiteral("not a valid picture");
    const QString notOrdinary = QStringLiteral("file cannot be read (it is not an ordinary file)");

    QTest::newRow("missing") << Make::Nothing << QByteArray() << Reason::NotFound << notFound;
    QTest::newRow("directory") << Make::Directory << QByteArray() << Reason::Unreadable
                               << QStringLiteral("file cannot be read (it is a folder)");
    QTest::newRow("fifo") << Make::Fifo << QByteArray() << Reason::Unreadable << notOrdinary;
    QTest::newRow("socket") << Make::Socket << QByteArray() << Reason::Unreadable << notOrdinary;
    QTest::newRow("link to /dev/zero") << Make::LinkToDevZero << QByteArray() << Reason::Unreadable << notOrdinary;
    QTest::newRow("link loop") << Make::LinkLoop << QByteArray() << Reason::Unreadable
                               << QStringLiteral("file cannot be read (its links lead round in a circle)");
    // picture.ico plus link1 to link41 lead to a real PNG; badFileIsRefused makes them.
    QTest::newRow("chain of 42 links") << Make::LinkChain << QByteArray() << Reason::Unreadable
                                       << QStringLiteral("file cannot be read (too many links in a row)");
    // The content is a valid icon, so only the missing permission can cause the refusal.
    QTest::newRow("no read permission") << Make::Unreadable << icon << Reason::Unreadable
                                        << QStringLiteral("file cannot be read (no permission)");

    QTest::newRow("empty") << Make::Content << QByteArray() << Reason::NotAPicture << notAPicture;
    QTest::newRow("text") << Make::Content << QByteArray("[screen]\nback=gena.ico\n") << Reason::NotAPicture
                          << notAPicture;
    // Twelve bytes end inside the first directory entry, which runs from byte 6 to byte 22.
    QTest::newRow("icon directory cut short") << Make::Content << icon.left(12) << Reason::NotAPicture << notAPicture;
    // Dropping one byte removes the last mask byte, so the data is shorter than the directory
    // says.
    QTest::newRow("icon file cut short") << Make::Content << icon.chopped(1) << Reason::NotAPicture << notAPicture;

    IconImage noMask = bitmapImage(testPicture(4), 24);
    // The same cut, but the directory entry is built from the shortened data, so only the bitmap
    // inside is short.
    noMask.bytes.chop(1);
    QTest::newRow("icon image cut short") << Make::Content << iconFile({noMask}) << Reason::NotAPicture << notAPicture;

    QByteArray noImages = icon;
    // Bytes 4 and 5 hold the image count.
    qToLittleEndian<quint16>(0, noImages.data() + 4);
    QTest::newRow("icon with no images") << Make::Content << noImages << Reason::NotAPicture << notAPicture;

    QByteArray absurdCount = icon;
    qToLittleEndian<quint16>(65535, absurdCount.data() + 4);
    QTest::newRow("icon claiming 65535 images") << Make::Content << absurdCount << Reason::NotAPicture << notAPicture;

    QByteArray hugeBitmap = icon;
    // Byte 22 is where the only image starts: the 6-byte header plus one 16-byte entry.
    qToLittleEndian<qint32>(100000, hugeBitmap.data() + 22 + 4); // the header's width
    QTest::newRow("icon bitmap 100000 wide") << Make::Content << hugeBitmap << Reason::NotAPicture << notAPicture;

    QByteArray oddDepth = icon;
    // Bits per pixel sit 14 bytes into the bitmap header, after size, width, height and planes.
    qToLittleEndian<quint16>(7, oddDepth.data() + 22 + 14);
    QTest::newRow("icon bitmap of 7 bpp") << Make::Content << oddDepth << Reason::NotAPicture << notAPicture;

    QByteArray corruptPng = png.left(33); // signature and IHDR
    // Sixty-four filler bytes stand where the image data and IEND would be.
    corruptPng.append(64, '\xaa');
    QTest::newRow("corrupt png image in icon")
        << Make::Content << iconFile({{16, 16, 32, corruptPng}}) << Reason::NotAPicture << notAPicture;

    // A decoder that believed the length would allocate 2 GiB.
    QByteArray lyingChunk(4, '\0');
    qToBigEndian<quint32>(0x7fffffff, lyingChunk.data());
    // The fake length and type are placed right after IHDR, with nothing behind them that could
    // hold that much.
    QTest::newRow("png chunk claiming 2 GiB")
        << Make::Content << hostile::withChunksAfterHeader(png, lyingChunk + "tEXtComment")
        << Reason::NotAPicture << notAPicture;
    QByteArray badCrc = hostile::pngChunk("tEXt", QByteArray("Comment\0hello", 13));
    // The last byte of a chunk is the last byte of its CRC, so flipping its lowest bit breaks only
    // the check.
    badCrc[badCrc.size() - 1] = char(badCrc.back() ^ 1);
    QTest::newRow("png chunk with a bad crc")
        << Make::Content << hostile::withChunksAfterHeader(png, badCrc) << Reason::NotAPicture << notAPicture;
    // IEND is 12 bytes (length, type and CRC, with no data), so chopping 12 removes exactly that
    // chunk.
    QTest::newRow("png without its end chunk") << Make::Content << png.chopped(12) << Reason::NotAPicture
                                               << notAPicture;

    // Each scan is a pass over the whole picture: a 2048x2048 file like
    // this one with 10000 scans holds the decoder for many seconds.
    QTest::newRow("jpeg with 101 scans")
        << Make::Content << hostile::progressiveJpegWithScans(hostile::greyPattern(64, 64), 101)
        << Reason::NotAPicture << notAPicture;
    // Each scan costs as many passes as its picture has samples: a colour
    // picture (its colour at half resolution) 1.5 times a grey one.
    QTest::newRow("colour jpeg of 2048x2048 with 12 arithmetic-coded scans")
        << Make::Content
        << hostile::arithmeticJpegWithScans(filled(2048, 2048, qRgb(40, 90, 200)).convertToFormat(QImage::Format_RGB32), 12)
        << Reason::NotAPicture << notAPicture;
    // The header promises far more rows than the 64x64 coded data holds.
    QTest::newRow("jpeg claiming 2048x2048, holding 64x64")
        << Make::Content << hostile::jpegClaimingSize(hostile::greyPattern(64, 64), {2048, 2048})
        << Reason::NotAPicture << notAPicture;

    // Cut to two thirds: a reader that fills the missing rows must not pass
    // them off as a picture.
    const QImage large = filled(64, 64, qRgb(0, 0, 255));
    const QImage detailed = hostile::greyPattern(64, 64);
    const QList<std::pair<const char *, QByteArray>> wholeFiles = {
        {"bmp", encoded(large, "bmp")},
        {"jpeg", encoded(large, "jpeg")},
        {"progressive jpeg", encoded(detailed, "jpeg", true)},
        {"png", encoded(large, "png")},
        {"run-length bmp", hostile::runLengthBmp(detailed)},
    };
    for (const auto &[format, whole] : wholeFiles) {
        // Two thirds of each whole file, rounded down: a valid start with no end.
        QTest::addRow("%s cut short", format) << Make::Content << whole.left(whole.size() * 2 / 3)
                                              << Reason::NotAPicture << notAPicture;
    }

    const QString pictureTooLarge = QStringLiteral("too large (the picture is over 2048 pixels wide or high)");
    QByteArray hugeBmp = encoded(filled(2, 2, qRgb(0, 0, 255)), "bmp");
    // Offsets 18 and 22 are the info header's width and height, right after the 14-byte file
    // header, while the pixel data stays that of a 2x2 picture.
    qToLittleEndian<qint32>(5000, hugeBmp.data() + 18);
    qToLittleEndian<qint32>(5000, hugeBmp.data() + 22);
    QTest::newRow("bmp declaring 5000x5000") << Make::Content << hugeBmp << Reason::TooLarge << pictureTooLarge;
    QByteArray hugePng = encoded(filled(2, 2, qRgb(0, 0, 255)), "png");
    // Byte 16 is the IHDR width: 8 signature bytes, then the chunk's length and type.
    qToBigEndian<quint32>(5000, hugePng.data() + 16);
    // IHDR is rebuilt around its 13 changed data bytes so its CRC matches again; the next chunk
    // starts at 8 + 4 + 4 + 13 + 4 = 33.
    hugePng = hugePng.left(8) + hostile::pngChunk("IHDR", hugePng.mid(16, 13)) + hugePng.mid(33);
    QTest::newRow("png declaring 5000x2") << Make::Content << hugePng << Reason::TooLarge << pictureTooLarge;

    // A PNG decoder stops at IEND, so only the size cap refuses this one.
    QTest::newRow("png padded past 8 MiB") << Make::Content << png + QByteArray(8 * 1024 * 1024, '\0')
                                           << Reason::TooLarge << QStringLiteral("too large (the file is over 8 MiB)");
}

// Builds the entry the row asks for, loads it under a 60-second alarm, and checks message, reason
// and what() against the same full text.
void tst_PictureFile::badFileIsRefused()
{
    QFETCH(Make, make);
    QFETCH(QByteArray, content);
    QFETCH(Reason, reason);
    QFETCH(QString, what);

    // Each Make value puts a different kind of entry under fileName; Nothing leaves the name
    // absent.
    switch (make) {
    case Make::Nothing:
        break;
    case Make::Content:
    // Unreadable writes the content first; its mode is taken away below.
    case Make::Unreadable:
        QVERIFY(writeFile(fileName, content));
        break;
    case Make::Directory:
        QVERIFY(QDir().mkdir(fileName));
        break;
    case Make::Fifo:
        QCOMPARE(mkfifo(qPrintable(fileName), 0644), 0);
        break;
    case Make::Socket: {
        // Binding a Unix socket to the relative path creates a socket file in the working
        // directory, and closing the descriptor leaves that file behind.
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        qstrcpy(address.sun_path, qPrintable(fileName));
        QCOMPARE(bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
        close(fd);
        break;
    }
    case Make::LinkToDevZero:
        QVERIFY(QFile::link("/dev/zero", fileName));
        break;
    case Make::LinkLoop:
        // A link to itself, so resolving it never ends.
        QCOMPARE(symlink(qPrintable(fileName), qPrintable(fileName)), 0);
        break;
    case Make::LinkChain: // picture.ico -> link1 -> ... -> link41 -> a real picture
        QVERIFY(writeFile("real.png", encoded(filled(4, 4, qRgb(0, 0, 255)), "png")));
        // Index 0 is fileName itself and index 41 points at real.png, so the chain holds 42 links;
        // the target exists, so only the length can make it fail.
        for (int i = 41; i >= 0; --i) {
            const QString name = i == 0 ? fileName : QStringLiteral("link%1").arg(i);
            const QString target = i == 41 ? QStringLiteral("real.png") : QStringLiteral("link%1").arg(i + 1);
            QCOMPARE(symlink(qPrintable(target), qPrintable(name)), 0);
        }
        break;
    }

    // Root reads files whatever their mode, so that case reads as nobody.
    const bool asNobody = make == Make::Unreadable && geteuid() == 0;
    if (make == Make::Unreadable)
        QCOMPARE(chmod(qPrintable(fileName), 0), 0);
    if (asNobody) {
        // Other users may pass through the directory but not list it, so nobody reaches the file
        // and is stopped by the file's own mode.
        QCOMPARE(chmod(".", 0711), 0);
        // A failed switch skips the case instead of checking an unreadable file that root would
        // read anyway.
        if (seteuid(65534) != 0)
            QSKIP("cannot switch to nobody to read an unreadable file");
    }

    // A loader that blocks on the FIFO or reads /dev/zero without end is
    // killed here rather than hanging the run.
    alarm(60);
    const std::optional<PictureError> error = loadError(fileName);
    // The alarm is cancelled as soon as the load returns, whatever its result.
    alarm(0);
    // Back to root before any check, since a failing QCOMPARE returns from the function at once.
    if (asNobody)
        QCOMPARE(seteuid(0), 0);

    // A load that succeeds fails the case with the text "loaded".
    QVERIFY2(error, "loaded");
    const QString expected = QStringLiteral("Cannot load picture \"picture.ico\": ") + what;
    QCOMPARE(error->message(), expected);
    QCOMPARE(error->reason(), reason);
    QCOMPARE(QString::fromStdString(error->what()), expected);
}

// Valid files in layouts Qt does not write, and files whose harmful parts
// the loader leaves out.
void tst_PictureFile::unusualFileDecodes_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<bool>("lossless");

    const QImage blue = filled(16, 16, qRgb(0, 0, 255));
    const QByteArray png = encoded(blue, "png");
    const QImage detailed = hostile::greyPattern(64, 64).convertToFormat(QImage::Format_ARGB32);

    // Text chunks are not even inflated: libpng would report this one as
    // damaged, and expanding the others would cost 32 MB.
    QByteArray textChunks = hostile::pngChunk("zTXt", QByteArray("Comment\0\0", 9) + "not deflated");
    // Four chunks each said to hold 8,000,000 bytes of text.
    for (int i = 0; i < 4; ++i)
        textChunks += hostile::compressedTextChunk(8 * 1000 * 1000);
    // lossless true: the expected picture is compared pixel for pixel after conversion to ARGB32.
    QTest::newRow("png with text chunks") << hostile::withChunksAfterHeader(png, textChunks) << blue << true;
    // Lossy, so only the size and whether all pixels are grey are compared.
    QTest::newRow("jpeg with 100 scans") << hostile::progressiveJpegWithScans(detailed, 100) << detailed << false;
    // Two million empty comments: a decoder that kept them took hours. They
    // never reach it.
    QTest::newRow("jpeg flooded with comment markers to 8 MiB")
        << hostile::jpegWithMarkerFloodOf(8 * 1024 * 1024) << hostile::greyPattern(8, 8) << false;
    // The transparent diagonal cannot survive lossy coding; with lossless false only size and
    // greyness count.
    QTest::newRow("arithmetic-coded progressive jpeg")
        << hostile::arithmeticJpegWithScans(testPicture(4).convertToFormat(QImage::Format_RGB32), 6)
        << testPicture(4) << false;
    // Expected in RGB32, since the bitmap carries no alpha and the diagonal comes back opaque
    // black.
    QTest::newRow("top-down bmp") << hostile::topDownBmp(testPicture(4).convertToFormat(QImage::Format_RGB32))
                                  << testPicture(4).convertToFormat(QImage::Format_RGB32) << true;
    QTest::newRow("run-length bmp") << hostile::runLengthBmp(detailed) << detailed << true;
    // Its palette is longer than one bit can index: the extra entries go unused.
    QImage twoColours(8, 2, QImage::Format_ARGB32);
    // Top row four blue then four red, bottom row alternating from blue, as oneBitBmpWithPalette
    // draws them.
    for (int x = 0; x < 8; ++x) {
        twoColours.setPixel(x, 0, x < 4 ? qRgb(0, 0, 255) : qRgb(255, 0, 0));
        twoColours.setPixel(x, 1, x % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
    }
    QTest::newRow("one-bit bmp with 16 palette entries") << oneBitBmpWithPalette(16) << twoColours << true;
}

void tst_PictureFile::unusualFileDecodes()
{
    QFETCH(QByteArray, content);
    QFETCH(QImage, expected);
    QFETCH(bool, lossless);
    QVERIFY(writeFile(fileName, content));

    QImage loaded;
    // Decoded without a word on standard error.
    QCOMPARE(standardErrorOf([&] { loaded = pictures::loadPictureFile(fileName); }), QByteArray());
    // Both sides compared as ARGB32, the format the loader returns.
    if (lossless) {
        QCOMPARE(loaded, expected.convertToFormat(QImage::Format_ARGB32));
    } else {
        QCOMPARE(loaded.size(), expected.size());
        QCOMPARE(loaded.allGray(), expected.allGray());
    }
}

// The report still names the file, and says the folder has gone.
void tst_PictureFile::removedWorkingDirectory()
{
    // The current directory is removed while still current, so every lookup through it fails
    // afterwards.
    QVERIFY(QDir().mkdir("gone"));
    QVERIFY(QDir::setCurrent("gone"));
    QVERIFY(QDir("..").rmdir("gone"));

    // The report names only the relative name, since the working directory can no longer be named.
    QCOMPARE(loadError(fileName).value().message(), QStringLiteral("Cannot load picture \"picture.ico\": file not found"));
    QCOMPARE(platform::workingDirectoryForReport(), QStringLiteral("unknown (it has been removed)"));
}

void tst_PictureFile::iconBitmapDecodes_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("bpp");
    QTest::addColumn<int>("headerSize");
    QTest::addColumn<bool>("zeroAlpha");

    // The last pixel half transparent; only 32 bpp carries that alpha, so only the 32-bit rows use
    // this picture.
    QImage halfTransparent = testPicture(4);
    halfTransparent.setPixel(8, 4, qRgba(0, 0, 255, 128));

    // Two colours are all one bit per pixel can index.
    QTest::newRow("1 bpp") << testPicture(2) << 1 << 40 << false;
    QTest::newRow("4 bpp") << testPicture(4) << 4 << 40 << false;
    QTest::newRow("8 bpp") << testPicture(4) << 8 << 40 << false;
    QTest::newRow("16 bpp") << testPicture(4) << 16 << 40 << false;
    QTest::newRow("24 bpp") << testPicture(4) << 24 << 40 << false;
    QTest::newRow("32 bpp alpha") << halfTransparent << 32 << 40 << false;
    // Every alpha byte is 0, yet the picture must still come back with only the diagonal
    // transparent.
    QTest::newRow("32 bpp zero alpha falls back to mask") << testPicture(4) << 32 << 40 << true;
    // Headers larger than 40 bytes, padded with zeros by bitmapImage.
    QTest::newRow("8 bpp, 124-byte header") << testPicture(4) << 8 << 124 << false;
    QTest::newRow("32 bpp, 108-byte header") << halfTransparent << 32 << 108 << false;
}

void tst_PictureFile::iconBitmapDecodes()
{
    QFETCH(QImage, picture);
    QFETCH(int, bpp);
    QFETCH(int, headerSize);
    QFETCH(bool, zeroAlpha);
    QVERIFY(writeFile(fileName, iconFile({bitmapImage(picture, bpp, headerSize, zeroAlpha)})));

    // An exact comparison: colours, row order, palette indices and mask all have to come back as
    // drawn.
    QCOMPARE(pictures::loadPictureFile(fileName), picture);
}

void tst_PictureFile::iconImageChoice_data()
{
    QTest::addColumn<QList<int>>("sides");
    QTest::addColumn<QList<int>>("depths");
    QTest::addColumn<int>("chosen");

    // chosen indexes sides and depths; each image has its own colour, so the pixel at (0, 0) tells
    // which one was decoded.
    QTest::newRow("16, 32, 48: the 32") << QList{16, 32, 48} << QList{32, 32, 32} << 1;
    QTest::newRow("16 and 48: the 48") << QList{16, 48} << QList{32, 32} << 1;
    QTest::newRow("48 and 256: the 256") << QList{48, 256} << QList{32, 32} << 1;
    // Three 32x32 images at 4, 32 and 8 bpp.
    QTest::newRow("three 32s: the deepest") << QList{32, 32, 32} << QList{4, 32, 8} << 1;
}

void tst_PictureFile::iconImageChoice()
{
    QFETCH(QList<int>, sides);
    QFETCH(QList<int>, depths);
    QFETCH(int, chosen);

    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255)};
    QList<IconImage> images;
    for (int i = 0; i < sides.size(); ++i)
        images.append(bitmapImage(filled(sides[i], sides[i], colours[i]), depths[i]));
    QVERIFY(writeFile(fileName, iconFile(images)));

    const QImage loaded = pictures::loadPictureFile(fileName);
    QCOMPARE(loaded.size(), QSize(sides[chosen], sides[chosen]));
    QCOMPARE(loaded.pixel(0, 0), colours[chosen]);
}

void tst_PictureFile::pngIconImageKeepsItsSize()
{
    // 300 is written to the directory as 300 % 256 = 44, so the size has to come from the PNG
    // itself; the transparent pixel at (0, 0) checks alpha as well.
    QImage big = filled(300, 300, qRgb(0, 0, 255));
    big.setPixel(0, 0, 0);
    // The 16x16 red bitmap is listed first; loading must still give the PNG's 300x300.
    QVERIFY(writeFile(fileName, iconFile({bitmapImage(filled(16, 16, qRgb(255, 0, 0)), 32), pngImage(big)})));

    QCOMPARE(pictures::loadPictureFile(fileName), big);
}

void tst_PictureFile::contentDecidesFormat_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<bool>("lossless");

    QTest::newRow("png") << QByteArray("png") << true;
    QTest::newRow("bmp") << QByteArray("bmp") << true;
    QTest::newRow("jpeg") << QByteArray("jpeg") << false;
}

void tst_PictureFile::contentDecidesFormat()
{
    QFETCH(QByteArray, format);
    QFETCH(bool, lossless);
    // Left half red, right half blue. The JPEG checks sample at x 2 and x 17, away from the edge
    // at x 10 that lossy coding blurs.
    QImage picture = filled(20, 10, qRgb(255, 0, 0));
    for (int y = 0; y < 10; ++y) {
        for (int x = 10; x < 20; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 255));
    }
    // The name still ends in .ico whatever the format, so only the content can decide.
    QVERIFY(writeFile(fileName, encoded(picture, format)));

    const QImage loaded = pictures::loadPictureFile(fileName);
    // Every format comes back as ARGB32.
    QCOMPARE(loaded.format(), QImage::Format_ARGB32);
    if (lossless) {
        QCOMPARE(loaded, picture);
    } else {
        QCOMPARE(loaded.size(), picture.size());
        QVERIFY(qRed(loaded.pixel(2, 5)) > 200 && qBlue(loaded.pixel(2, 5)) < 60);
        QVERIFY(qBlue(loaded.pixel(17, 5)) > 200 && qRed(loaded.pixel(17, 5)) < 60);
    }
}

void tst_PictureFile::nameIsResolvedOnEveryCall()
{
    QVERIFY(QDir().mkdir("a"));
    QVERIFY(QDir().mkdir("b"));
    QVERIFY(writeFile("a/" + fileName, encoded(filled(16, 16, qRgb(255, 0, 0)), "png")));
    QVERIFY(writeFile("b/" + fileName, encoded(filled(48, 48, qRgb(255, 0, 0)), "png")));

    // The same relative name in a and in b holds pictures of different sizes, so the size shows
    // which file was read.
    QVERIFY(QDir::setCurrent("a"));
    QCOMPARE(pictures::loadPictureFile(fileName).size(), QSize(16, 16));
    QVERIFY(QDir::setCurrent("../b"));
    QCOMPARE(pictures::loadPictureFile(fileName).size(), QSize(48, 48));
    // Rewritten in place at a new size, so a result kept by name would still show 48x48.
    QVERIFY(writeFile(fileName, encoded(filled(32, 32, qRgb(255, 0, 0)), "png")));
    QCOMPARE(pictures::loadPictureFile(fileName).size(), QSize(32, 32));

    // Bytes already decoded once are not trusted for a file that has since
    // been spoilt or removed.
    QVERIFY(writeFile(fileName, "not a picture"));
    QCOMPARE(loadError(fileName).value().reason(), Reason::NotAPicture);
    QVERIFY(QFile::remove(fileName));
    // Removed: not found, rather than the last good picture.
    QCOMPARE(loadError(fileName).value().reason(), Reason::NotFound);
    QVERIFY(writeFile(fileName, encoded(filled(32, 32, qRgb(0, 0, 255)), "png")));
    // Blue now, where every earlier file was red.
    QCOMPARE(pictures::loadPictureFile(fileName).pixel(0, 0), qRgb(0, 0, 255));
}

// Layouts real files have that a decoder only warns about, though no pixel
// changes: they load, with their pixels. Beside them, damage in the same
// formats, which changes pixels: refused (a null expected picture).
void tst_PictureFile::realWorldLayoutsLoadDamageDoesNot_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QImage>("expected");

    QImage halfTransparent = testPicture(4);
    halfTransparent.setPixel(8, 4, qRgba(0, 0, 255, 128));
    // Four bytes a row is the whole mask for widths up to 32, so chopping 4 * height drops it: 20
    // bytes for the 9x5 picture.
    const auto withoutMask = [](IconImage image) {
        image.bytes.chop(4 * image.height); // a one-bit row of up to 32 pixels
        return iconFile({image});
    };
    // With alpha all zero and no mask, nothing marks a pixel transparent, so the diagonal's zero
    // colour bytes come back as opaque black.
    QImage opaque = testPicture(4);
    for (int i = 0; i < 5; ++i)
        opaque.setPixel(i, i, qRgb(0, 0, 0));
    QTest::newRow("32-bit icon without its mask") << withoutMask(bitmapImage(halfTransparent, 32)) << halfTransparent
                                                 ;
    QTest::newRow("32-bit icon without its mask, alpha all zero")
        << withoutMask(bitmapImage(testPicture(4), 32, 40, true)) << opaque;

    const QImage colours = testPicture(4).convertToFormat(QImage::Format_RGB32);
    // An indexed picture gives a PNG with a PLTE chunk, after which the extra chunks are inserted.
    const QImage indexed = colours.convertToFormat(QImage::Format_Indexed8);
    const QByteArray palettePng = encoded(indexed, "png");
    const QByteArray sRgb = hostile::pngChunk("sRGB", QByteArray(1, '\0'));
    const QByteArray gamma = hostile::pngChunk("gAMA", QByteArray("\0\0\xb1\x8f", 4));
    QTest::newRow("png, sRGB after PLTE") << hostile::withChunksAfter(palettePng, "PLTE", sRgb) << colours;
    QTest::newRow("png, gAMA after PLTE") << hostile::withChunksAfter(palettePng, "PLTE", gamma) << colours;
    // Two identical sRGB chunks right after IHDR.
    QTest::newRow("png, sRGB twice") << hostile::withChunksAfterHeader(encoded(colours, "png"), sRgb + sRgb) << colours
                                    ;

    // The same coded data as the plain file, so the same pixels.
    const QByteArray jpeg = encoded(hostile::greyPattern(64, 64), "jpeg");
    // The expected pixels come from decoding the unmodified file, since a lossy format offers no
    // other exact reference.
    const QImage decoded = pictures::decodePicture(jpeg).picture;
    QCOMPARE(decoded.size(), QSize(64, 64));
    QTest::newRow("jpeg, zero bytes before its end marker")
        << jpeg.chopped(2) + QByteArray(16, '\0') + "\xff\xd9" << decoded;
    QByteArray jfif2 = jpeg;
    // Bytes 6 to 10 are the APP0 identifier, after the start marker, the APP0 marker and its
    // length; the check guards the patch below.
    QCOMPARE(jfif2.mid(6, 5), QByteArray("JFIF\0", 5));
    jfif2[11] = 2; // version 2.01
    jfif2[12] = 1;
    QTest::newRow("jpeg, JFIF 2.01") << jfif2 << decoded;

    // A null expected picture marks a case that must be refused.
    const QImage none;
    const QByteArray png = encoded(colours, "png");
    // Cut 16 bytes into the IDAT data, past its type, losing the rest of it and IEND.
    QTest::newRow("png cut short in its image data") << png.left(png.indexOf("IDAT") + 20) << none;
    QTest::newRow("jpeg cut short in its coded data") << jpeg.left(jpeg.size() * 2 / 3) << none;
    QTest::newRow("jpeg with corrupt coded data") << hostile::jpegWithCorruptCodedData(jpeg) << none;
    QByteArray badImageCrc = png;
    // The 4 bytes before the type hold the chunk length, so type plus length lands on the first
    // CRC byte.
    const qsizetype idatCrc = png.indexOf("IDAT") + 4 + qFromBigEndian<quint32>(png.constData() + png.indexOf("IDAT") - 4);
    badImageCrc[idatCrc] = char(badImageCrc[idatCrc] ^ 1);
    QTest::newRow("png with a bad crc in its image data") << badImageCrc << none;
    QTest::newRow("png with a bad filter byte") << hostile::pngWithBadFilter(png) << none;
}

void tst_PictureFile::realWorldLayoutsLoadDamageDoesNot()
{
    QFETCH(QByteArray, content);
    QFETCH(QImage, expected);
    QVERIFY(writeFile(fileName, content));

    std::optional<PictureError> error;
    QImage loaded;
    // Refusals are caught inside the lambda, so the capture always puts descriptor 2 back before
    // the checks.
    QCOMPARE(standardErrorOf([&] {
                 try {
                     loaded = pictures::loadPictureFile(fileName);
                 } catch (const PictureError &refused) {
                     error = refused;
                 }
             }),
             QByteArray());
    if (expected.isNull()) {
        QVERIFY2(error, "loaded");
        QCOMPARE(error->reason(), Reason::NotAPicture);
        return;
    }
    // A refusal where a picture was expected reports the loader's message.
    QVERIFY2(!error, qPrintable(error ? error->message() : QString()));
    QCOMPARE(loaded, expected.convertToFormat(QImage::Format_ARGB32));
}

// A decoder that repairs damage only warns; the loader counts its warnings
// itself, so no logging setting lets damaged data through, and no decoder
// message reaches standard error.
void tst_PictureFile::damageIsRefusedSilently_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("loggingRules");

    const QByteArray claimingMore = hostile::jpegClaimingSize(hostile::greyPattern(64, 64), {2048, 2048});
    const QByteArray badFilter = hostile::pngWithBadFilter(encoded(filled(16, 16, qRgb(0, 0, 255)), "png"));
    // Turns off Qt's image I/O categories only.
    const QString imageioOff = QStringLiteral("qt.gui.imageio*=false");
    // Turns off warnings and critical messages in every category.
    const QString warningsOff = QStringLiteral("*.warning=false\n*.critical=false");

    QTest::newRow("jpeg missing data") << claimingMore << QString();
    QTest::newRow("jpeg missing data, imageio logging off") << claimingMore << imageioOff;
    QTest::newRow("jpeg missing data, warnings off") << claimingMore << warningsOff;
    QTest::newRow("png with a bad filter") << badFilter << QString();
    QTest::newRow("png with a bad filter, warnings off") << badFilter << warningsOff;
    // The same damaged PNG inside an icon, so the icon path must refuse it just as silently.
    QTest::newRow("png with a bad filter in an icon")
        << hostile::iconHoldingPng(badFilter, {16, 16}) << QString();
}

void tst_PictureFile::damageIsRefusedSilently()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, loggingRules);
    QVERIFY(writeFile(fileName, content));

    // Set just before the load and reset right after it, before any check can return early and
    // leave the rules in force.
    QLoggingCategory::setFilterRules(loggingRules);
    std::optional<PictureError> error;
    // loadError runs inside the capture, so only the load's own output is checked.
    const QByteArray written = standardErrorOf([&] { error = loadError(fileName); });
    QLoggingCategory::setFilterRules(QString());

    QVERIFY2(error, "loaded");
    QCOMPARE(error->reason(), Reason::NotAPicture);
    QCOMPARE(written, QByteArray());
}

// Palette 0 white, 1 red, 2 blue: 5 red on the bottom row, a jump, 4 blue
// two rows up from x 8, then the end (hostile::runLengthBmpWithSkips).
void tst_PictureFile::runLengthSkipsAreDefined_data()
{
    QTest::addColumn<QByteArray>("content");

    // Width 83 and height 35 for both the 8-bit and the 4-bit file.
    QTest::newRow("8-bit") << hostile::runLengthBmpWithSkips(83, 35);
    QTest::newRow("4-bit") << hostile::runLength4BmpWithSkips(83, 35);
}

void tst_PictureFile::runLengthSkipsAreDefined()
{
    QFETCH(QByteArray, content);
    // The file's bottom row is row 34 here, and two rows up is row 32.
    QImage expected = filled(83, 35, qRgb(255, 255, 255));
    for (int x = 0; x < 5; ++x)
        expected.setPixel(x, 34, qRgb(255, 0, 0));
    for (int x = 8; x < 12; ++x)
        expected.setPixel(x, 32, qRgb(0, 0, 255));

    // Memory freed by a large picture first, so that leftovers would show.
    for (int round = 0; round < 2; ++round) {
        // A 512x512 decode each round, just before the run-length one.
        QCOMPARE(pictures::decodePicture(encoded(hostile::greyPattern(512, 512), "bmp")).picture.size(), QSize(512, 512));
        QCOMPARE(pictures::decodePicture(content).picture, expected);
    }
    // The same file through the loading path as well as through decodePicture.
    QVERIFY(writeFile(fileName, content));
    QCOMPARE(pictures::loadPictureFile(fileName), expected);
}

// The system's texts come in the locale's encoding: here ISO-8859-9, built
// for the test with localedef.
void tst_PictureFile::systemErrorInLocaleEncoding()
{
    QTemporaryDir locales;
    QProcess localedef;
    localedef.start(QStringLiteral("localedef"), {"-i", "tr_TR", "-f", "ISO-8859-9",
                                                  locales.filePath(QStringLiteral("tr_TR.ISO-8859-9"))});
    // A missing or failing localedef skips the case rather than failing it.
    if (!localedef.waitForFinished(60000) || localedef.exitCode() != 0)
        QSKIP("localedef cannot build tr_TR.ISO-8859-9 here");
    const QByteArray savedLocpath = qgetenv("LOCPATH");
    // LOCPATH tells the C library where to find locales, here the one just built.
    qputenv("LOCPATH", QFile::encodeName(locales.path()));
    const QByteArray savedLocale = std::setlocale(LC_ALL, nullptr);
    const bool turkish = std::setlocale(LC_ALL, "tr_TR.ISO-8859-9") != nullptr;
    // The guard puts locale and LOCPATH back on every exit, QSKIP included.
    const auto restore = qScopeGuard([&] {
        std::setlocale(LC_ALL, savedLocale.constData());
        if (savedLocpath.isNull())
            qunsetenv("LOCPATH");
        else
            qputenv("LOCPATH", savedLocpath);
    });
    if (!turkish)
        QSKIP("the tr_TR.ISO-8859-9 locale does not load");

    // A name over 255 bytes: open fails with ENAMETOOLONG, told in the
    // system's words.
    const QString message = loadError(QString(300, QLatin1Char('a'))).value().message();
    // Only the text after the quoted name is compared; the system's reason is expected in Turkish,
    // read correctly from ISO-8859-9.
    QCOMPARE(message.section(QStringLiteral("\": "), 1), QStringLiteral("file cannot be read (dosya ismi çok uzun)"));
    // And standard error gets the locale's bytes back.
    QCOMPARE(platform::toLocaleText(QStringLiteral("girdi/çıktı hatası")), QByteArray("girdi/\xe7\xfdkt\xfd hatas\xfd"));
}

// Loads of the same bytes on two threads (the decode-ahead and a screen)
// wait for one another and agree.
void tst_PictureFile::concurrentLoadsAgree()
{
    // Forty scans over a 1024x1024 picture make each decode long enough for the two loads to
    // overlap.
    QVERIFY(writeFile(fileName, hostile::progressiveJpegWithScans(hostile::greyPattern(1024, 1024), 40)));
    QImage onOtherThread;
    std::thread other([&] { onOtherThread = pictures::loadPictureFile(fileName); });
    const QImage here = pictures::loadPictureFile(fileName);
    other.join();
    QCOMPARE(here.size(), QSize(1024, 1024));
    // Equal pixels on both threads.
    QCOMPARE(onOtherThread, here);
}

// Loads of the same bytes share one decoded picture (the same pixel data);
// the store keeps to its bound in bytes by letting the least recently used
// go, and keeps nothing larger than the bound.
void tst_PictureFile::storeDecodesOnceWithinItsBound()
{
    const QList<QImage> pictures = {filled(64, 64, qRgb(255, 0, 0)), filled(64, 64, qRgb(0, 255, 0)),
                                    filled(64, 64, qRgb(0, 0, 255))};
    QList<QByteArray> files;
    QList<qsizetype> held; // a file's bytes and its picture's
    for (const QImage &picture : pictures) {
        files << encoded(picture, "png");
        // Each entry is counted as its file's bytes plus its decoded picture's bytes.
        held << files.last().size() + picture.sizeInBytes();
    }
    // One byte short of all three: any two fit, since each entry holds at least one byte, but
    // never all three.
    pictures::PictureStore store(held[0] + held[1] + held[2] - 1); // room for two

    QVERIFY(writeFile("a.png", files[0]));
    QVERIFY(writeFile("b.png", files[1]));
    const QImage a = store.load("a.png");
    QCOMPARE(a, pictures[0]);
    // The same cacheKey means the same pixel data, not a second decoding.
    QCOMPARE(store.load("a.png").cacheKey(), a.cacheKey());
    const QImage b = store.load("b.png");
    QCOMPARE(store.bytesHeld(), held[0] + held[1]);
    QCOMPARE(store.load("a.png").cacheKey(), a.cacheKey()); // a is now used more recently than b

    // The file is read on every load: new bytes under the same name.
    QVERIFY(writeFile("b.png", files[2]));
    // Different bytes under the same name decode anew.
    QCOMPARE(store.load("b.png"), pictures[2]);
    // Holding a, the first b and the new picture would pass the bound, so the first b, least
    // recently used, went.
    QCOMPARE(store.bytesHeld(), held[0] + held[2]);
    // Back to the first b's bytes: that entry is gone, so it decodes anew, and a, now least
    // recently used, makes room.
    QVERIFY(writeFile("b.png", files[1]));
    QVERIFY(store.load("b.png").cacheKey() != b.cacheKey()); // let go for the third picture
    QVERIFY(store.load("a.png").cacheKey() != a.cacheKey()); // and a for b again

    // A bound below the size of one entry.
    pictures::PictureStore tooSmall(held[0] - 1);
    QCOMPARE(tooSmall.load("a.png"), pictures[0]);
    // Nothing kept, since the single picture alone is over the bound.
    QCOMPARE(tooSmall.bytesHeld(), 0);
    // Each load decodes afresh.
    QVERIFY(tooSmall.load("a.png").cacheKey() != tooSmall.load("a.png").cacheKey());
}

// A screen's load while the decoding ahead works on the same bytes waits
// for that decoding instead of doing it again.
void tst_PictureFile::storeSharesOneDecodingBetweenThreads()
{
    QVERIFY(writeFile(fileName, hostile::progressiveJpegWithScans(hostile::greyPattern(1024, 1024), 40)));
    pictures::PictureStore store;
    QImage onOtherThread;
    std::thread other([&] { onOtherThread = store.load(fileName); });
    const QImage here = store.load(fileName);
    other.join();
    QCOMPARE(here.size(), QSize(1024, 1024));
    // The same cacheKey on both threads: one decoding served both loads.
    QCOMPARE(onOtherThread.cacheKey(), here.cacheKey());
}

// Runs every private slot of tst_PictureFile as a test case, with init before and cleanup after
// each.
QTEST_MAIN(tst_PictureFile)
#include "tst_picturefile.moc"
