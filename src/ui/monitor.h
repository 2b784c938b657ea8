#pragma once
class QScreen;

namespace ui {

// The monitor every window of the show goes on: the one QUORVANE_SHOW_MONITOR
// names, by its output name (QScreen::name(), as `xrandr --listmonitors` or
// the Wayland compositor gives it), else the primary one. Asked again for
// each window, so that a kiosk follows a monitor unplugged and plugged in
// again; a named monitor that is not there is reported on standard error
// once each time it goes missing.
QScreen *showMonitor();

} // namespace ui
