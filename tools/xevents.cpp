// xevents: follows the top-level windows of an X display through the X
// server's own events, and prints one line per event as it comes, stamped
// when this process, which does nothing else, read it. With --shots it also
// takes a picture of the whole display a set time after each screen's map,
// and tells whether the server took it before anything newer was shown. The
// real-window tests read its lines (tools/lib.sh) instead of polling the
// display, so a slow poll or a busy machine never moves a moment they time.
//
//   quorvane-xevents [--class NAME] [--box-title TITLE]
//                    [--shots DIR --shot-ms MS[,MS...]] [--pixel X,Y]
//
// Each line starts with its stamp T: microseconds on the CLOCK_REALTIME scale
// (as a shell's $EPOCHREALTIME), counted by CLOCK_MONOTONIC from the
// watcher's start, so no clock step moves it. Lines come in the server's
// order of events.
//   T ready                       the root is watched: whatever comes next is seen
//   T map screen N ID PID         a top-level of the program (its WM_CLASS holds
//                                 NAME, default quorvane-show) became visible:
//                                 mapped, and its frame too when a window manager
//                                 reparented it. N counts the program's screens
//                                 from 1, in order of appearance
//   T map box N ID PID            the same for its error box (title TITLE,
//                                 default Quorvane), counted apart
//   T map other N ID PID          any other client's top-level
//   T unmap screen|box|other N ID no longer visible (unmapped or destroyed)
//   T active ID                   the root's _NET_ACTIVE_WINDOW changed (0x0: none)
//   T focus ID                    the input focus went to this top-level itself
//   T unfocus ID                  and left it
//   T key press|release CODE ID   a key event (keycode CODE) sent to a top-level
//                                 of the program
//   T shot N FILE [late]          a picture of the whole display (PPM) for
//                                 screen N, asked for --shot-ms after its map
//                                 (the list used in turn, its last value for
//                                 the screens after). "late" when the server
//                                 took it after another screen or a box became
//                                 visible, or after screen N went. T is the
//                                 moment the picture was asked for; FILE is
//                                 "none" when there is no picture.
//   T pixel RRGGBB                with --pixel, the display's pixel at X,Y, in hex:
//                                 at the start and whenever it changes, as seen
//                                 by a look every 10 ms (T: that look)
//   T gone                        the connection to the X server ended
// Events that clients send (the ICCCM withdraw notice) are not the server's
// and are left out. Runs until it is killed or the X server goes.

#include <xcb/xcb.h>

#include <algorithm>
#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include <poll.h>
#include <unistd.h>

