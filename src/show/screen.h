#pragma once
#include "ui/form.h"
#include "ui/timer.h"

namespace show {

class Show;

// What every screen of the show shares: Form_Load, the Pause procedure on
// its page timer, and the end of the show when the platform asks to close
// it. Each screen class holds its element table, its named elements and its
// own procedures, and binds its elements' events to them, its Pause button
// to Command1_Click included.
class Screen : public ui::Form {
    Q_OBJECT
public:
    Screen(Show &show, const QString &name, const ui::WindowSettings &window, const ui::ElementTable &elements);

    // Runs the screen's content steps, then starts its timers. May throw
    // pictures::PictureError, leaving the remaining steps undone.
    virtual void Form_Load() = 0;

    // The timer whose expiry hands over to the next screen.
    virtual ui::Timer *pageTimer() const = 0;

    // Pause: restart the page timer's countdown at 3000 ms. Each screen binds
    // its own Pause button's Click to it.
    void Command1_Click();

protected:
    // A picture file read for this round of the show (see Show::pictureStore).
    // Throws pictures::PictureError.
    QImage loadPicture(const QString &fileName);

    // Runs the procedure on each of the element's events while the show's
    // events are open (see Show::eventsOpen).
    template <class Element, class Event, class S>
    void onEvent(Element *element, Event event, void (S::*procedure)())
    {
        connect(element, event, this, [this, procedure] {
            if (eventsOpen())
                (static_cast<S *>(this)->*procedure)();
        });
    }

    Show &m_show;

private:
    bool eventsOpen() const;
};

} // namespace show
