/*
 * Suspends or lifts the X screen saver over Qt's own xcb connection. suspendX11ScreenSaver finds
 * that connection, checks that the server offers MIT-SCREEN-SAVER 1.1 or later, and only then
 * sends a checked suspend request and waits for its answer.
 */
#include "platform/screensaversuspend.h"

#include <QGuiApplication>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace platform {

namespace {

xcb_connection_t *qtConnection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

// The suspend request came with version 1.1 of the extension.
bool suspendSupported(xcb_connection_t *connection)
{
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present)
        return false;
    xcb_screensaver_query_version_reply_t *version =
        xcb_screensaver_query_version_reply(connection, xcb_screensaver_query_version(connection, 1, 1), nullptr);
    // Version 2.0 passes on its major number alone, and 1.0 fails the minor test.
    const bool supported =
        version && (version->server_major_version > 1 ||
                    (version->server_major_version == 1 && version->server_minor_version >= 1));
    std::free(version);
    return supported;
}

} // namespace

bool suspendX11ScreenSaver(bool suspend)
{
    xcb_connection_t *connection = qtConnection();
    if (!connection || !suspendSupported(connection))
        return false;
    // The checked request lets xcb_request_check wait for the server's answer, so an error reply
    // becomes false.
    xcb_generic_error_t *error = xcb_request_check(connection, xcb_screensaver_suspend_checked(connection, suspend));
    const bool done = error == nullptr;
    std::free(error);
    return done;
}

} // namespace platform