namespace {

int64_t monotonicNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

int64_t realtimeNs()
{
    timespec ts;
    clock_gettime(CLOCK_REALTIME, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

[[noreturn]] void die(const std::string &what)
{
    std::fprintf(stderr, "xevents: %s\n", what.c_str());
    std::exit(2);
}

struct Options {
    std::string className = "quorvane-show";
    std::string boxTitle = "Quorvane";
    std::string shots;
    std::vector<int> shotMs;
    int pixelX = -1, pixelY = -1;
};

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        auto value = [&]() -> std::string {
            if (i + 1 >= argc)
                die("missing value for " + a);
            return argv[++i];
        };
        if (a == "--class") {
            o.className = value();
        } else if (a == "--box-title") {
            o.boxTitle = value();
        } else if (a == "--shots") {
            o.shots = value();
        } else if (a == "--shot-ms") {
            const std::string list = value();
            for (const char *p = list.c_str(); *p;) {
                char *end;
                o.shotMs.push_back(int(std::strtol(p, &end, 10)));
                if (end == p)
                    die("bad list for --shot-ms");
                p = *end == ',' ? end + 1 : end;
            }
        } else if (a == "--pixel") {
            if (std::sscanf(value().c_str(), "%d,%d", &o.pixelX, &o.pixelY) != 2 || o.pixelX < 0 || o.pixelY < 0)
                die("--pixel wants X,Y");
        } else {
            die("unknown option " + a);
        }
    }
    if (!o.shots.empty() && o.shotMs.empty())
        die("--shots wants --shot-ms");
    return o;
}

enum class Kind { Unknown, Screen, Box, Other };
const char *kindName(Kind k)
{
    return k == Kind::Screen ? "screen" : k == Kind::Box ? "box" : "other";
}

struct Window {
    bool known = false; // its creation was seen (not just named as a frame)
    // Its state was read from the server just after the watch on it began,
    // at request SYNCED: events sent before that request are in the state.
    bool syncing = false;
    uint16_t synced = 0;
    bool mapped = false;
    xcb_window_t parent = XCB_NONE; // the root, or the frame it was reparented into
    bool frame = false;             // a window manager's frame
    bool visible = false;
    Kind kind = Kind::Unknown;
    int number = 0; // 0 until it first became visible
    uint32_t pid = 0;
};

struct Shot {
    int number;
    xcb_window_t window;
    int64_t due;
    int shown; // how many screens and boxes had become visible with it
};

class Watcher {
public:
    Watcher(const Options &options, xcb_connection_t *c, const xcb_screen_t *screen)
        : m_opt(options), m_c(c), m_screen(screen), m_root(screen->root)
    {
        m_offset = realtimeNs() - monotonicNs();
        m_activeAtom = atom("_NET_ACTIVE_WINDOW");
        m_nameAtom = atom("_NET_WM_NAME");
        m_pidAtom = atom("_NET_WM_PID");
        m_utf8Atom = atom("UTF8_STRING");
    }

    void line(int64_t t, const char *format, ...) __attribute__((format(printf, 3, 4)));
    void handle(xcb_generic_event_t *ev, int64_t t);
    // The next shot's due time; INT64_MAX when none is due.
    int64_t nextShot() const;
    void takeDueShots();
    // Looks at the --pixel pixel, and tells when it changed.
    void lookAtPixel();

private:
    bool rgb(const xcb_get_image_reply_t *r, size_t pixels, uint8_t *out);
    xcb_atom_t atom(const char *name);
    std::string property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t length = 1024);
    void classify(xcb_window_t w, Window &win);
    bool isProgram(xcb_window_t w);
    Window *current(xcb_window_t w, const xcb_generic_event_t *ev);
    void update(xcb_window_t w, int64_t t);
    void updateAll(int64_t t);
    void take(const Shot &shot);
    bool writePicture(const std::string &path, const xcb_get_image_reply_t *r, uint16_t width, uint16_t height);

    const Options &m_opt;
    xcb_connection_t *m_c;
    const xcb_screen_t *m_screen;
    xcb_window_t m_root;
    int64_t m_offset;
    xcb_atom_t m_activeAtom, m_nameAtom, m_pidAtom, m_utf8Atom;
    std::map<xcb_window_t, Window> m_windows;
    std::map<Kind, int> m_count;
    std::vector<Shot> m_shots;
    std::string m_pixel;
    // How many times a screen or a box became visible: a shot whose picture
    // came after another one did is late.
    int m_shown = 0;
    bool visible(xcb_window_t w) const
    {
        auto it = m_windows.find(w);
        return it != m_windows.end() && it->second.visible;
    }
};

void Watcher::line(int64_t t, const char *format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    // One write a line, so a reader never sees half of one.
    std::printf("%" PRId64 " %s\n", (t + m_offset) / 1000, text);
    std::fflush(stdout);
}

xcb_atom_t Watcher::atom(const char *name)
{
    auto cookie = xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(m_c, cookie, nullptr);
    const xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_NONE);
    free(r);
    return a;
}

std::string Watcher::property(xcb_window_t w, xcb_atom_t property, xcb_atom_t type, uint32_t length)
{
    auto cookie = xcb_get_property(m_c, 0, w, property, type, 0, length);
    xcb_get_property_reply_t *r = xcb_get_property_reply(m_c, cookie, nullptr);
    std::string value;
    if (r && r->type != XCB_NONE)
        value.assign(static_cast<const char *>(xcb_get_property_value(r)),
                     size_t(xcb_get_property_value_length(r)));
    free(r);
    return value;
}

