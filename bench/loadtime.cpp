// Times the show's own work for each screen, without an X server or window
// manager in the way: creating the screen, its Form_Load, and showing and
// painting it on the offscreen platform in a window of the given size (the
// layout enlarged to fill it). Run it from a folder holding the pictures.
// Each screen is created once per process, as in the show, so repeat the
// program for a median (bench/run.sh does).
//   quorvane-loadtime [--size WxH]
//       prints "fig create.NAME MS", "fig load.NAME MS", "fig show.NAME MS"
//       (shown and laid out at the size), "fig paint.NAME MS" (its first
//       whole paint, pictures scaled), "fig repaint.NAME MS" (a whole paint
//       again) and "fig loads MS" (the six creations and Form_Loads together)
#include "../tools/offscreenshow.h"
#include "platform/localetext.h"
#include "show/screen.h"

#include <QElapsedTimer>
#include <QImage>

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
    tools::OffscreenShow tool(argc, argv, "quorvane-loadtime");
    if (!tool.readArguments(0, "[--size WxH]"))
        return 2;
    double loads = 0;
    for (const show::ScreenEntry &entry : tool.screens()) {
        const QByteArray name = platform::toLocaleText(entry.name);
        QElapsedTimer clock;
        clock.start();
        show::Screen *screen = tool.create(entry);
        const double create = lap(clock);
        if (!tool.load(screen))
            return 1;
        const double load = lap(clock);
        screen->showScreen();
        screen->resize(tool.size());
        const double shown = lap(clock);
        // Every element painted into an image of the window's size: what the
        // window system's first frame of the screen costs the program.
        QImage frame(screen->size(), QImage::Format_ARGB32_Premultiplied);
        screen->render(&frame);
        const double paint = lap(clock);
        screen->render(&frame);
        const double repaint = lap(clock);
        // The event loop never runs, so no timer of the screen fires.
        screen->hide();
        std::printf("fig create.%s %.3f\nfig load.%s %.3f\nfig show.%s %.3f\nfig paint.%s %.3f\nfig repaint.%s %.3f\n",
                    name.constData(), create, name.constData(), load, name.constData(), shown, name.constData(),
                    paint, name.constData(), repaint);
        loads += create + load;
    }
    std::printf("fig loads %.3f\n", loads);
    return 0;
}
