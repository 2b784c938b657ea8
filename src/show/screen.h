#pragma once
#include "show/screentable.h"
#include "ui/commandbutton.h"
#include "ui/form.h"
#include "ui/timer.h"

namespace show {

class Show;

// What every screen of the show shares: its Pause button and page timer,
// the timer-start tail of Form_Load, and the hand-over to the next screen.
// Each screen class adds its content, its Form_Load and its named
// procedures.
class Screen : public ui::Form {
    Q_OBJECT
public:
    Screen(Show &show, const QString &name, const ui::ElementTable &content);

    // Runs the screen's content steps, then startTimers(). May throw
    // ui::PictureError, leaving the remaining steps undone.
    virtual void Form_Load() = 0;

    // Pause: restart the page timer's countdown at 3000 ms.
    void Command1_Click();

    ui::Timer *pageTimer() const { return m_pageTimer; }
    const ScreenRow &row() const { return m_row; }

protected:
    // The last steps of Form_Load: enable the timers and Command1 in the
    // screen's own order.
    void startTimers();

    // What the page timer's procedure does: stop this screen's timers, hide
    // it and show the next screen, or end the program after the last.
    void handOver();

    ui::CommandButton *Command1;

private:
    Show &m_show;
    const ScreenRow &m_row;
    ui::Timer *m_pageTimer;
};

} // namespace show
