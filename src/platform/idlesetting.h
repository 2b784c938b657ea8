#pragma once

namespace platform {

// QUORVANE_SHOW_IDLE=desktop: the desktop's own idle rules apply while the
// show runs, as before the show kept the display awake and hid the pointer.
bool desktopIdleRulesAsked();

} // namespace platform
