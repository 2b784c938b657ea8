#pragma once
#include <QString>

struct xcb_connection_t;

namespace platform {

// Looks for a display before Qt starts: without one Qt aborts with a core
// dump and advice to reinstall the program, which helps nobody.
//
// A display is there when the Wayland socket named by WAYLAND_DISPLAY, or
// the X server named by DISPLAY, accepts a connection. A platform chosen in
// QT_QPA_PLATFORM other than xcb or wayland (offscreen, vnc, ...) is left
// to Qt.
//
// The connection stays open as long as the check lives: an X server
// resets when its last client leaves, so on a bare server the probe's
// leaving would make Qt's own connection fail, or wait for the reset. It
// also tells when the display goes away (connectionFd).
class DisplayCheck {
public:
    DisplayCheck();
    ~DisplayCheck();
    DisplayCheck(const DisplayCheck &) = delete;
    DisplayCheck &operator=(const DisplayCheck &) = delete;

    // Why the show cannot open its windows, or empty when a display is there.
    const QString &problem() const { return m_problem; }

    // The probe's connection to the display, which nothing reads: it closes
    // when the display goes away. -1 when there is none (another platform).
    int connectionFd() const;

private:
    xcb_connection_t *m_x11 = nullptr;
    int m_wayland = -1;
    QString m_problem;
};

} // namespace platform
