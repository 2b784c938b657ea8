// Times the show's own work for each screen, without an X server or window
// manager in the way: creating the screen, its Form_Load, and showing and
// painting it once on the offscreen platform. Run it from a folder holding
// the pictures. Each screen is created once per process, as in the show, so
// repeat the program for a median (bench/run.sh does).
//   quorvane-loadtime     prints "fig create.NAME MS", "fig load.NAME MS",
//                         "fig paint.NAME MS" and "fig loads MS" (the six
//                         creations and Form_Loads together)
#include "screens/sequence.h"
#include "show/screen.h"
#include "show/show.h"
#include "ui/look.h"

#include <QApplication>
#include <QElapsedTimer>

#include <cstdio>

namespace {

double lap(QElapsedTimer &clock)
{
    const double ms = clock.nsecsElapsed() / 1e6;
    clock.restart();
    return ms;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ui::applyClassicLook();
    show::Show show(screens::sequence(), show::Show::silentHooks());
    double loads = 0;
    for (const show::ScreenEntry &entry : screens::sequence().screens) {
        const QByteArray name = entry.name.toUtf8();
        QElapsedTimer clock;
        clock.start();
        show::Screen *screen = show.screen(entry.name);
        const double create = lap(clock);
        screen->Form_Load();
        const double load = lap(clock);
        screen->showScreen();
        screen->repaint();
        const double paint = lap(clock);
        // The event loop never runs, so no timer of the screen fires.
        screen->hide();
        std::printf("fig create.%s %.3f\nfig load.%s %.3f\nfig paint.%s %.3f\n", name.constData(), create,
                    name.constData(), load, name.constData(), paint);
        loads += create + load;
    }
    std::printf("fig loads %.3f\n", loads);
    return 0;
}
