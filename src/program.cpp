#include "program.h"

#include "platform/awake.h"
#include "platform/displaycheck.h"
#include "platform/idlesetting.h"
#include "platform/runtimedirectory.h"
#include "platform/termination.h"
#include "screens/sequence.h"
#include "show/kiosk.h"
#include "show/screen.h"
#include "show/show.h"
#include "ui/look.h"
#include "ui/pointer.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPixmap>

#include <cstdio>

namespace {

// The icon shows only in a task bar or a window switcher, never in a
// screen: it is decoded once the opening screen is on the display, so that
// nothing of it delays that screen's first frame. Named PNG, so that Qt
// opens no picture plugin to find out what the files hold.
void setWindowIconOnceShown(const show::Show *round)
{
    const show::Screen *opening = round->existing(screens::sequence().screens.front().name);
    auto setIcon = [] {
        QIcon icon;
        for (const char *file : {":/icons/app-32.png", ":/icons/app-16.png"})
            icon.addPixmap(QPixmap::fromImage(QImage(QString::fromLatin1(file), "PNG")));
        QApplication::setWindowIcon(icon);
    };
    if (!opening) {
        setIcon();
        return;
    }
    QObject::connect(opening, &ui::Form::firstFrameShown, qApp, setIcon, Qt::SingleShotConnection);
}

} // namespace

namespace program {

int run(int argc, char *argv[])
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
        setWindowIconOnceShown(kiosk.currentRound());
        return app.exec();
    }
    show::Show show(screens::sequence(), hooks);
    platform::handleTerminationSignals([&show] { show.end(0); }, display.connectionFd());
    show.start();
    setWindowIconOnceShown(&show);
    return app.exec();
}

} // namespace program
