#include "show/show.h"

#include "pictures/picturefile.h"
#include "platform/awake.h"
#include "platform/installedsamples.h"
#include "platform/standarderror.h"
#include "platform/termination.h"
#include "platform/workingdirectory.h"
#include "show/screen.h"
#include "ui/countdown.h"
#include "ui/monitor.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>

#include <algorithm>

namespace show {

namespace {

// Well after the opening screen's first paint.
constexpr int decodeAheadDelay = 250;

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvane"), message, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    // Qt would centre a box without a parent on the monitor under the
    // pointer; it goes where the screens were, centred.
    if (QScreen *monitor = ui::showMonitor()) {
        box.setScreen(monitor);
        box.adjustSize();
        box.move(monitor->availableGeometry().center() - box.rect().center());
    }
    // The show runs until the box is closed: the display stays awake under
    // it too (the screens' own inhibitors went with their windows).
    box.winId();
    platform::inhibitIdleWhileShown(box.windowHandle());
    box.exec();
}

} // namespace

Show::Hooks Show::applicationHooks()
{
    return {showErrorBox, [](int status) { QCoreApplication::exit(status); }};
}

Show::Hooks Show::silentHooks()
{
    return {[](const QString &) {}, [](int) {}};
}

Show::Show(Sequence sequence, Hooks hooks)
    : m_sequence(std::move(sequence))
    , m_hooks(std::move(hooks))
{
}

// A decode under way stops within a few ms; nothing of it is kept.
Show::~Show()
{
    m_stopDecoding = true;
    if (m_decodingAhead.joinable())
        m_decodingAhead.join();
}

void Show::start()
{
    showScreen(m_sequence.screens.front().name);
    // Once the opening screen is up, where nothing blinks, every picture file
    // is decoded ahead: a hand-over that reads one then finds the same bytes
    // already decoded, and stays short.
    QTimer::singleShot(ui::countdownFor(decodeAheadDelay), Qt::PreciseTimer, this, &Show::decodePicturesAhead);
}

// On a thread of its own, so that the screen up meanwhile answers Pause
// whatever the files hold. A screen that loads while a file it reads is
// being decoded here waits for the outcome (decoding stays within half a
// second) rather than run the event loop in the middle of its Form_Load.
// A file that cannot be read now is left for its own screen's load, which
// reads it again and reports it.
void Show::decodePicturesAhead()
{
    if (m_ended || m_decodingAhead.joinable())
        return;
    m_decodingAhead = std::thread([files = m_sequence.pictureFiles, &stop = m_stopDecoding, &store = m_pictures] {
        const pictures::StopDecodingWhen stopping(stop);
        for (const QString &file : files) {
            try {
                store.load(file);
            } catch (const pictures::PictureError &) {
            } catch (const pictures::decoding::Abandoned &) {
                return;
            }
        }
    });
}

Screen *Show::existing(const QString &name) const
{
    const auto found = m_screens.find(name);
    return found == m_screens.end() ? nullptr : found->second.get();
}

Screen *Show::screen(const QString &name)
{
    if (Screen *found = existing(name))
        return found;
    for (const ScreenEntry &entry : m_sequence.screens) {
        if (entry.name == name)
            return m_screens.emplace(name, entry.create(*this)).first->second.get();
    }
    qFatal("no screen named %s", qPrintable(name));
}

void Show::showScreen(const QString &name)
{
    Screen *next = screen(name);
    try {
        next->Form_Load();
    } catch (const pictures::PictureError &error) {
        m_failed = true;
        platform::setExitStatus(1);
        reportStep({Step::Failed, name});
        const QString where = platform::workingDirectoryForReport();
        // Never waits on standard error: the box below is what the user needs.
        platform::writeErrorLine(QStringLiteral("quorvane-show: %1; working directory: %2").arg(error.message(), where));
        QString report = error.message() + QStringLiteral("\n\nWorking directory: ") + where;
        if (const QString samples = platform::installedSamplesHint(); !samples.isEmpty()) {
            platform::writeErrorLine(QStringLiteral("quorvane-show: ") + samples);
            report += QLatin1Char('\n') + samples;
        }
        // Nothing else may run while the report is up, nor after it.
        m_eventsOpen = false;
        // The report shows with no screen behind it.
        for (auto &[shown, screen] : m_screens)
            screen->withdrawWindow();
        m_hooks.reportFailure(report);
        end(1);
        return;
    }
    next->showScreen();
    reportStep({Step::Shown, name});
    connect(
        next, &ui::Form::firstFrameShown, this, [this, name] { prepareScreenAfter(name); },
        Qt::SingleShotConnection);
    // The screen shown before is hidden, but its window stays on the display
    // under the next one until that one's first frame is there too. Then it
    // leaves, and as it is never shown again it gives back its window and
    // full-screen buffer.
    if (Screen *previous = m_current) {
        connect(
            next, &ui::Form::firstFrameShown, previous,
            [previous] {
                previous->withdrawWindow();
                previous->releaseWindow();
            },
            Qt::SingleShotConnection);
    }
    m_current = next;
}

// Once a screen is on the display, the one that follows it in show order
// gets ready what its hand-over would otherwise do first: its fonts at the
// scale the screens are drawn at. Nothing of the next screen is created.
void Show::prepareScreenAfter(const QString &name)
{
    if (m_ended || !m_current)
        return;
    const auto shown = std::find_if(m_sequence.screens.begin(), m_sequence.screens.end(),
                                    [&](const ScreenEntry &entry) { return entry.name == name; });
    if (shown == m_sequence.screens.end() || std::next(shown) == m_sequence.screens.end())
        return;
    const ScreenEntry &following = *std::next(shown);
    if (following.prepare && !existing(following.name))
        following.prepare(m_current->scale());
}

void Show::hideScreen(Screen *screen)
{
    screen->hideScreen();
    reportStep({Step::Hidden, screen->objectName()});
}

void Show::reportStep(const Step &step)
{
    if (m_hooks.stepped)
        m_hooks.stepped(*this, step);
}

void Show::end(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    m_stopDecoding = true;
    // A signal or close request while the report is up must not turn the
    // failure into success.
    if (m_failed)
        status = 1;
    m_eventsOpen = false;
    // Every window goes with the program; until then the last screen stays
    // on the display, so that a next round of the show can take over from
    // it without a gap.
    for (auto &[name, screen] : m_screens)
        screen->hideScreen();
    reportStep({Step::Ended, {}, status});
    m_hooks.exit(status);
}

} // namespace show
