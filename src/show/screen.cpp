/*
 * Ties each screen to its show: closing its window ends the show with status 0, and its picture
 * reads go through the show's shared store.
 */
#include "show/screen.h"

#include "show/show.h"

namespace show {

Screen::Screen(Show &show, const QString &name, const ui::WindowSettings &window, const ui::ElementTable &elements)
    : ui::Form(name, window, elements)
    , m_show(show)
{
    connect(this, &ui::Form::closeRequested, this, [this] { m_show.end(0); });
}

bool Screen::eventsOpen() const
{
    return m_show.eventsOpen();
}

QImage Screen::loadPicture(const QString &fileName)
{
    return m_show.pictureStore().load(fileName);
}

void Screen::Command1_Click()
{
    // Pause only ever sets the interval to 3000 ms, whatever interval the screen's page timer was
    // built with.
    pageTimer()->setEnabled(false);
    pageTimer()->setInterval(3000);
    pageTimer()->setEnabled(true);
}

} // namespace show
