// picturegen: draws every picture of the show and writes it out.
//
//   picturegen ASSETS_DIR SAMPLES_DIR
//
// ASSETS_DIR receives the built-in pictures (builtin/logo.jpg,
// builtin/smoke.bmp, icons/app-32.png, icons/app-16.png, icons/app.ico)
// and the desktop icons (icons/app-48.png ... app-256.png, icons/app.svg);
// SAMPLES_DIR receives the sample .ico files. A file whose bytes would not
// change is left untouched, so its time stamp does not trigger rebuilds.
#include "fonts.h"
#include "icofile.h"
#include "pictures.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageWriter>
#include <QSaveFile>
#include <cstdio>
#include <functional>

using namespace picturegen;

namespace {

QByteArray encodeWithQt(const QImage &image, const char *format,
                        const std::function<void(QImageWriter &)> &tune = {})
{
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    if (tune)
        tune(writer);
    if (!writer.write(image)) {
        std::fprintf(stderr, "picturegen: cannot encode %s: %s\n", format,
                     qPrintable(writer.errorString()));
        return {};
    }
    return data;
}

QByteArray encodeJpeg(const QImage &image)
{
    return encodeWithQt(image, "jpg", [](QImageWriter &w) {
        w.setQuality(95);
        w.setOptimizedWrite(true);
        w.setProgressiveScanWrite(true);
    });
}

QByteArray encodeBmp(const QImage &image) { return encodeWithQt(image, "bmp"); }

QByteArray encodePng(const QImage &image)
{
    // For PNG, quality 0 selects the strongest zlib compression.
    return encodeWithQt(image, "png", [](QImageWriter &w) { w.setQuality(0); });
}

bool store(const QString &path, const QByteArray &data)
{
    if (data.isEmpty())
        return false;
    QFile old(path);
    if (old.open(QIODevice::ReadOnly) && old.readAll() == data) {
        std::printf("unchanged %s\n", qPrintable(path));
        return true;
    }
    old.close();
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        std::fprintf(stderr, "picturegen: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
        return false;
    }
    std::printf("wrote     %s (%lld bytes)\n", qPrintable(path), static_cast<long long>(data.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Nothing is shown; keep Qt from looking for a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QStringList args = app.arguments();
    if (args.size() != 3) {
        std::fprintf(stderr, "usage: picturegen ASSETS_DIR SAMPLES_DIR\n");
        return 2;
    }
    if (!loadFonts())
        return 1;
    const QDir assets(args[1]);
    const QDir samples(args[2]);

    const QImage icon32 = drawAppIcon(32);
    const QImage icon16 = drawAppIcon(16);

    struct Output { QString path; QByteArray data; };
    const Output outputs[] = {
        {assets.filePath("builtin/logo.jpg"), encodeJpeg(drawLogo())},
        {assets.filePath("builtin/smoke.bmp"), encodeBmp(drawSmoke())},
        {assets.filePath("icons/app-32.png"), encodePng(icon32)},
        {assets.filePath("icons/app-16.png"), encodePng(icon16)},
        {assets.filePath("icons/app.ico"), encodeIco({icon32, icon16})},
        // For desktop menus (hicolor theme), beside the 16 and 32 px above.
        {assets.filePath("icons/app-48.png"), encodePng(drawAppIcon(48))},
        {assets.filePath("icons/app-64.png"), encodePng(drawAppIcon(64))},
        {assets.filePath("icons/app-128.png"), encodePng(drawAppIcon(128))},
        {assets.filePath("icons/app-256.png"), encodePng(drawAppIcon(256))},
        {assets.filePath("icons/app.svg"), appIconSvg()},
        {samples.filePath("utilr.ico"), encodeIco({drawUtilityBlock()})},
        {samples.filePath("Etpnop.ico"), encodeIco({drawEtpBlock()})},
        {samples.filePath("compr.ico"), encodeIco({drawCompressorBlock()})},
        {samples.filePath("gena.ico"), encodeIco({drawGensetBlock()})},
        {samples.filePath("compressor.ico"), encodeIco({drawCompressorLayout()})},
    };

    bool ok = true;
    for (const Output &out : outputs)
        ok = store(out.path, out.data) && ok;
    return ok ? 0 : 1;
}
