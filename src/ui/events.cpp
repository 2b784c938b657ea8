/*
 * One flag holds the gate, open at start, until closeEvents shuts it.
 */
#include "ui/events.h"

namespace ui {

namespace {
bool open = true;
}

bool eventsOpen() { return open; }
void closeEvents() { open = false; }
void openEvents() { open = true; }
void reopenEventsForTesting() { open = true; }

} // namespace ui
