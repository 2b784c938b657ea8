/*
 * Sends X11 window changes through Qt's xcb connection, and each public function returns at once
 * off the xcb platform. Atoms are interned on every call, each with a round trip. setSkipTaskbar
 * reads the window's _NET_WM_STATE list and writes it back with or without the skip-taskbar atom.
 * clearWindowTitle empties both title properties, and syncWithDisplayServer waits out one round
 * trip.
 */
#include "platform/x11.h"

#include <QGuiApplication>
#include <QWindow>
#include <xcb/xcb.h>

#include <vector>

namespace platform {

namespace {

xcb_atom_t atom(xcb_connection_t *connection, const char *name)
{
    const auto cookie = xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name);
    xcb_intern_atom_reply_t *reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    // A null reply (a failed request) yields XCB_ATOM_NONE instead of an error.
    const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return result;
}

std::vector<xcb_atom_t> readAtoms(xcb_connection_t *connection, xcb_window_t window, xcb_atom_t property)
{
    // The length is in 32-bit units, so at most 1024 atoms are read.
    const auto cookie = xcb_get_property(connection, 0, window, property, XCB_ATOM_ATOM, 0, 1024);
    xcb_get_property_reply_t *reply = xcb_get_property_reply(connection, cookie, nullptr);
    std::vector<xcb_atom_t> atoms;
    if (reply && reply->format == 32 && reply->type == XCB_ATOM_ATOM) {
        const auto *values = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply));
        // The value length counts bytes. For example, 12 bytes divided by 4 gives three atoms.
        atoms.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    free(reply);
    return atoms;
}

xcb_connection_t *x11Connection()
{
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    auto *x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 ? x11->connection() : nullptr;
}

} // namespace

void setSkipTaskbar(QWindow *window, bool skip)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    const xcb_atom_t state = atom(connection, "_NET_WM_STATE");
    const xcb_atom_t skipTaskbar = atom(connection, "_NET_WM_STATE_SKIP_TASKBAR");

    std::vector<xcb_atom_t> atoms = readAtoms(connection, id, state);
    // Erasing first keeps the atom from being listed twice when it is already set and skip is
    // asked for again.
    std::erase(atoms, skipTaskbar);
    if (skip)
        atoms.push_back(skipTaskbar);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                        uint32_t(atoms.size()), atoms.data());
    xcb_flush(connection);
}

void syncWithDisplayServer()
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    // Waiting for the reply to this cheap request blocks until the server has handled every
    // earlier request.
    free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
}

void clearWindowTitle(QWindow *window)
{
    xcb_connection_t *connection = x11Connection();
    if (!connection)
        return;
    const auto id = xcb_window_t(window->winId());
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, atom(connection, "_NET_WM_NAME"),
                        atom(connection, "UTF8_STRING"), 8, 0, nullptr);
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    xcb_flush(connection);
}

} // namespace platform
