// Prints where each element of each screen sits, in window pixels, once the
// screen is built and loaded as the show loads it and shown in a window of
// the given size (default 800x600):
//   quorvane-elementrects [--size WxH]   one line per element: SCREEN ELEMENT X Y W H
// Picture files are read from the current working directory, as in the show
// (an image takes its picture's size when it is loaded). The real-window
// tests and the benchmark read their pixel areas from here.
#include "pictures/picturefile.h"
#include "screens/sequence.h"
#include "show/screen.h"
#include "show/show.h"
#include "ui/look.h"
#include "windowsize.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList arguments = app.arguments().mid(1);
    const std::optional<QSize> size = tools::takeSizeOption(arguments);
    if (!size || !arguments.isEmpty()) {
        std::fprintf(stderr, "usage: quorvane-elementrects [--size WxH]\n");
        return 2;
    }
    ui::applyClassicLook();

    // Nothing is reported or ended: only the screens' geometry is wanted.
    show::Show show(screens::sequence(), show::Show::silentHooks());
    for (const show::ScreenEntry &entry : screens::sequence().screens) {
        show::Screen *screen = show.screen(entry.name);
        try {
            screen->Form_Load();
        } catch (const pictures::PictureError &error) {
            std::fprintf(stderr, "quorvane-elementrects: %s\n", qPrintable(error.message()));
            return 1;
        }
        tools::showInWindow(screen, *size);
        for (const QWidget *element : screen->findChildren<QWidget *>()) {
            // Qt names the parts it builds inside an element qt_*.
            if (element->objectName().isEmpty() || element->objectName().startsWith(QLatin1String("qt_")))
                continue;
            const QPoint at = element->mapTo(screen, QPoint(0, 0));
            std::printf("%s %s %d %d %d %d\n", qPrintable(entry.name), qPrintable(element->objectName()),
                        at.x(), at.y(), element->width(), element->height());
        }
        screen->hide();
    }
    return 0;
}
