#include "platform/awake.h"
#include "platform/displaycheck.h"
#include "platform/idlesetting.h"
#include "platform/runtimedirectory.h"
#include "platform/termination.h"
#include "screens/sequence.h"
#include "show/kiosk.h"
#include "show/show.h"
#include "ui/look.h"
#include "ui/pointer.h"

#include <QApplication>
#include <QIcon>

#include <cstdio>

int main(int argc, char *argv[])
{
    platform::protectStandardStreams();
    // From the first line: a signal while Qt starts ends the program as one
    // after the first screen does.
    platform::catchTerminationSignals();
    const platform::DisplayCheck display; // open until the program ends
    if (!display.problem().isEmpty()) {
        platform::setExitStatus(1);
        std::fprintf(stderr, "quorvane-show: %s\n", qPrintable(display.problem()));
        return 1;
    }

    // The show reads no command line: not even Qt's own options.
    Q_UNUSED(argc);
    int noArguments = 1;
    char *programOnly[] = {argv[0], nullptr};
    const platform::RuntimeDirectory runtimeDirectory; // before Qt looks for one
    QApplication app(noArguments, programOnly);
    app.setQuitOnLastWindowClosed(false);
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/app-32.png"));
    icon.addFile(QStringLiteral(":/icons/app-16.png"));
    app.setWindowIcon(icon);
    ui::applyClassicLook();
    // No screen saver, dimming or lock while the show runs, kiosk rounds and
    // all; the desktop's own rules again once it ends.
    const platform::KeepAwake awake;

    // One for all screens and rounds; an error box shows the pointer for good.
    ui::PointerHider pointer;
    if (!platform::desktopIdleRulesAsked())
        pointer.start();
    show::Show::Hooks hooks = show::Show::applicationHooks();
    hooks.reportFailure = [&pointer, report = hooks.reportFailure](const QString &message) {
        pointer.keepShown();
        report(message);
    };

    // Round after round under the kiosk launcher.
    if (show::kioskRequested()) {
        show::Kiosk kiosk(screens::sequence(), hooks);
        platform::handleTerminationSignals([&kiosk] { kiosk.stop(); }, display.connectionFd());
        kiosk.start();
        return app.exec();
    }
    show::Show show(screens::sequence(), hooks);
    platform::handleTerminationSignals([&show] { show.end(0); }, display.connectionFd());
    show.start();
    return app.exec();
}
