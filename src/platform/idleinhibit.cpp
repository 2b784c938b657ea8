/*
 * Keeps a Wayland compositor from going idle while a window is shown. inhibitIdleWhileShown
 * returns early for the desktop idle setting, for another platform or for a window it already
 * handled. Otherwise it fetches the wl_display and the idle-inhibit manager, which is looked for
 * once on a private queue, and attaches an IdleInhibitor as the window's child. That child follows
 * the window's events: it creates an inhibitor on the window's surface on expose, and destroys it
 * on hide, on surface destruction or on its own destruction.
 */
#include "platform/awake.h"

#include "platform/idlesetting.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPlatformSurfaceEvent>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include "idle-inhibit-unstable-v1-client-protocol.h"

#include <cstring>

namespace platform {

namespace {

wl_display *waylandDisplay()
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    // With no native interface this gives nullptr, and inhibitIdleWhileShown then does nothing.
    return static_cast<wl_display *>(native ? native->nativeResourceForIntegration("wl_display") : nullptr);
}

wl_surface *waylandSurface(QWindow *window)
{
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    return static_cast<wl_surface *>(native ? native->nativeResourceForWindow("surface", window) : nullptr);
}

void registryGlobal(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    if (std::strcmp(interface, zwp_idle_inhibit_manager_v1_interface.name) == 0)
        *static_cast<zwp_idle_inhibit_manager_v1 **>(data) = static_cast<zwp_idle_inhibit_manager_v1 *>(
            wl_registry_bind(registry, name, &zwp_idle_inhibit_manager_v1_interface, 1));
}

// The listener needs both handlers; a manager that goes away later is not followed.
void registryGlobalRemove(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {registryGlobal, registryGlobalRemove};

// The compositor's idle-inhibit manager, looked for once, or nullptr when it
// offers none. The registry lives on a queue of its own, so that its events
// are read here and never reach Qt's handlers.
zwp_idle_inhibit_manager_v1 *inhibitManager(wl_display *display)
{
    // The function-local static is initialised once, thread-safely, with the display of the first
    // call; later calls return that result, nullptr included.
    static zwp_idle_inhibit_manager_v1 *manager = [display] {
        zwp_idle_inhibit_manager_v1 *found = nullptr;
        wl_event_queue *queue = wl_display_create_queue(display);
        auto *onQueue = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
        wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(onQueue), queue);
        wl_registry *registry = wl_display_get_registry(onQueue);
        // The wrapper only routes the get_registry request to the queue; once made, the registry
        // itself keeps the queue.
        wl_proxy_wrapper_destroy(onQueue);
        wl_registry_add_listener(registry, &registryListener, &found);
        // One roundtrip delivers the registry's current globals to registryGlobal, which sets
        // found when the manager is among them.
        wl_display_roundtrip_queue(display, queue);
        wl_registry_destroy(registry);
        // The queue stays: the manager and its inhibitors belong to it
        // (neither has events).
        return found;
    }();
    return manager;
}

// Names the IdleInhibitor child, so that a second call for the same window finds it and returns.
const char objectNameMark[] = "quorvane-idle-inhibitor";

// The inhibitor of one window's surface, following it: made when the window
// is exposed (again, or with a new surface), destroyed when it is hidden or
// its surface goes.
class IdleInhibitor : public QObject {
public:
    IdleInhibitor(QWindow *window, zwp_idle_inhibit_manager_v1 *manager, wl_display *display)
        : QObject(window)
        , m_window(window)
        , m_manager(manager)
        , m_display(display)
    {
        setObjectName(objectNameMark);
        window->installEventFilter(this);
    }
    ~IdleInhibitor() override { release(); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::Expose:
            // Expose also arrives when a window stops being exposed, so only an exposed window
            // takes an inhibitor.
            if (m_window->isExposed())
                hold();
            break;
        case QEvent::Hide:
            release();
            break;
        case QEvent::PlatformSurface:
            if (static_cast<QPlatformSurfaceEvent *>(event)->surfaceEventType() ==
                QPlatformSurfaceEvent::SurfaceAboutToBeDestroyed)
                release();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void hold()
    {
        wl_surface *surface = waylandSurface(m_window);
        // An inhibitor already on this surface is kept; a new surface after a recreated native
        // window replaces the old inhibitor.
        if (!surface || (m_inhibitor && surface == m_surface))
            return;
        release();
        m_surface = surface;
        m_inhibitor = zwp_idle_inhibit_manager_v1_create_inhibitor(m_manager, surface);
        // Flushing sends the request now rather than waiting for Qt's next flush of the
        // connection.
        wl_display_flush(m_display);
    }

    void release()
    {
        if (!m_inhibitor)
            return;
        zwp_idle_inhibitor_v1_destroy(m_inhibitor);
        wl_display_flush(m_display);
        m_inhibitor = nullptr;
        m_surface = nullptr;
    }

    QWindow *m_window;
    zwp_idle_inhibit_manager_v1 *m_manager;
    wl_display *m_display;
    wl_surface *m_surface = nullptr;
    zwp_idle_inhibitor_v1 *m_inhibitor = nullptr;
};

} // namespace

void inhibitIdleWhileShown(QWindow *window)
{
    if (desktopIdleRulesAsked() || !QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return;
    if (window->findChild<QObject *>(QLatin1String(objectNameMark), Qt::FindDirectChildrenOnly))
        return;
    wl_display *display = waylandDisplay();
    zwp_idle_inhibit_manager_v1 *manager = display ? inhibitManager(display) : nullptr;
    if (manager)
        new IdleInhibitor(window, manager, display);
}

} // namespace platform
