// Prints where each element of each screen sits, in window pixels, once the
// screen is built and loaded as the show loads it and shown in a window of
// the given size (default 800x600):
//   quorvane-elementrects [--size WxH]   one line per element: SCREEN ELEMENT X Y W H
// Picture files are read from the current working directory, as in the show
// (an image takes its picture's size when it is loaded). The real-window
// tests and the benchmark read their pixel areas from here.
#include "offscreenshow.h"
#include "platform/localetext.h"
#include "show/screen.h"

#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    tools::OffscreenShow tool(argc, argv, "quorvane-elementrects");
    if (!tool.readArguments(0, "[--size WxH]"))
        return 2;
    for (const show::ScreenEntry &entry : tool.screens()) {
        show::Screen *screen = tool.loadAndShow(entry);
        if (!screen)
            return 1;
        for (const QWidget *element : screen->findChildren<QWidget *>()) {
            // Qt names the parts it builds inside an element qt_*.
            if (element->objectName().isEmpty() || element->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QPoint at = element->mapTo(screen, QPoint(0, 0));
            std::printf("%s %s %d %d %d %d\n", platform::toLocaleText(entry.name).constData(),
                        platform::toLocaleText(element->objectName()).constData(),
                        at.x(), at.y(), element->width(), element->height());
        }
        screen->hide();
    }
    return 0;
}
