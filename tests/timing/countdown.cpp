// The test programs' countdown (countdown.h). With
// QUORVANE_TEST_TIMER_PERCENT=N (1 to 100) in the environment every timer
// counts down N % of its Interval, so a case that only has to reach a later
// screen gets there sooner; without it, real time.
#include "timing/countdown.h"

#include "ui/countdown.h"

#include <QtGlobal>

#include <algorithm>

namespace {

int percentFromEnvironment()
{
    bool ok = false;
    const int percent = qEnvironmentVariableIntValue("QUORVANE_TEST_TIMER_PERCENT", &ok);
    if (!ok)
        return 100;
    if (percent < 1 || percent > 100)
        qFatal("QUORVANE_TEST_TIMER_PERCENT=%d: not a percentage from 1 to 100", percent);
    return percent;
}

int &currentPercent()
{
    static int percent = percentFromEnvironment();
    return percent;
}

int shareOf(int interval)
{
    return interval > 0 ? std::max(1, interval * currentPercent() / 100) : interval;
}

} // namespace

void testtiming::installCountdown()
{
    ui::installCountdown(shareOf);
}

int testtiming::percent()
{
    return currentPercent();
}

void testtiming::setPercent(int percent)
{
    currentPercent() = percent;
}
