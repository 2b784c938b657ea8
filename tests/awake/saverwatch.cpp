// Reports the X server's screen saver through MIT-SCREEN-SAVER, for the
// tests of the show's hold on it.
//
//   quorvane-saverwatch watch        prints "state STATE" (on, off, disabled)
//                                    at once, then "notify STATE" for every
//                                    ScreenSaverNotify as it arrives, until
//                                    the server goes
//   quorvane-saverwatch idle-past MS returns once the server has seen no
//                                    input for MS, printing "idle MS state STATE"
//
// Every line is flushed as it is written.
#include <poll.h>
#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

const char *stateName(uint8_t state)
{
    switch (state) {
    case XCB_SCREENSAVER_STATE_OFF:
        return "off";
    case XCB_SCREENSAVER_STATE_ON:
        return "on";
    case XCB_SCREENSAVER_STATE_CYCLE:
        return "cycle";
    case XCB_SCREENSAVER_STATE_DISABLED:
        return "disabled";
    default:
        return "unknown";
    }
}

struct Info {
    uint8_t state;
    uint32_t idleMs;
};

bool query(xcb_connection_t *connection, xcb_window_t root, Info *info)
{
    xcb_screensaver_query_info_reply_t *reply =
        xcb_screensaver_query_info_reply(connection, xcb_screensaver_query_info(connection, root), nullptr);
    if (!reply)
        return false;
    *info = {reply->state, reply->ms_since_user_input};
    std::free(reply);
    return true;
}

int watch(xcb_connection_t *connection, xcb_window_t root)
{
    const uint8_t firstEvent = xcb_get_extension_data(connection, &xcb_screensaver_id)->first_event;
    xcb_screensaver_select_input(connection, root,
                                 XCB_SCREENSAVER_EVENT_NOTIFY_MASK | XCB_SCREENSAVER_EVENT_CYCLE_MASK);
    Info info;
    if (!query(connection, root, &info))
        return 1;
    std::printf("state %s\n", stateName(info.state));
    std::fflush(stdout);
    while (xcb_generic_event_t *event = xcb_wait_for_event(connection)) {
        if ((event->response_type & 0x7f) == firstEvent + XCB_SCREENSAVER_NOTIFY) {
            const auto *notify = reinterpret_cast<xcb_screensaver_notify_event_t *>(event);
            std::printf("notify %s\n", stateName(notify->state));
            std::fflush(stdout);
        }
        std::free(event);
    }
    return 0;
}

// Sleeps on the connection until the server's idle time can have reached
// the mark, then asks again: input meanwhile starts the count anew.
int idlePast(xcb_connection_t *connection, xcb_window_t root, uint32_t mark)
{
    Info info;
    while (query(connection, root, &info)) {
        if (info.idleMs >= mark) {
            std::printf("idle %u state %s\n", info.idleMs, stateName(info.state));
            std::fflush(stdout);
            return 0;
        }
        pollfd server = {xcb_get_file_descriptor(connection), POLLIN, 0};
        ::poll(&server, 1, int(mark - info.idleMs));
        if (xcb_connection_has_error(connection))
            return 1;
        while (xcb_generic_event_t *event = xcb_poll_for_event(connection))
            std::free(event);
    }
    return 1;
}

} // namespace

int main(int argc, char **argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode != "watch" && !(mode == "idle-past" && argc == 3)) {
        std::fprintf(stderr, "usage: %s watch | idle-past MS\n", argv[0]);
        return 2;
    }
    int screenNumber = 0;
    xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(connection)) {
        std::fprintf(stderr, "%s: cannot open the display\n", argv[0]);
        return 1;
    }
    const xcb_query_extension_reply_t *extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    if (!extension || !extension->present) {
        std::fprintf(stderr, "%s: the server has no MIT-SCREEN-SAVER\n", argv[0]);
        return 1;
    }
    xcb_screen_iterator_t screen = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (; screen.rem && screenNumber > 0; --screenNumber)
        xcb_screen_next(&screen);
    const xcb_window_t root = screen.data->root;
    const int status = mode == "watch" ? watch(connection, root) : idlePast(connection, root, uint32_t(std::atoi(argv[2])));
    xcb_disconnect(connection);
    return status;
}
