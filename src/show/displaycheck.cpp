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

bool x11Reachable()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return false;
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    const bool reachable = xcb_connection_has_error(connection) == 0;
    xcb_disconnect(connection);
    return reachable;
}

// WAYLAND_DISPLAY is a socket name in XDG_RUNTIME_DIR, or an absolute path.
QByteArray waylandSocketPath()
{
    const QByteArray name = qgetenv("WAYLAND_DISPLAY");
    if (name.isEmpty() || name.startsWith('/'))
        return name;
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    return runtimeDir.isEmpty() ? QByteArray() : runtimeDir + '/' + name;
}

bool waylandReachable()
{
    const QByteArray path = waylandSocketPath();
    sockaddr_un address = {};
    if (path.isEmpty() || size_t(path.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool reachable = ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return reachable;
}

} // namespace

QString displayProblem()
{
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (!platform.isEmpty() && !platform.startsWith("xcb") && !platform.startsWith("wayland"))
        return {};
    if (x11Reachable() || waylandReachable())
        return {};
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