// The program's windows carry its name in their WM_CLASS; its error box has
// the box's title.
void Watcher::classify(xcb_window_t w, Window &win)
{
    if (win.kind != Kind::Unknown)
        return;
    const std::string wmClass = property(w, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING);
    const std::string pid = property(w, m_pidAtom, XCB_ATOM_CARDINAL, 1);
    if (pid.size() == 4)
        std::memcpy(&win.pid, pid.data(), 4);
    if (wmClass.find(m_opt.className) == std::string::npos) {
        win.kind = Kind::Other;
        return;
    }
    const std::string title = property(w, m_nameAtom, m_utf8Atom);
    const std::string oldTitle = property(w, XCB_ATOM_WM_NAME, XCB_ATOM_STRING);
    win.kind = title == m_opt.boxTitle || oldTitle == m_opt.boxTitle ? Kind::Box : Kind::Screen;
}

bool Watcher::isProgram(xcb_window_t w)
{
    auto it = m_windows.find(w);
    if (it == m_windows.end() || it->second.frame)
        return false;
    classify(w, it->second);
    return it->second.kind == Kind::Screen || it->second.kind == Kind::Box;
}

void Watcher::update(xcb_window_t w, int64_t t)
{
    auto it = m_windows.find(w);
    if (it == m_windows.end() || it->second.frame)
        return;
    Window &win = it->second;
    bool visible = win.mapped;
    if (visible && win.parent != m_root && win.parent != XCB_NONE) {
        auto f = m_windows.find(win.parent);
        visible = f != m_windows.end() && f->second.mapped;
    }
    if (visible == win.visible)
        return;
    win.visible = visible;
    classify(w, win);
    if (visible && win.kind != Kind::Other)
        ++m_shown;
    if (visible && win.number == 0) {
        win.number = ++m_count[win.kind];
        if (win.kind == Kind::Screen && !m_opt.shots.empty()) {
            const size_t i = std::min(size_t(win.number - 1), m_opt.shotMs.size() - 1);
            m_shots.push_back({win.number, w, t + int64_t(m_opt.shotMs[i]) * 1000000, m_shown});
        }
    }
    if (visible)
        line(t, "map %s %d 0x%x %u", kindName(win.kind), win.number, w, win.pid);
    else
        line(t, "unmap %s %d 0x%x", kindName(win.kind), win.number, w);
}

void Watcher::updateAll(int64_t t)
{
    std::vector<xcb_window_t> ids;
    for (const auto &[id, win] : m_windows)
        ids.push_back(id);
    for (xcb_window_t id : ids)
        update(id, t);
}

// Whether an event was sent before the request of sequence number SEQUENCE.
bool before(const xcb_generic_event_t *ev, uint16_t sequence)
{
    return int16_t(uint16_t(ev->sequence - sequence)) < 0;
}

// The window's own state, unless the event is older than its state.
Window *Watcher::current(xcb_window_t w, const xcb_generic_event_t *ev)
{
    auto it = m_windows.find(w);
    if (it == m_windows.end() || (it->second.syncing && before(ev, it->second.synced)))
        return nullptr;
    return &it->second;
}

