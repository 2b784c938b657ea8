#include "show/kiosk.h"

#include "show/screen.h"
#include "ui/picturefile.h"

#include <QCoreApplication>

#include <cstdio>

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
    m_current = std::make_unique<Show>(m_sequence, Show::Hooks{m_hooks.reportFailure, [this](int status) {
                                                                   roundEnded(status);
                                                               }});
    m_current->start();
    Screen *first = m_current->existing(m_sequence.screens.front().name);
    if (m_previous && first)
        connect(first, &ui::Form::firstFrameShown, this, [this] { m_previous.reset(); }, Qt::SingleShotConnection);
    emit roundStarted(++m_rounds);
}

// Called from inside the round's last procedure: the next round starts once
// that procedure has returned.
void Kiosk::roundEnded(int status)
{
    if (m_stopping)
        return;
    if (status != 0) {
        std::fprintf(stderr, "quorvane-show-kiosk: the show stopped with status %d in %s; not starting it again\n",
                     status, qPrintable(ui::workingDirectoryForReport()));
        std::fflush(stderr);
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
    if (m_current)
        m_current->end(0);
    m_hooks.exit(0);
}

} // namespace show
