// Renders each screen of the show, loaded as the show loads it, to a PNG:
//   quorvane-snapshot DIR   writes DIR/1-webSplash.png ... DIR/6-webActLog.png
// Picture files are read from the current working directory, as in the show.
#include "screens/sequence.h"
#include "show/screen.h"
#include "show/show.h"
#include "ui/look.h"
#include "ui/picturefile.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>

#include <cstdio>

namespace {

// The offscreen platform activates a shown window through its event queue.
void waitUntilActive(QWidget *window)
{
    QElapsedTimer waited;
    waited.start();
    while (!window->isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: quorvane-snapshot DIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "quorvane-snapshot: cannot create %s\n", argv[1]);
        return 1;
    }
    ui::applyClassicLook();

    // Nothing is reported or ended: only the screens' content is wanted.
    show::Show show(screens::sequence(), show::Show::silentHooks());
    int number = 0;
    for (const show::ScreenEntry &entry : screens::sequence().screens) {
        show::Screen *screen = show.screen(entry.name);
        try {
            screen->Form_Load();
        } catch (const ui::PictureError &error) {
            std::fprintf(stderr, "quorvane-snapshot: %s\n", qPrintable(error.message()));
            return 1;
        }
        // Shown as the show shows it, so that the element with the focus,
        // the Pause button, has its focus look.
        screen->showScreen();
        waitUntilActive(screen);
        screen->resize(800, 600);
        const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(++number).arg(entry.name));
        const bool saved = screen->grab().save(file);
        screen->hide();
        if (!saved) {
            std::fprintf(stderr, "quorvane-snapshot: cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}
