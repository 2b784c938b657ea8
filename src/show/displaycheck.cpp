/*
 * Tells whether the show can draw on the desktop, returning an empty string when it can and a
 * sentence naming the problem when it cannot. displayProblem tries the Wayland socket first and
 * then asks the X server for its colour depth. Only when both fail does it read which variables
 * are set, to word the message.
 */
#include "show/displaycheck.h"

#include <QByteArray>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace show {

namespace {

// The colour depth of the X server's default screen; 0 when none answers.
int x11Depth()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return 0;
    int screenNumber = 0;
    // xcb_connect returns a connection object even on failure, so the code tests it with
    // xcb_connection_has_error and disconnects it in every case.
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    int depth = 0;
    if (xcb_connection_has_error(connection) == 0) {
        xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
        // Walks the list of roots to the screen that DISPLAY names. A number beyond the list
        // leaves rem at 0, and so the depth at 0.
        for (; screen.rem && screenNumber > 0; --screenNumber)
            xcb_screen_next(&screen);
        depth = screen.rem ? screen.data->root_depth : 0;
    }
    xcb_disconnect(connection);
    return depth;
}

// WAYLAND_DISPLAY is a socket name in XDG_RUNTIME_DIR, or an absolute path.
QByteArray waylandSocketPath()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty() || name.startsWith('/'))
        return name;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // For example, wayland-0 with a runtime directory of /tmp/rt gives /tmp/rt/wayland-0. With no
    // runtime directory the path is empty, which waylandReachable treats as unreachable.
    return runtimeDir.isEmpty() ? QByteArray() : runtimeDir + '/' + name;
}

bool waylandReachable()
{
    const QByteArray path = waylandSocketPath();
    sockaddr_un address = {};
    // The path must leave room in sun_path for the terminating zero, which the zero-initialised
    // address supplies.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // Reachable means only that connect succeeded; nothing is sent, and the socket is closed at
    // once.
    const bool reachable = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return reachable;
}

} // namespace

QString displayProblem()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    // Any other Qt platform, such as offscreen, is not checked at all.
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return {};
    if (waylandReachable())
        return {};
    // Qt 6 draws only into windows of 16-bit colour or more: on a 256-colour
    // display every screen and the error box stay black.
    constexpr int minDepth = 16;
    const int depth = x11Depth();
    if (depth >= minDepth)
        return {};
    // A depth from 1 to 15 means an X server answered but shows too few colours; for example, a
    // depth of 8 gives the 8-bit message.
    if (depth > 0)
        return QStringLiteral("the display shows only %1-bit colour, and the show needs %2-bit colour or more.")
            .arg(depth)
            .arg(minDepth);
    const QString display = qEnvironmentVariable("DISPLAY");
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty() && wayland.isEmpty())
        return QStringLiteral("the show needs a graphical display (X11 or Wayland), and neither DISPLAY "
                              "nor WAYLAND_DISPLAY is set. Start it from a desktop session.");
    QStringList named;
    if (!display.isEmpty())
        named << QStringLiteral("DISPLAY=") + display;
    if (!wayland.isEmpty())
        named << QStringLiteral("WAYLAND_DISPLAY=") + wayland;
    return QStringLiteral("the show needs a graphical display (X11 or Wayland), and none answers at %1.")
        .arg(named.join(QStringLiteral(" or ")));
}

} // namespace show
