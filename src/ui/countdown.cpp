/*
 * Keeps one process-wide countdown; until one is installed, countdownFor returns the Interval
 * unchanged.
 */
#include "ui/countdown.h"

namespace ui {

namespace {

Countdown installed = nullptr;

} // namespace

int countdownFor(int interval)
{
    return installed ? installed(interval) : interval;
}

void installCountdown(Countdown countdown)
{
    installed = countdown;
}

} // namespace ui
