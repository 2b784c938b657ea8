// The countdown of the test build: linked into tst_show, tst_elements and
// (with QUORVANE_TEST_TIMING) build/tests/quorvane-show-testtiming in place
// of src/ui/countdown.cpp. With QUORVANE_TEST_TIMER_PERCENT=N (1 to 100) in
// the environment every timer counts down N % of its Interval, so a case
// that only has to reach a later screen gets there sooner; without it, real
// time. The unit tests may change the share as they go (timing/countdown.h).
#include "ui/countdown.h"
#include "timing/countdown.h"

#include <QtGlobal>

#include <algorithm>

namespace ui {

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

} // namespace

int countdownFor(int interval)
{
    return interval > 0 ? std::max(1, interval * currentPercent() / 100) : interval;
}

} // namespace ui

int testtiming::percent()
{
    return ui::currentPercent();
}

void testtiming::setPercent(int percent)
{
    ui::currentPercent() = percent;
}
