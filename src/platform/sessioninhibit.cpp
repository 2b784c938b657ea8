#include "platform/sessioninhibit.h"

#include <QDBusConnection>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QFileInfo>

namespace platform {

namespace {

const QString service = QStringLiteral("org.freedesktop.ScreenSaver");
const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString interface = QStringLiteral("org.freedesktop.ScreenSaver");

// How long Inhibit may take to answer (a desktop busy starting up, say);
// the show runs on meanwhile.
constexpr int inhibitTimeout = 25000;
// How long the end of the program waits for UnInhibit to be taken.
constexpr int uninhibitTimeout = 300;

// Without an address libdbus would try to launch a bus of its own for the
// X display (dbus-launch), which would outlive the show.
bool sessionBusThere()
{
    if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return !runtimeDir.isEmpty() && QFileInfo(runtimeDir + QStringLiteral("/bus")).exists();
}

} // namespace

SessionInhibit::SessionInhibit()
{
    if (!sessionBusThere())
        return;
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage inhibit = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Inhibit"));
    inhibit << QStringLiteral("Quorvane show") << QStringLiteral("Running the demonstration show");
    m_asking = new QDBusPendingCallWatcher(bus.asyncCall(inhibit, inhibitTimeout), this);
    connect(m_asking, &QDBusPendingCallWatcher::finished, this, &SessionInhibit::answered);
}

void SessionInhibit::answered(QDBusPendingCallWatcher *call)
{
    const QDBusPendingReply<uint> reply = *call;
    m_asking = nullptr;
    call->deleteLater();
    // No such service (a bare X session, a kiosk compositor): nothing to hold.
    if (reply.isError())
        return;
    m_cookie = reply.value();
    m_held = true;
}

// An answer still on its way is given back with the connection, which
// closes as the program ends.
SessionInhibit::~SessionInhibit()
{
    if (!m_held)
        return;
    QDBusMessage uninhibit = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("UnInhibit"));
    uninhibit << m_cookie;
    QDBusConnection::sessionBus().call(uninhibit, QDBus::Block, uninhibitTimeout);
}

} // namespace platform
