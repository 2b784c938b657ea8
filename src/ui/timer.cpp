/*
 * Drives a precise QTimer from two settings, Enabled and Interval, and re-emits each timeout as
 * expired(). setEnabled() always calls restart(), and setInterval() calls it only while enabled.
 * restart() starts a fresh countdown only when the timer is enabled and its interval is positive,
 * and stops it otherwise.
 */
#include "ui/timer.h"

#include "ui/countdown.h"

namespace ui {

Timer::Timer(QObject *parent)
    : QObject(parent)
{
    // Coarse timers may fire 5 % early or late; the show keeps time to the
    // millisecond.
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &Timer::expired);
}

void Timer::setEnabled(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    restart();
}

void Timer::setInterval(int milliseconds)
{
    if (milliseconds < 0 || milliseconds > 65535)
        qFatal("timer %s: interval %d ms is out of range", qPrintable(objectName()), milliseconds);
    if (milliseconds == m_interval)
        return;
    m_interval = milliseconds;
    // While disabled, a new interval is only stored; the next enable counts from it.
    if (m_enabled)
        restart();
}

void Timer::restart()
{
    if (m_enabled && m_interval > 0)
        m_timer.start(countdownFor(m_interval));
    else
        m_timer.stop();
}

} // namespace ui
