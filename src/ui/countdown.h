#pragma once

namespace ui {

// How long a timer element, or the show's own delay before it decodes its
// pictures ahead, counts down for an Interval, in milliseconds.
// The show keeps real time: the Interval itself (countdown.cpp). The test
// build of the program links tests/timing/countdown.cpp instead, so that
// real-window cases which only wait for a later screen can run its timers
// faster; the installed program never has that.
int countdownFor(int interval);

} // namespace ui
