#pragma once
#include <memory>

class QWindow;

namespace platform {

class SessionInhibit;

// Keeps the display awake and unlocked for as long as it lives: no screen
// saver, blanking, dimming, monitor sleep or lock for want of input. Each way
// the display server or the desktop offers is used where it is there:
//  - X11: the server's screen saver and DPMS are suspended
//    (MIT-SCREEN-SAVER); the user's own saver settings stay untouched, and
//    the server lifts the suspension itself should the program die;
//  - a desktop session: org.freedesktop.ScreenSaver's Inhibit on the session
//    bus, asked without waiting for the answer, and UnInhibit at the end
//    (the bus drops the inhibition should the program die);
//  - Wayland: see inhibitIdleWhileShown, one per screen shown.
// Nothing at all with QUORVANE_SHOW_IDLE=desktop. Create it after the
// QApplication, before the first screen, and keep it for the whole show,
// every kiosk round included.
class KeepAwake {
public:
    KeepAwake();
    ~KeepAwake();
    KeepAwake(const KeepAwake &) = delete;
    KeepAwake &operator=(const KeepAwake &) = delete;

private:
    bool m_x11Suspended = false;
    std::unique_ptr<SessionInhibit> m_session;
};

// On Wayland, keeps the compositor from going idle while the window is on
// the display: an idle inhibitor on its surface from each time it is
// exposed until it is hidden or loses its surface. Does nothing where the
// compositor offers no idle-inhibit manager (weston), off Wayland, or with
// QUORVANE_SHOW_IDLE=desktop. Call it once the window has its native
// window; calling it again for the same window changes nothing.
void inhibitIdleWhileShown(QWindow *window);

} // namespace platform
