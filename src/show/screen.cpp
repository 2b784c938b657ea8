#include "show/screen.h"

#include "show/show.h"

namespace show {

Screen::Screen(Show &show, const QString &name, const ui::ElementTable &content)
    : ui::Form(name, screenRow(name).window, withShowElements(screenRow(name), content))
    , Command1(element<ui::CommandButton>("Command1"))
    , m_show(show)
    , m_row(screenRow(name))
    , m_pageTimer(element<ui::Timer>(m_row.pageTimer.name))
{
    connect(Command1, &ui::CommandButton::Click, this, &Screen::Command1_Click);
    connect(this, &ui::Form::closeRequested, this, [this] { m_show.end(0); });
}

void Screen::Command1_Click()
{
    m_pageTimer->setEnabled(false);
    m_pageTimer->setInterval(pauseInterval);
    m_pageTimer->setEnabled(true);
}

void Screen::startTimers()
{
    for (const QString &name : m_row.timerStartTail) {
        if (name == QLatin1String("Command1"))
            Command1->setEnabled(true);
        else
            element<ui::Timer>(name)->setEnabled(true);
    }
}

void Screen::handOver()
{
    if (m_row.next.isEmpty()) {
        m_show.hideScreen(this);
        m_show.end(0);
        return;
    }
    m_pageTimer->setEnabled(false);
    for (const QString &name : m_row.stoppedOnHandOver)
        element<ui::Timer>(name)->setEnabled(false);
    m_show.hideScreen(this);
    m_show.showScreen(m_row.next);
    // This screen is never shown again: once the next one is up, free the
    // window's full-screen buffer. Done later, so the hand-over stays short.
    QMetaObject::invokeMethod(this, &Form::releaseWindow, Qt::QueuedConnection);
}

} // namespace show