void Watcher::handle(xcb_generic_event_t *ev, int64_t t)
{
    // Client-sent events (bit 0x80) are not what the server did.
    if (ev->response_type & 0x80)
        return;
    // Once an event comes from after a window's state was read, all do.
    for (auto &[id, win] : m_windows)
        if (win.syncing && !before(ev, win.synced))
            win.syncing = false;
    switch (ev->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        auto *e = reinterpret_cast<xcb_create_notify_event_t *>(ev);
        if (e->parent != m_root || e->override_redirect)
            return;
        // The server may hand out the id of a window destroyed before; a
        // frame is named before its creation is read when the window in it
        // was created first.
        auto found = m_windows.find(e->window);
        const bool frame = found != m_windows.end() && !found->second.known && found->second.frame;
        Window &win = m_windows[e->window] = Window{};
        win.known = true;
        win.frame = frame;
        win.parent = m_root;
        // Its own events still come once a window manager has moved it into
        // a frame; and its focus and keys.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_FOCUS_CHANGE
            | XCB_EVENT_MASK_KEY_PRESS | XCB_EVENT_MASK_KEY_RELEASE;
        xcb_change_window_attributes(m_c, e->window, XCB_CW_EVENT_MASK, &mask);
        // What happened to it before the watch began (a window manager may
        // have reparented and mapped it already): read once the watch is on.
        auto attributes = xcb_get_window_attributes(m_c, e->window);
        auto tree = xcb_query_tree(m_c, e->window);
        win.syncing = true;
        win.synced = uint16_t(attributes.sequence);
        xcb_get_window_attributes_reply_t *a = xcb_get_window_attributes_reply(m_c, attributes, nullptr);
        xcb_query_tree_reply_t *r = xcb_query_tree_reply(m_c, tree, nullptr);
        Window &now = m_windows[e->window];
        if (a)
            now.mapped = a->map_state != XCB_MAP_STATE_UNMAPPED;
        if (r && r->parent != m_root) {
            now.parent = r->parent;
            m_windows[r->parent].frame = true;
        }
        free(a);
        free(r);
        updateAll(t);
        return;
    }
    case XCB_MAP_NOTIFY: {
        auto *e = reinterpret_cast<xcb_map_notify_event_t *>(ev);
        Window *win = current(e->window, ev);
        if (!win || e->override_redirect)
            return;
        win->mapped = true;
        updateAll(t);
        return;
    }
    case XCB_UNMAP_NOTIFY: {
        auto *e = reinterpret_cast<xcb_unmap_notify_event_t *>(ev);
        Window *win = current(e->window, ev);
        if (!win)
            return;
        win->mapped = false;
        updateAll(t);
        return;
    }
    case XCB_REPARENT_NOTIFY: {
        auto *e = reinterpret_cast<xcb_reparent_notify_event_t *>(ev);
        Window *win = current(e->window, ev);
        if (!win)
            return;
        win->parent = e->parent;
        if (e->parent != m_root)
            m_windows[e->parent].frame = true;
        updateAll(t);
        return;
    }
    case XCB_DESTROY_NOTIFY: {
        auto *e = reinterpret_cast<xcb_destroy_notify_event_t *>(ev);
        auto it = m_windows.find(e->window);
        if (it == m_windows.end())
            return;
        it->second.mapped = false;
        it->second.syncing = false;
        updateAll(t);
        return;
    }
    case XCB_PROPERTY_NOTIFY: {
        auto *e = reinterpret_cast<xcb_property_notify_event_t *>(ev);
        if (e->window != m_root || e->atom != m_activeAtom)
            return;
        const std::string value = property(m_root, m_activeAtom, XCB_ATOM_WINDOW, 1);
        uint32_t active = 0;
        if (value.size() == 4)
            std::memcpy(&active, value.data(), 4);
        line(t, "active 0x%x", active);
        return;
    }
    case XCB_FOCUS_IN:
    case XCB_FOCUS_OUT: {
        auto *e = reinterpret_cast<xcb_focus_in_event_t *>(ev);
        // The focus on this window itself, not on one inside it, nor the
        // pointer's; and not the moves a keyboard grab makes, which leave
        // the focus where it is.
        const bool itself = e->detail == XCB_NOTIFY_DETAIL_ANCESTOR || e->detail == XCB_NOTIFY_DETAIL_INFERIOR
            || e->detail == XCB_NOTIFY_DETAIL_NONLINEAR;
        const bool real = e->mode == XCB_NOTIFY_MODE_NORMAL || e->mode == XCB_NOTIFY_MODE_WHILE_GRABBED;
        if (itself && real && isProgram(e->event))
            line(t, "%s 0x%x", (ev->response_type & 0x7f) == XCB_FOCUS_IN ? "focus" : "unfocus", e->event);
        return;
    }
    case XCB_KEY_PRESS:
    case XCB_KEY_RELEASE: {
        auto *e = reinterpret_cast<xcb_key_press_event_t *>(ev);
        if (isProgram(e->event))
            line(t, "key %s %u 0x%x", (ev->response_type & 0x7f) == XCB_KEY_PRESS ? "press" : "release", e->detail,
                 e->event);
        return;
    }
    default:
        return;
    }
}

