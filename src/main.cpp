#include "screens/sequence.h"
#include "show/displaycheck.h"
#include "show/kiosk.h"
#include "show/runtimedirectory.h"
#include "show/show.h"
#include "show/termination.h"
#include "ui/look.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    show::protectStandardStreams();
    const show::DisplayCheck display; // open until the program ends
    if (!display.problem().isEmpty()) {
        std::fprintf(stderr, "quorvane-show: %s\n", qPrintable(display.problem()));
        return 1;
    }

    // The show reads no command line: not even Qt's own options.
    Q_UNUSED(argc);
    int noArguments = 1;
    char *programOnly[] = {argv[0], nullptr};
    const show::RuntimeDirectory runtimeDirectory; // before Qt looks for one
    QApplication app(noArguments, programOnly);
    app.setQuitOnLastWindowClosed(false);
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/app-32.png"));
    icon.addFile(QStringLiteral(":/icons/app-16.png"));
    app.setWindowIcon(icon);
    ui::applyClassicLook();

    // Round after round under the kiosk launcher.
    if (show::kioskRequested()) {
        show::Kiosk kiosk(screens::sequence());
        show::handleTerminationSignals([&kiosk] { kiosk.stop(); }, display.connectionFd());
        kiosk.start();
        return app.exec();
    }
    show::Show show(screens::sequence());
    show::handleTerminationSignals([&show] { show.end(0); }, display.connectionFd());
    show.start();
    return app.exec();
}
