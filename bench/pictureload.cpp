// Times the picture loader and measures its peak memory on hostile files
// (decompression and scan bombs, marker floods, lying lengths, the heaviest
// files it still accepts) beside a normal picture file, and the same files
// read by a plain QImageReader, to show what the loader's own checks spare
// the show. Each load runs in a process of its own, killed when it takes
// longer than a time limit, so no file can hang the benchmark. The loader
// loads each file twice: the second load shows that the outcome, a refusal
// too, is remembered for the same bytes.
//   quorvane-pictureload [NORMAL_FILE]
//       writes the files to a temporary folder and prints, per file,
//       "fig pictures.NAME.bytes N", ".first_ms", ".again_ms", ".base_mb"
//       (the process before loading), ".peak_mb" and ".outcome", then the
//       plain reader's ".qt_ms", ".qt_peak_mb" and ".qt_outcome"; a load
//       that ran out of time has the outcome "timeout".
//   quorvane-pictureload --load FILE NAME   one file, by the loader, in this process
//   quorvane-pictureload --qt FILE NAME     one file, by QImageReader, in this process
#include "hostilepictures.h"
#include "pictures/picturefile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr qsizetype maxFileBytes = 8 * 1024 * 1024;
// Far above anything the loader accepts; a plain reader on a marker flood
// would otherwise run for minutes.
constexpr int timeLimitMs = 10000;

// This process's peak resident memory. (ru_maxrss would carry the parent's
// peak across exec.)
double peakMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return -1;
}

// Returns the milliseconds one load took; sets `outcome`.
double timeLoad(pictures::PictureStore &store, const QString &file, QByteArray &outcome)
{
    QElapsedTimer clock;
    clock.start();
    try {
        const QImage picture = store.load(file);
        outcome = QByteArray::number(picture.width()) + 'x' + QByteArray::number(picture.height());
    } catch (const pictures::PictureError &error) {
        outcome = "refused:" + error.message().section(QStringLiteral(": "), 1).toUtf8().replace(' ', '_');
    }
    return clock.nsecsElapsed() / 1e6;
}

int loadOne(const QString &file, const QByteArray &name)
{
    const double base = peakMegabytes();
    QByteArray outcome;
    pictures::PictureStore store; // as a round of the show keeps its pictures
    const double first = timeLoad(store, file, outcome);
    const double again = timeLoad(store, file, outcome);
    const QByteArray fig = "fig pictures." + name;
    std::printf("%s.first_ms %.1f\n%s.again_ms %.1f\n%s.base_mb %.1f\n%s.peak_mb %.1f\n%s.outcome %s\n",
                fig.constData(), first, fig.constData(), again, fig.constData(), base, fig.constData(),
                peakMegabytes(), fig.constData(), outcome.constData());
    return 0;
}

// What a program that hands the file straight to Qt would go through.
int readWithQt(const QString &file, const QByteArray &name)
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(file);
    const QImage picture = reader.read();
    const double ms = clock.nsecsElapsed() / 1e6;
    const QByteArray outcome = picture.isNull()
        ? QByteArray("refused")
        : QByteArray::number(picture.width()) + 'x' + QByteArray::number(picture.height());
    const QByteArray fig = "fig pictures." + name;
    std::printf("%s.qt_ms %.1f\n%s.qt_peak_mb %.1f\n%s.qt_outcome %s\n", fig.constData(), ms, fig.constData(),
                peakMegabytes(), fig.constData(), outcome.constData());
    return 0;
}

// Runs this program with `mode` on one file in a child process; kills it
// when it runs out of time.
void runChild(const char *self, const char *mode, const QString &path, const QByteArray &name,
              const char *outcomeKey)
{
    std::fflush(stdout);
    const pid_t child = fork();
    if (child == 0) {
        const QByteArray file = QFile::encodeName(path);
        execl("/proc/self/exe", self, mode, file.constData(), name.constData(), nullptr);
        _exit(127);
    }
    QElapsedTimer clock;
    clock.start();
    int status = 0;
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (clock.elapsed() > timeLimitMs) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            std::printf("fig pictures.%s.%s timeout(>%d_ms)\n", name.constData(), outcomeKey, timeLimitMs);
            std::fflush(stdout);
            return;
        }
        QThread::msleep(5);
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("fig pictures.%s.%s crashed(status %d)\n", name.constData(), outcomeKey, status);
    std::fflush(stdout);
}

// A 16x16 PNG followed by as many text chunks inflating to 8 MB each as fit
// in the loader's 8 MiB.
QByteArray textChunkBomb()
{
    const QByteArray png = hostile::encoded(QImage(16, 16, QImage::Format_RGB32), "png");
    const QByteArray chunk = hostile::compressedTextChunk(8 * 1000 * 1000);
    QByteArray chunks;
    while (png.size() + chunks.size() + chunk.size() <= maxFileBytes)
        chunks += chunk;
    return hostile::withChunksAfterHeader(png, chunks);
}

