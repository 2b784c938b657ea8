// Renders each screen of the show, loaded as the show loads it, to a PNG:
//   quorvane-snapshot [--size WxH] DIR
// writes DIR/1-webSplash.png ... DIR/6-webActLog.png, each as the screen
// shows in a window of that size (default 800x600).
// Picture files are read from the current working directory, as in the show.
#include "offscreenshow.h"
#include "show/screen.h"

#include <QDir>

int main(int argc, char *argv[])
{
    tools::OffscreenShow tool(argc, argv, "quorvane-snapshot");
    if (!tool.readArguments(1, "[--size WxH] DIR"))
        return 2;
    const QDir out(tool.operands().front());
    if (!QDir().mkpath(out.path())) {
        tool.report(QStringLiteral("cannot create %1").arg(tool.operands().front()));
        return 1;
    }
    int number = 0;
    for (const show::ScreenEntry &entry : tool.screens()) {
        show::Screen *screen = tool.loadAndShow(entry);
        if (!screen)
            return 1;
        const QString file = out.filePath(QStringLiteral("%1-%2.png").arg(++number).arg(entry.name));
        const bool saved = screen->grab().save(file);
        screen->hide();
        if (!saved) {
            tool.report(QStringLiteral("cannot write %1").arg(file));
            return 1;
        }
    }
    return 0;
}