int64_t Watcher::nextShot() const
{
    int64_t next = INT64_MAX;
    for (const Shot &s : m_shots)
        next = std::min(next, s.due);
    return next;
}

void Watcher::takeDueShots()
{
    const int64_t t = monotonicNs();
    std::vector<Shot> due;
    for (auto it = m_shots.begin(); it != m_shots.end();) {
        if (it->due <= t) {
            due.push_back(*it);
            it = m_shots.erase(it);
        } else {
            ++it;
        }
    }
    for (const Shot &s : due)
        take(s);
}

// The picture is asked for now; whatever the server shows or takes down
// before it takes the picture comes as events ahead of the reply, which
// carry a sequence number below the request's.
void Watcher::take(const Shot &shot)
{
    const int64_t tAsked = monotonicNs();
    auto stillShown = [&] { return m_shown == shot.shown && visible(shot.window); };
    bool late = !stillShown();
    const uint16_t width = m_screen->width_in_pixels, height = m_screen->height_in_pixels;
    auto cookie = xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, 0, width, height, ~0u);
    xcb_get_image_reply_t *r = xcb_get_image_reply(m_c, cookie, nullptr);
    while (xcb_generic_event_t *ev = xcb_poll_for_queued_event(m_c)) {
        const bool ahead = before(ev, uint16_t(cookie.sequence));
        handle(ev, monotonicNs());
        free(ev);
        if (ahead && !stillShown())
            late = true;
    }
    const std::string path = m_opt.shots + "/" + std::to_string(shot.number) + ".ppm";
    if (!r || !writePicture(path, r, width, height)) {
        free(r);
        line(tAsked, "shot %d none", shot.number);
        return;
    }
    free(r);
    line(tAsked, "shot %d %s%s", shot.number, path.c_str(), late ? " late" : "");
}

// The pixels of an image of the root as RGB, from the root visual's
// true-colour masks.
bool Watcher::rgb(const xcb_get_image_reply_t *r, size_t pixels, uint8_t *out)
{
    const xcb_setup_t *setup = xcb_get_setup(m_c);
    const xcb_visualtype_t *visual = nullptr;
    for (auto d = xcb_screen_allowed_depths_iterator(m_screen); d.rem; xcb_depth_next(&d))
        for (auto v = xcb_depth_visuals_iterator(d.data); v.rem; xcb_visualtype_next(&v))
            if (v.data->visual_id == m_screen->root_visual)
                visual = v.data;
    int bpp = 0;
    for (auto f = xcb_setup_pixmap_formats_iterator(setup); f.rem; xcb_format_next(&f))
        if (f.data->depth == r->depth)
            bpp = f.data->bits_per_pixel;
    auto *reply = const_cast<xcb_get_image_reply_t *>(r);
    if (!visual || bpp != 32 || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR
        || size_t(xcb_get_image_data_length(reply)) < pixels * 4)
        return false;
    const uint8_t *data = xcb_get_image_data(reply);
    auto channel = [](uint32_t pixel, uint32_t mask) {
        if (!mask)
            return uint8_t(0);
        const int shift = __builtin_ctz(mask);
        const uint32_t max = mask >> shift;
        return uint8_t(((pixel & mask) >> shift) * 255 / max);
    };
    const bool msb = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
    for (size_t i = 0; i < pixels; ++i) {
        const uint8_t *p = data + 4 * i;
        const uint32_t pixel = msb ? uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3]
                                   : uint32_t(p[3]) << 24 | p[2] << 16 | p[1] << 8 | p[0];
        out[3 * i] = channel(pixel, visual->red_mask);
        out[3 * i + 1] = channel(pixel, visual->green_mask);
        out[3 * i + 2] = channel(pixel, visual->blue_mask);
    }
    return true;
}

