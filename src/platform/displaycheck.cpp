/*
 * Probes for a display before Qt starts: the Wayland socket first, then the X server, keeping
 * whichever connection answered open until destruction. A failed probe or an X screen under 16-bit
 * colour leaves a message in m_problem. A QT_QPA_PLATFORM naming another platform skips the probe,
 * leaving no problem and no connection.
 */
#include "platform/displaycheck.h"

#include <QByteArray>
#include <QStringList>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <cstring>

namespace platform {

namespace {

// An open connection to the X server named by DISPLAY, or nullptr.
xcb_connection_t *connectX11(int *screenNumber)
{
    // An unset or empty DISPLAY is not probed, since xcb_connect with a null name would read
    // DISPLAY itself.
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return nullptr;
    // xcb_connect returns a connection object even on failure, and that object must still be
    // disconnected, hence the error check.
    xcb_connection_t *connection = xcb_connect(nullptr, screenNumber);
    if (xcb_connection_has_error(connection) == 0)
        return connection;
    xcb_disconnect(connection);
    return nullptr;
}

// The colour depth of the connection's default screen.
int x11Depth(xcb_connection_t *connection, int screenNumber)
{
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // Skips screenNumber screens: with screenNumber 1 the iterator advances once.
    for (; screen.rem && screenNumber > 0; --screenNumber)
        xcb_screen_next(&screen);
    // A screen number past the last screen gives 0, which the constructor then reports as too few
    // bits of colour.
    return screen.rem ? screen.data->root_depth : 0;
}

// WAYLAND_DISPLAY is a socket name in XDG_RUNTIME_DIR, or an absolute path.
QByteArray waylandSocketPath()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty() || name.startsWith('/'))
        return name;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    // Without XDG_RUNTIME_DIR a bare name gives an empty path, which connectWayland refuses.
    return runtimeDir.isEmpty() ? QByteArray() : runtimeDir + '/' + name;
}

// A connection to the Wayland compositor's socket, or -1.
int connectWayland()
{
    const QByteArray path = waylandSocketPath();
    sockaddr_un address = {};
    // The path must leave room for the terminating NUL that the zeroed address supplies, so a path
    // filling all of sun_path is refused.
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return -1;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    // SOCK_CLOEXEC keeps the probe's socket out of any program this one starts.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return -1;
    if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0)
        return fd;
    ::close(fd);
    return -1;
}

QString missingDisplayMessage()
{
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
    // E.g. with only DISPLAY=:1 set, the message ends "none answers at DISPLAY=:1."
    return QStringLiteral("the show needs a graphical display (X11 or Wayland), and none answers at %1.")
        .arg(named.join(QStringLiteral(" or ")));
}

} // namespace

DisplayCheck::DisplayCheck()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return;
    // When the Wayland socket answers, X11 is not probed even if DISPLAY is set.
    m_wayland = connectWayland();
    if (m_wayland >= 0)
        return;
    int screenNumber = 0;
    m_x11 = connectX11(&screenNumber);
    if (!m_x11) {
        m_problem = missingDisplayMessage();
        return;
    }
    // Qt 6 draws only into windows of 16-bit colour or more: on a 256-colour
    // display every screen and the error box stay black.
    constexpr int minDepth = 16;
    if (const int depth = x11Depth(m_x11, screenNumber); depth < minDepth)
        m_problem = QStringLiteral("the display shows only %1-bit colour, and the show needs %2-bit colour or more.")
                        .arg(depth)
                        .arg(minDepth);
}

DisplayCheck::~DisplayCheck()
{
    if (m_x11)
        xcb_disconnect(m_x11);
    if (m_wayland >= 0)
        ::close(m_wayland);
}

int DisplayCheck::connectionFd() const
{
    if (m_wayland >= 0)
        return m_wayland;
    return m_x11 ? xcb_get_file_descriptor(m_x11) : -1;
}

} // namespace platform
