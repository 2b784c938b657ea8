#pragma once
// The test build's countdown (countdown.cpp), for tests that change it as
// they go: every timer counts percent() per cent of its Interval, at first
// QUORVANE_TEST_TIMER_PERCENT, or 100 without it.
namespace testtiming {

int percent();
void setPercent(int percent);

} // namespace testtiming