// As a binary PPM.
bool Watcher::writePicture(const std::string &path, const xcb_get_image_reply_t *r, uint16_t width, uint16_t height)
{
    std::vector<uint8_t> pixels(size_t(width) * height * 3);
    if (!rgb(r, size_t(width) * height, pixels.data()))
        return false;
    // Written aside and renamed, so a reader never finds half a picture.
    const std::string partial = path + ".part";
    FILE *f = std::fopen(partial.c_str(), "wb");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%u %u\n255\n", width, height);
    const bool written = std::fwrite(pixels.data(), 1, pixels.size(), f) == pixels.size();
    if (std::fclose(f) != 0 || !written)
        return false;
    return std::rename(partial.c_str(), path.c_str()) == 0;
}

void Watcher::lookAtPixel()
{
    if (m_opt.pixelX < 0)
        return;
    const int64_t tAsked = monotonicNs();
    auto cookie = xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, int16_t(m_opt.pixelX), int16_t(m_opt.pixelY),
                                1, 1, ~0u);
    xcb_get_image_reply_t *r = xcb_get_image_reply(m_c, cookie, nullptr);
    uint8_t value[3];
    if (r && rgb(r, 1, value)) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "%02X%02X%02X", value[0], value[1], value[2]);
        if (m_pixel != hex) {
            m_pixel = hex;
            line(tAsked, "pixel %s", hex);
        }
    }
    free(r);
    // Events that came while waiting for the reply: poll() would not wake
    // for them.
    while (xcb_generic_event_t *ev = xcb_poll_for_queued_event(m_c)) {
        handle(ev, monotonicNs());
        free(ev);
    }
}

} // namespace

int main(int argc, char **argv)
{
    const Options opt = parse(argc, argv);
    int screenNumber = 0;
    xcb_connection_t *c = xcb_connect(nullptr, &screenNumber);
    if (xcb_connection_has_error(c))
        die("cannot connect to the X server (is DISPLAY set?)");
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
    for (int i = 0; i < screenNumber; ++i)
        xcb_screen_next(&it);
    const xcb_screen_t *screen = it.data;

    Watcher watcher(opt, c, screen);
    // The root's children come and go, and its active window changes; the
    // server has taken the mask once the check returns.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
    if (xcb_generic_error_t *err = xcb_request_check(
            c, xcb_change_window_attributes_checked(c, screen->root, XCB_CW_EVENT_MASK, &mask))) {
        free(err);
        die("cannot watch the root window");
    }
    watcher.line(monotonicNs(), "ready");

    const int xfd = xcb_get_file_descriptor(c);
    const int64_t lookEvery = 10000000;
    int64_t nextLook = opt.pixelX >= 0 ? monotonicNs() : INT64_MAX;
    for (;;) {
        const int64_t next = std::min(watcher.nextShot(), nextLook);
        int timeoutMs = -1;
        if (next != INT64_MAX)
            timeoutMs = int(std::max<int64_t>(0, (next - monotonicNs() + 999999) / 1000000));
        pollfd pfd{xfd, POLLIN, 0};
        if (poll(&pfd, 1, timeoutMs) < 0 && errno != EINTR)
            die("poll");
        while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
            watcher.handle(ev, monotonicNs());
            free(ev);
        }
        if (xcb_connection_has_error(c)) {
            watcher.line(monotonicNs(), "gone");
            return 0;
        }
        watcher.takeDueShots();
        if (monotonicNs() >= nextLook) {
            watcher.lookAtPixel();
            nextLook = monotonicNs() + lookEvery;
        }
    }
}
