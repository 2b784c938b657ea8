/*
 * Runs a callback once the Wayland compositor has presented a window. whenPresented asks for a
 * frame callback on the window's surface, commits and flushes, and frameDone later calls the
 * function held on the heap and then frees it and the callback.
 */
#include "platform/wayland.h"

#include <QGuiApplication>
#include <QWindow>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace platform {

namespace {

void frameDone(void *data, wl_callback *callback, uint32_t)
{
    // data is the heap copy made in whenPresented, and it is deleted after its single call.
    auto *presented = static_cast<std::function<void()> *>(data);
    wl_callback_destroy(callback);
    (*presented)();
    delete presented;
}

const wl_callback_listener frameListener = {frameDone};

} // namespace

bool whenPresented(QWindow *window, std::function<void()> presented)
{
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    auto *surface = static_cast<wl_surface *>(native ? native->nativeResourceForWindow("surface", window) : nullptr);
    auto *display = static_cast<wl_display *>(native ? native->nativeResourceForIntegration("wl_display") : nullptr);
    if (!surface || !display)
        return false;
    // The callback comes on the surface's own queue, which Qt dispatches on
    // the GUI thread.
    wl_callback *callback = wl_surface_frame(surface);
    wl_callback_add_listener(callback, &frameListener, new std::function<void()>(std::move(presented)));
    // The empty commit is what makes the compositor send the requested frame callback.
    wl_surface_commit(surface);
    wl_display_flush(display);
    return true;
}

} // namespace platform
