// cursorwatch: prints the pointer's image each time the X server changes it,
// as the change arrives, for the real-window tests of the hidden pointer.
//
//   quorvane-cursorwatch
//
// One line a change, flushed at once: "shown MS" or "hidden MS", hidden when
// every pixel of the image is fully transparent, MS the wall-clock time in
// milliseconds since the epoch when the change was read. The first line is
// the image when the watch started, printed once XFixes reports changes.
// Runs until the display goes away.
#include <xcb/xcb.h>
#include <xcb/xfixes.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

long long wallClockMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

bool printImage(xcb_connection_t *connection)
{
    xcb_xfixes_get_cursor_image_reply_t *image =
        xcb_xfixes_get_cursor_image_reply(connection, xcb_xfixes_get_cursor_image(connection), nullptr);
    if (!image)
        return false;
    const uint32_t *pixels = xcb_xfixes_get_cursor_image_cursor_image(image);
    const int count = xcb_xfixes_get_cursor_image_cursor_image_length(image);
    bool transparent = true;
    for (int i = 0; i < count && transparent; ++i)
        transparent = (pixels[i] >> 24) == 0;
    std::printf("%s %lld\n", transparent ? "hidden" : "shown", wallClockMs());
    std::fflush(stdout);
    std::free(image);
    return true;
}

} // namespace

int main()
{
    xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "cursorwatch: cannot open the display\n");
        return 1;
    }
    const xcb_query_extension_reply_t *xfixes = xcb_get_extension_data(connection, &xcb_xfixes_id);
    if (!xfixes || !xfixes->present) {
        std::fprintf(stderr, "cursorwatch: no XFixes on this display\n");
        return 1;
    }
    // The version must be asked before any other XFixes request.
    std::free(xcb_xfixes_query_version_reply(connection, xcb_xfixes_query_version(connection, 4, 0), nullptr));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_xfixes_select_cursor_input(connection, root, XCB_XFIXES_CURSOR_NOTIFY_MASK_DISPLAY_CURSOR);
    // After the selection: a change from here on is reported as an event.
    if (!printImage(connection))
        return 1;

    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        const bool cursorChanged =
            (event->response_type & 0x7f) == xfixes->first_event + XCB_XFIXES_CURSOR_NOTIFY;
        std::free(event);
        if (cursorChanged && !printImage(connection))
            return 1;
    }
    return 0;
}
