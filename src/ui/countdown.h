#pragma once

namespace ui {

// How long a timer element, or the show's own delay before it decodes its
// pictures ahead, counts down for an Interval, in milliseconds: the Interval
// itself, so that the show keeps real time, unless the program installed a
// countdown of its own.
int countdownFor(int interval);

// Puts a countdown in place of real time; a program's entry point installs
// it before any timer starts. Only the test programs do (tests/timing/), so
// that cases which only wait for a later screen get there sooner; the
// installed program never does.
using Countdown = int (*)(int interval);
void installCountdown(Countdown countdown);

} // namespace ui
