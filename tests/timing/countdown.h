#pragma once
// The test programs' countdown (countdown.cpp), installed by each one's
// entry point: tst_show and tst_elements (their initMain) and the test copy
// of the program (main.cpp). Every timer then counts percent() per cent of
// its Interval, at first QUORVANE_TEST_TIMER_PERCENT (1 to 100), or 100
// without it; the unit tests may change the share as they go.
namespace testtiming {

void installCountdown();
int percent();
void setPercent(int percent);

} // namespace testtiming