QByteArray lyingChunkLength()
{
    const QByteArray png = hostile::encoded(QImage(16, 16, QImage::Format_RGB32), "png");
    return hostile::withChunksAfterHeader(png, QByteArray("\x7f\xff\xff\xff" "tEXtComment", 15));
}

QImage flatGrey(int side)
{
    QImage picture(side, side, QImage::Format_Grayscale8);
    picture.fill(128);
    return picture;
}

// Runs of 16 pixels: small when run-length coded.
QImage stripes(int side)
{
    QImage picture(side, side, QImage::Format_Grayscale8);
    for (int y = 0; y < side; ++y) {
        uchar *row = picture.scanLine(y);
        for (int x = 0; x < side; ++x)
            row[x] = uchar(x / 16 * 8 + y / 64);
    }
    return picture;
}

// A fine checker in faint colour: every block of every scan carries data,
// yet 99 arithmetic-coded scans of 2048x2048 still fit in 8 MiB.
QImage faintChecker(int side)
{
    QImage picture(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < side; ++x) {
            const int v = (x ^ y) & 4 ? 5 : 0;
            row[x] = qRgb(100 + v, 120 + v, 140 + v);
        }
    }
    return picture;
}

void write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--load")
        return loadOne(QString::fromLocal8Bit(argv[2]), argv[3]);
    if (argc == 4 && QByteArray(argv[1]) == "--qt")
        return readWithQt(QString::fromLocal8Bit(argv[2]), argv[3]);

    QTemporaryDir dir;
    const QByteArray png16 = hostile::encoded(stripes(2048).convertToFormat(QImage::Format_RGBA64), "png");
    const QList<std::pair<QByteArray, QByteArray>> files = {
        {"png_text_bomb", textChunkBomb()},
        {"png_lying_length", lyingChunkLength()},
        // Empty comment markers after the start marker of an 8x8 picture.
        {"jpeg_flood_20000", hostile::jpegWithMarkerFlood(20000)},
        {"jpeg_flood_80000", hostile::jpegWithMarkerFlood(80000)},
        {"jpeg_flood_160000", hostile::jpegWithMarkerFlood(160000)},
        {"jpeg_flood_8MiB", hostile::jpegWithMarkerFloodOf(maxFileBytes)},
        // Refused by its scan count, before any decoding.
        {"jpeg_10000_scans", hostile::progressiveJpegWithScans(flatGrey(4096), 10000)},
        // The most scans accepted, at the largest size.
        {"jpeg_100_scans", hostile::progressiveJpegWithScans(flatGrey(2048), 100)},
        {"jpeg_arith_99_scans", hostile::arithmeticJpegWithScans(faintChecker(2048), 99)},
        // The most arithmetic-coded scans accepted at the largest size.
        {"jpeg_arith_16_scans", hostile::arithmeticJpegWithScans(faintChecker(2048), 16)},
        {"jpeg_claiming_2048", hostile::jpegClaimingSize(hostile::greyPattern(64, 64), {2048, 2048})},
        // The largest pictures accepted, in the costliest form of each format.
        {"jpeg_2048", hostile::encoded(hostile::greyPattern(2048, 2048).convertToFormat(QImage::Format_RGB32), "jpeg")},
        {"png_2048", hostile::encoded(hostile::greyPattern(2048, 2048).convertToFormat(QImage::Format_RGB32), "png")},
        {"png_2048_16bit", png16},
        {"icon_png_2048_16bit", hostile::iconHoldingPng(png16, {2048, 2048})},
        {"icon_65535_entries", hostile::iconWithEntries(65535)},
        {"bmp_2048_run_length", hostile::runLengthBmp(stripes(2048))},
        // A picture twice as large, refused before decoding.
        {"png_4096_16bit", hostile::encoded(stripes(4096).convertToFormat(QImage::Format_RGBA64), "png")},
    };
    QList<std::pair<QByteArray, QString>> runs;
    if (argc == 2)
        runs.append({"normal", QFileInfo(QString::fromLocal8Bit(argv[1])).absoluteFilePath()});
    for (const auto &[name, bytes] : files) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        write(path, bytes);
        runs.append({name, path});
    }
    for (const auto &[name, path] : runs) {
        std::printf("fig pictures.%s.bytes %lld\n", name.constData(), QFileInfo(path).size());
        runChild(argv[0], "--load", path, name, "outcome");
        runChild(argv[0], "--qt", path, name, "qt_outcome");
    }
    return 0;
}
