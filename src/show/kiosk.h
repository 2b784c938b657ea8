#pragma once
#include "show/show.h"

#include <memory>

namespace show {

// The show round after round in one process, for a kiosk. Each round is a
// new Show: new screens, their picture files read again, nothing kept from
// the round before. A round's last screen stays on the display until the
// next round's first screen has its first frame there; then the old round
// and everything it holds are released. A round that ends with a failure
// (a picture file that could not be read, its report closed) ends the
// kiosk with that status.
class Kiosk : public QObject {
    Q_OBJECT
public:
    // Each round reports its failures and its steps through the hooks; the
    // kiosk itself ends through their exit.
    explicit Kiosk(const Sequence &sequence, Show::Hooks hooks = Show::applicationHooks());
    ~Kiosk() override;

    void start();
    // Ends the kiosk at once, whatever the round is doing (a termination
    // signal): with status 0, or 1 once a round has failed, its error box up
    // or not.
    void stop();

    // The round running now: the first one once start has returned.
    Show *currentRound() const { return m_current.get(); }

private:
    void startRound();
    void releasePreviousRound();
    void roundEnded(int status);

    const Sequence &m_sequence;
    Show::Hooks m_hooks;
    std::unique_ptr<Show> m_current;
    std::unique_ptr<Show> m_previous;  // its last screen still on the display
    int m_status = 0;  // of the last round that ended
    bool m_stopping = false;
};

// The kiosk launcher asks for rounds through the environment; the show
// itself reads no command line. Reading it also takes it away, so nothing
// the program starts inherits it.
bool kioskRequested();

} // namespace show
