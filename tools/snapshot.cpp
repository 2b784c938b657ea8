// Renders each screen of the show, loaded as the show loads it, to a PNG:
//   quorvane-snapshot [--size WxH] DIR
// writes DIR/1-webSplash.png ... DIR/6-webActLog.png, each as the screen
// shows in a window of that size (default 800x600).
// Picture files are read from the current working directory, as in the show.
#include "pictures/picturefile.h"
#include "screens/sequence.h"
#include "show/screen.h"
#include "show/show.h"
#include "ui/look.h"
#include "windowsize.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const std::optional<QSize> size = tools::takeSizeOption(arguments);
    if (!size || arguments.size() != 1) {
        std::fprintf(stderr, "usage: quorvane-snapshot [--size WxH] DIR\n");
        return 2;
    }
    const QDir out(arguments.front());
    if (!QDir().mkpath(out.path())) {
        std::fprintf(stderr, "quorvane-snapshot: cannot create %s\n", qPrintable(arguments.front()));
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
        } catch (const pictures::PictureError &error) {
            std::fprintf(stderr, "quorvane-snapshot: %s\n", qPrintable(error.message()));
            return 1;
        }
        // Shown as the show shows it, so that the element with the focus,
        // the Pause button, has its focus look.
        tools::showInWindow(screen, *size);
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
