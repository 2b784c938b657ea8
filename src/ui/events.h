#pragma once
// The gate every element event passes: once the program has ended, no
// procedure may run, even for timer expiries already due in the same pass
// of the event loop.

namespace ui {

bool eventsOpen();
void closeEvents();
// A kiosk's next round of the show opens the gate again.
void openEvents();
void reopenEventsForTesting();

} // namespace ui
