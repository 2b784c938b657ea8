#pragma once
#include <QString>

namespace show {

// Why the show cannot open its windows, or an empty string when a display
// is there. Runs before Qt starts: without a display Qt aborts with a core
// dump and advice to reinstall the program, which helps nobody.
//
// Reachable means the X server named by DISPLAY accepts a connection, or
// the Wayland socket named by WAYLAND_DISPLAY does. A platform chosen in
// QT_QPA_PLATFORM other than xcb or wayland (offscreen, vnc, ...) is left
// to Qt.
QString displayProblem();

} // namespace show
