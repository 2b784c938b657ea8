#include "show/kiosk.h"

#include "platform/standarderror.h"
#include "platform/workingdirectory.h"
#include "show/screen.h"

#include <QCoreApplication>
#include "ui/scaledpicture.h"

#include <QPixmapCache>

#include <malloc.h>

namespace show {

namespace {

const char kioskVariable[] = "QUORVANE_SHOW_ROUNDS";

} // namespace

bool kioskRequested()
{
    const bool requested = qEnvironmentVariable(kioskVariable) == QLatin1String("kiosk");
    qunsetenv(kioskVariable);
    return requested;
}

Kiosk::Kiosk(const Sequence &sequence, Show::Hooks hooks)
    : m_sequence(sequence)
    , m_hooks(std::move(hooks))
{
}

Kiosk::~Kiosk() = default;

void Kiosk::start()
{
    startRound();
}

void Kiosk::startRound()
{
    if (m_stopping)
        return;
    m_previous = std::move(m_current);
    m_current = std::make_unique<Show>(
        m_sequence, Show::Hooks{m_hooks.reportFailure, [this](int status) { roundEnded(status); }, m_hooks.stepped});
    m_current->start();
    Screen *first = m_current->existing(m_sequence.screens.front().name);
    if (m_previous && first)
        connect(first, &ui::Form::firstFrameShown, this, &Kiosk::releasePreviousRound, Qt::SingleShotConnection);
}

// Nothing of a round outlives it: its screens and pictures go, and so do the
// drawings the style cached for them (keyed by palettes no later round
// uses), and the heap they leave free goes back to the system. A round after
// round kiosk would otherwise grow a little with every round.
void Kiosk::releasePreviousRound()
{
    m_previous.reset();
    QPixmapCache::clear();
    ui::releaseScaledPictures();
    malloc_trim(0);
}

// Called from inside the round's last procedure: the next round starts once
// that procedure has returned.
void Kiosk::roundEnded(int status)
{
    m_status = status;
    if (m_stopping)
        return;
    if (status != 0) {
        platform::writeErrorLine(
            QStringLiteral("quorvane-show-kiosk: the show stopped with status %1 in %2; not starting it again")
                .arg(status)
                .arg(platform::workingDirectoryForReport()));
        m_hooks.exit(status);
        return;
    }
    QMetaObject::invokeMethod(this, &Kiosk::startRound, Qt::QueuedConnection);
}

void Kiosk::stop()
{
    if (m_stopping)
        return;
    m_stopping = true;
    // A round that failed keeps its status: its end below reports it.
    if (m_current)
        m_current->end(0);
    m_hooks.exit(m_status);
}

} // namespace show
