#pragma once
#include <QObject>

class QDBusPendingCallWatcher;

namespace platform {

// An inhibition of the desktop's idleness (screen saver, dimming, lock)
// through org.freedesktop.ScreenSaver on the session bus, for as long as it
// lives. Asked without waiting: a slow or missing service never holds the
// show up. Without a session bus, or with no such service on it, it quietly
// does nothing.
class SessionInhibit : public QObject {
    Q_OBJECT
public:
    SessionInhibit();
    ~SessionInhibit() override;

private:
    void answered(QDBusPendingCallWatcher *call);

    QDBusPendingCallWatcher *m_asking = nullptr;
    bool m_held = false;
    uint m_cookie = 0;
};

} // namespace platform
