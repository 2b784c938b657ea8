// xwatch: starts a program and times its top-level windows from the X
// server's own map and unmap events, samples pixels of chosen screens to time
// what blinks on them, and reports the program's exit, peak RSS and CPU time.
//
//   xwatch [--cwd DIR] [--sample N:X,Y,W,H]... [--interval-us U]
//          [--settle-ms M] [--max-spread-us S] [--timeout-ms T]
//          [--stop-after-map-ms M] [--stop-after-screens N]
//          [--rows Y,Y,...] [--page-ms MS,MS,...]
//          [--stable-ms M] [--events] -- PROGRAM [ARGS...]
//
// --stop-after-map-ms sends SIGTERM M ms after the first top-level appears
// (after the Nth with --stop-after-screens N)
// (for startup-only runs); --timeout-ms sends SIGKILL T ms after exec.
//
// All times are CLOCK_MONOTONIC, in milliseconds from the moment just before
// execve() in the child. Output, one figure a line, for bench/run.sh:
//   fig first_map MS             exec -> first top-level visible
//   fig visible.N MS             how long screen N (1-based, in order of first
//                                appearance) stayed visible
//   fig gap.N MS                 screen N hidden -> screen N+1 visible
//   fig blink.N MS               time between two changes of the sampled area
//                                of screen N, the second going back to the
//                                image the first left (one line per interval;
//                                sampling starts --settle-ms, default 300,
//                                after the window appears)
//   fig blink_coarse.N COUNT     changes of screen N's area that could not be
//                                timed to within --max-spread-us (default
//                                4000) because a sample came late; the
//                                intervals on either side are left out
//   fig exit MS                  exec -> the process has exited
//   fig status CODE              exit status (128+signal when killed)
//   fig maxrss_kb KB             wait4() ru_maxrss
//   fig cpu_ms MS                wait4() ru_utime + ru_stime
//   fig screens N                how many top-levels became visible
// With --rows, full-width rows of the root window (what the display shows)
// are sampled every --interval-us from exec to exit, and each distinct image
// of those rows that stays --stable-ms (default 300) or longer, and is
// neither the desktop seen before exec nor a single colour in every row,
// counts as a whole screen of the program. Times are per hand-over N, from
// screen N to N+1 (the hand-over whose new window became visible nearest):
//   fig blank.N MS               time the rows showed no whole screen (the
//                                desktop, a cover, a half-drawn screen)
//   fig blank_total MS           all of it, from the first whole screen to
//                                the last
//   fig ready.N MS               screen N's page timer expiry (its window's
//                                creation plus its --page-ms, the list used
//                                in turn) -> the first whole image of
//                                screen N+1 on display
//   fig mapped.N MS              the same expiry -> screen N+1's window
//                                mapped (visible)
//   fig shown.N MS               screen N's first whole image -> screen
//                                N+1's (the last: -> its last whole image)
//   fig screen_images K          distinct whole images seen
//   fig row_gap_max MS           the longest time between two row samples
// With --events the raw event log (map/unmap lines with the child's memory
// from /proc, blink lines with their uncertainty) goes to stderr.
//
// Window managers reparent top-levels into frames, so a window counts as
// visible while it is mapped and, if it has been reparented, while its frame
// is mapped too. Events sent by clients (the ICCCM withdraw notice) are not
// the server's and are ignored.

#include <xcb/xcb.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>
#include <optional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

int64_t nowNs()
{
    timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000000 + ts.tv_nsec;
}

[[noreturn]] void die(const char *what)
{
    std::fprintf(stderr, "xwatch: %s\n", what);
    std::exit(2);
}

// The child's memory now, from /proc: "rss=KB anon=KB file=KB shmem=KB".
std::string memory(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/status", int(pid));
    FILE *f = std::fopen(path, "r");
    if (!f)
        return {};
    std::string out;
    char line[256];
    while (std::fgets(line, sizeof line, f)) {
        long kb;
        char name[32];
        if (std::sscanf(line, "%31[A-Za-z]: %ld kB", name, &kb) != 2)
            continue;
        for (auto [key, label] : {std::pair{"VmRSS", "rss"}, {"RssAnon", "anon"}, {"RssFile", "file"},
                                  {"RssShmem", "shmem"}})
            if (std::strcmp(name, key) == 0)
                out += std::string(out.empty() ? "" : " ") + label + "=" + std::to_string(kb);
    }
    std::fclose(f);
    return out;
}

struct SampleArea {
    int screen;
    int16_t x, y;
    uint16_t w, h;
};

struct Options {
    std::string cwd;
    std::vector<SampleArea> samples;
    int intervalUs = 1000;
    int settleMs = 300;
    int maxSpreadUs = 4000;
    int timeoutMs = 60000;
    int stopAfterMapMs = -1;
    int stopAfterScreens = 1;
    bool events = false;
    std::vector<int> rows;
    std::vector<int> pageMs;
    int stableMs = 300;
    std::vector<char *> argv;
};

Options parse(int argc, char **argv)
{
    Options o;
    int i = 1;
    for (; i < argc; ++i) {
        std::string a = argv[i];
        auto value = [&]() -> const char * {
            if (i + 1 >= argc)
                die(("missing value for " + a).c_str());
            return argv[++i];
        };
        if (a == "--") {
            ++i;
            break;
        } else if (a == "--cwd") {
            o.cwd = value();
        } else if (a == "--sample") {
            SampleArea s;
            int x, y, w, h;
            if (std::sscanf(value(), "%d:%d,%d,%d,%d", &s.screen, &x, &y, &w, &h) != 5 || w <= 0 || h <= 0)
                die("--sample wants N:X,Y,W,H");
            s.x = int16_t(x), s.y = int16_t(y), s.w = uint16_t(w), s.h = uint16_t(h);
            o.samples.push_back(s);
        } else if (a == "--interval-us") {
            o.intervalUs = std::atoi(value());
        } else if (a == "--max-spread-us") {
            o.maxSpreadUs = std::atoi(value());
        } else if (a == "--settle-ms") {
            o.settleMs = std::atoi(value());
        } else if (a == "--stop-after-screens") {
            o.stopAfterScreens = std::atoi(value());
        } else if (a == "--stop-after-map-ms") {
            o.stopAfterMapMs = std::atoi(value());
        } else if (a == "--timeout-ms") {
            o.timeoutMs = std::atoi(value());
        } else if (a == "--rows" || a == "--page-ms") {
            std::vector<int> &list = a == "--rows" ? o.rows : o.pageMs;
            for (const char *p = value(); *p;) {
                char *end;
                list.push_back(int(std::strtol(p, &end, 10)));
                if (end == p)
                    die(("bad list for " + a).c_str());
                p = *end == ',' ? end + 1 : end;
            }
        } else if (a == "--stable-ms") {
            o.stableMs = std::atoi(value());
        } else if (a == "--events") {
            o.events = true;
        } else {
            die(("unknown option " + a).c_str());
        }
    }
    for (; i < argc; ++i)
        o.argv.push_back(argv[i]);
    if (o.argv.empty())
        die("no program given");
    o.argv.push_back(nullptr);
    return o;
}

struct Window {
    bool mapped = false;
    xcb_window_t parent = XCB_NONE; // root, or the frame it was reparented into
    bool visible = false;
    int screen = 0;                 // 1-based order of first appearance; 0 = not yet
    bool frame = false;             // a WM frame: stays one after it lets go
    bool foreign = false;           // belongs to another client (e.g. the WM)
    bool checkedOwner = false;
    int64_t visibleSince = 0;
    int64_t created = 0;
    // Blink sampling while visible.
    std::optional<uint64_t> state;  // hash of the sampled area now
    std::optional<uint64_t> before; // and before its last change
    int64_t lastSame = 0;           // request time of the last image without a change
    int64_t lastChange = 0;         // estimated time of the last change; 0 = none
};

class Watcher {
public:
    Watcher(const Options &options, xcb_connection_t *c, xcb_window_t root, pid_t pid, int64_t t0)
        : m_opt(options), m_c(c), m_root(root), m_pid(pid), m_t0(t0)
    {
        m_pidAtom = atom("_NET_WM_PID");
    }

    void handle(xcb_generic_event_t *ev, int64_t t);
    // Takes one sample of the visible sampled screen, if any is due.
    void sample();
    bool samplingActive() const;
    // Takes one sample of the root window's rows.
    void sampleRows();
    // The rows as they are now: their hash, and whether every row is one colour.
    std::pair<uint64_t, bool> rowsImage();
    // When the first top-level became visible; 0 = not yet.
    int64_t firstVisible() const { return m_firstVisible; }
    // When the Nth top-level first became visible; 0 = not yet.
    int64_t shownAt(int n) const
    {
        const auto found = m_shownAt.find(n);
        return found == m_shownAt.end() ? 0 : found->second;
    }
    void finish(int64_t tExit, int status, const rusage &ru);

private:
    xcb_atom_t atom(const char *name);
    bool isFrame(xcb_window_t w) const;
    void update(xcb_window_t w, int64_t t);
    void updateAll(int64_t t);
    bool ownedByChild(xcb_window_t w);
    const SampleArea *areaFor(int screen) const;
    double ms(int64_t t) const { return double(t - m_t0) / 1e6; }

    const Options &m_opt;
    xcb_connection_t *m_c;
    xcb_window_t m_root;
    pid_t m_pid;
    int64_t m_t0;
    xcb_atom_t m_pidAtom = XCB_NONE;
    std::map<xcb_window_t, Window> m_windows;
    int m_screens = 0;
    int64_t m_firstVisible = 0;
    struct Span {
        int screen;
        int64_t from, to;
    };
    std::vector<Span> m_spans;
    std::map<int, std::vector<double>> m_blinks;
    std::map<int, int> m_blinksCoarse;
    std::map<int, int64_t> m_created;  // screen -> its window's creation
    std::map<int, int64_t> m_shownAt;  // screen -> first visible
    // The row samples, as runs of the same image.
    struct RowRun {
        uint64_t hash;
        bool uniform;
        int64_t firstRecv, lastSend, start = 0;
    };
    std::vector<RowRun> m_rowRuns;
    uint64_t m_desktop = 0;
    int64_t m_lastRowSample = 0, m_rowGapMax = 0;
    void reportRows(int64_t tExit);

public:
    void takeDesktop() { m_desktop = rowsImage().first; }
};

xcb_atom_t Watcher::atom(const char *name)
{
    auto cookie = xcb_intern_atom(m_c, 0, uint16_t(std::strlen(name)), name);
    xcb_intern_atom_reply_t *r = xcb_intern_atom_reply(m_c, cookie, nullptr);
    xcb_atom_t a = r ? r->atom : xcb_atom_t(XCB_NONE);
    free(r);
    return a;
}

bool Watcher::isFrame(xcb_window_t w) const
{
    auto it = m_windows.find(w);
    return it != m_windows.end() && it->second.frame;
}

pid_t parentOf(pid_t pid)
{
    char path[64];
    std::snprintf(path, sizeof path, "/proc/%d/stat", int(pid));
    FILE *f = std::fopen(path, "r");
    if (!f)
        return 0;
    char buf[512];
    const size_t n = std::fread(buf, 1, sizeof buf - 1, f);
    std::fclose(f);
    buf[n] = 0;
    // "pid (comm) state ppid ...": comm may hold spaces and parentheses.
    const char *close = std::strrchr(buf, ')');
    int ppid = 0;
    if (!close || std::sscanf(close + 1, " %*c %d", &ppid) != 1)
        return 0;
    return pid_t(ppid);
}

// Qt puts its pid on every window it creates; anything else (the WM's own
// windows) is not the child's. A descendant of the child counts as the child,
// so the program may run under a wrapper (perf, valgrind, a shell).
bool Watcher::ownedByChild(xcb_window_t w)
{
    auto cookie = xcb_get_property(m_c, 0, w, m_pidAtom, XCB_ATOM_CARDINAL, 0, 1);
    xcb_get_property_reply_t *r = xcb_get_property_reply(m_c, cookie, nullptr);
    pid_t owner = 0;
    if (r && r->format == 32 && xcb_get_property_value_length(r) == 4)
        owner = pid_t(*static_cast<const uint32_t *>(xcb_get_property_value(r)));
    free(r);
    for (int depth = 0; owner > 1 && depth < 16; ++depth) {
        if (owner == m_pid)
            return true;
        owner = parentOf(owner);
    }
    return false;
}

void Watcher::update(xcb_window_t w, int64_t t)
{
    auto it = m_windows.find(w);
    if (it == m_windows.end() || isFrame(w))
        return;
    Window &win = it->second;
    bool visible = win.mapped;
    if (visible && win.parent != m_root && win.parent != XCB_NONE) {
        auto f = m_windows.find(win.parent);
        visible = f != m_windows.end() && f->second.mapped;
    }
    if (visible == win.visible)
        return;
    if (visible && !win.checkedOwner) {
        win.checkedOwner = true;
        win.foreign = !ownedByChild(w);
    }
    if (win.foreign)
        return;
    win.visible = visible;
    if (visible) {
        if (win.screen == 0) {
            win.screen = ++m_screens;
            m_created[win.screen] = win.created;
            m_shownAt[win.screen] = t;
        }
        if (m_firstVisible == 0)
            m_firstVisible = t;
        win.visibleSince = t;
        win.state.reset();
        win.before.reset();
        win.lastChange = 0;
        if (m_opt.events)
            std::fprintf(stderr, "%10.3f map %d 0x%x %s\n", ms(t), win.screen, w, memory(m_pid).c_str());
    } else {
        m_spans.push_back({win.screen, win.visibleSince, t});
        if (m_opt.events)
            std::fprintf(stderr, "%10.3f unmap %d 0x%x %s\n", ms(t), win.screen, w, memory(m_pid).c_str());
    }
}

void Watcher::updateAll(int64_t t)
{
    std::vector<xcb_window_t> ids;
    for (const auto &[id, win] : m_windows)
        ids.push_back(id);
    for (xcb_window_t id : ids)
        update(id, t);
}

void Watcher::handle(xcb_generic_event_t *ev, int64_t t)
{
    // Client-sent events (bit 0x80) are not what the server did.
    if (ev->response_type & 0x80)
        return;
    switch (ev->response_type & 0x7f) {
    case XCB_CREATE_NOTIFY: {
        auto *e = reinterpret_cast<xcb_create_notify_event_t *>(ev);
        if (e->parent != m_root || e->override_redirect)
            return;
        // The server may hand out the id of a window destroyed before.
        m_windows[e->window] = Window{};
        m_windows[e->window].parent = m_root;
        m_windows[e->window].created = t;
        // Follow the window itself too, so its events still arrive once a
        // window manager has moved it into a frame.
        const uint32_t mask = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_c, e->window, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_c);
        return;
    }
    case XCB_MAP_NOTIFY: {
        auto *e = reinterpret_cast<xcb_map_notify_event_t *>(ev);
        auto it = m_windows.find(e->window);
        if (it == m_windows.end() || e->override_redirect)
            return;
        it->second.mapped = true;
        updateAll(t);
        return;
    }
    case XCB_UNMAP_NOTIFY: {
        auto *e = reinterpret_cast<xcb_unmap_notify_event_t *>(ev);
        auto it = m_windows.find(e->window);
        if (it == m_windows.end())
            return;
        it->second.mapped = false;
        updateAll(t);
        return;
    }
    case XCB_REPARENT_NOTIFY: {
        auto *e = reinterpret_cast<xcb_reparent_notify_event_t *>(ev);
        auto it = m_windows.find(e->window);
        if (it == m_windows.end())
            return;
        it->second.parent = e->parent;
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
        updateAll(t);
        return;
    }
    default:
        return;
    }
}

const SampleArea *Watcher::areaFor(int screen) const
{
    for (const SampleArea &a : m_opt.samples)
        if (a.screen == screen)
            return &a;
    return nullptr;
}

bool Watcher::samplingActive() const
{
    for (const auto &[id, win] : m_windows)
        if (win.visible && areaFor(win.screen))
            return true;
    return false;
}

uint64_t fnv1a(const uint8_t *data, size_t n)
{
    uint64_t h = 1469598103934665603ull;
    for (size_t i = 0; i < n; ++i) {
        h ^= data[i];
        h *= 1099511628211ull;
    }
    return h;
}

void Watcher::sample()
{
    xcb_window_t id = XCB_NONE;
    for (const auto &[wid, win] : m_windows)
        if (win.visible && areaFor(win.screen))
            id = wid;
    if (id == XCB_NONE)
        return;
    Window *win = &m_windows[id];
    const SampleArea *a = areaFor(win->screen);
    const int64_t tSend = nowNs();
    if (tSend - win->visibleSince < int64_t(m_opt.settleMs) * 1000000)
        return;
    auto cookie = xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, id, a->x, a->y, a->w, a->h, ~0u);
    xcb_generic_error_t *error = nullptr;
    xcb_get_image_reply_t *r = xcb_get_image_reply(m_c, cookie, &error);
    const int64_t tRecv = nowNs();
    // Events queued ahead of the reply happened before the image was taken.
    while (xcb_generic_event_t *ev = xcb_poll_for_queued_event(m_c)) {
        handle(ev, tRecv);
        free(ev);
    }
    auto found = m_windows.find(id);
    if (!r || error || found == m_windows.end() || !found->second.visible) {
        free(r);
        free(error);
        return;
    }
    win = &found->second;
    const uint64_t h = fnv1a(xcb_get_image_data(r), size_t(xcb_get_image_data_length(r)));
    free(r);
    if (!win->state || h == *win->state) {
        // No change yet: the server took this image no earlier than tSend.
        win->state = h;
        win->lastSame = tSend;
        return;
    }
    // The change happened after the previous image was taken (not before its
    // request went out) and before this reply came back. A late wake-up of
    // this watcher or of the server widens that window; a change is timed
    // only when the window is narrow, so such stalls cannot pass for the
    // show's own lateness.
    const int64_t at = (win->lastSame + tRecv) / 2;
    const int64_t spread = tRecv - win->lastSame;
    const bool sharp = spread <= int64_t(m_opt.maxSpreadUs) * 1000;
    // A blink goes back to the image it left; a change to a third image (a
    // late first paint, say) starts the count afresh.
    const bool back = win->before && *win->before == h;
    win->before = win->state;
    win->state = h;
    win->lastSame = tSend;
    if (m_opt.events)
        std::fprintf(stderr, "%10.3f blink %d +-%.3f%s%s\n", ms(at), win->screen, spread / 2e6,
                     sharp ? "" : " (too coarse)", back || win->lastChange == 0 ? "" : " (new image)");
    if (sharp && back && win->lastChange != 0)
        m_blinks[win->screen].push_back(double(at - win->lastChange) / 1e6);
    if (!sharp)
        ++m_blinksCoarse[win->screen];
    win->lastChange = sharp ? at : 0;
}


std::pair<uint64_t, bool> Watcher::rowsImage()
{
    const xcb_screen_t *screen = nullptr;
    for (auto it = xcb_setup_roots_iterator(xcb_get_setup(m_c)); it.rem; xcb_screen_next(&it))
        if (it.data->root == m_root)
            screen = it.data;
    const uint16_t width = screen ? screen->width_in_pixels : 0;
    std::vector<xcb_get_image_cookie_t> cookies;
    for (int y : m_opt.rows)
        cookies.push_back(xcb_get_image(m_c, XCB_IMAGE_FORMAT_Z_PIXMAP, m_root, 0, int16_t(y), width, 1, ~0u));
    uint64_t h = 1469598103934665603ull;
    bool uniform = true;
    for (auto cookie : cookies) {
        xcb_get_image_reply_t *r = xcb_get_image_reply(m_c, cookie, nullptr);
        if (!r)
            continue;
        const uint8_t *data = xcb_get_image_data(r);
        const int n = xcb_get_image_data_length(r);
        for (int i = 0; i < n; ++i) {
            h ^= data[i];
            h *= 1099511628211ull;
        }
        // 32 bits a pixel; the padding byte is whatever the server left.
        for (int i = 4; i + 3 <= n && uniform; i += 4)
            uniform = std::memcmp(data + i, data, 3) == 0;
        free(r);
    }
    return {h, uniform};
}

void Watcher::sampleRows()
{
    const int64_t tSend = nowNs();
    const auto [hash, uniform] = rowsImage();
    const int64_t tRecv = nowNs();
    while (xcb_generic_event_t *ev = xcb_poll_for_queued_event(m_c)) {
        handle(ev, tRecv);
        free(ev);
    }
    if (m_lastRowSample)
        m_rowGapMax = std::max(m_rowGapMax, tRecv - m_lastRowSample);
    m_lastRowSample = tRecv;
    if (!m_rowRuns.empty() && m_rowRuns.back().hash == hash) {
        m_rowRuns.back().lastSend = tSend;
        return;
    }
    RowRun run{hash, uniform, tRecv, tSend};
    // The change came after the last request that still saw the old image
    // and before this reply.
    run.start = m_rowRuns.empty() ? tSend : (m_rowRuns.back().lastSend + tRecv) / 2;
    if (m_opt.events)
        std::fprintf(stderr, "%10.3f rows %016" PRIx64 "%s +-%.3f\n", ms(run.start), hash, uniform ? " uniform" : "",
                     m_rowRuns.empty() ? 0.0 : double(tRecv - m_rowRuns.back().lastSend) / 2e6);
    m_rowRuns.push_back(run);
}

void Watcher::reportRows(int64_t tExit)
{
    if (m_rowRuns.empty())
        return;
    auto endOf = [&](size_t i) { return i + 1 < m_rowRuns.size() ? m_rowRuns[i + 1].start : tExit; };
    std::map<uint64_t, bool> whole;
    for (size_t i = 0; i < m_rowRuns.size(); ++i) {
        const RowRun &r = m_rowRuns[i];
        if (endOf(i) - r.start >= int64_t(m_opt.stableMs) * 1000000 && r.hash != m_desktop && !r.uniform)
            whole[r.hash] = true;
    }
    size_t first = m_rowRuns.size(), last = 0;
    for (size_t i = 0; i < m_rowRuns.size(); ++i)
        if (whole.count(m_rowRuns[i].hash)) {
            first = std::min(first, i);
            last = i;
        }
    // Each stretch without a whole screen goes to the hand-over whose new
    // window became visible nearest to it.
    std::map<int, double> blank;
    for (int n = 1; n < m_screens; ++n)
        blank[n] = 0;
    double total = 0;
    for (size_t i = first; i < last; ++i) {
        if (whole.count(m_rowRuns[i].hash))
            continue;
        const int64_t from = m_rowRuns[i].start, length = endOf(i) - from;
        total += double(length) / 1e6;
        int nearest = 0;
        int64_t distance = INT64_MAX;
        for (const auto &[n, at] : m_shownAt)
            if (n > 1 && std::llabs(at - from) < distance) {
                distance = std::llabs(at - from);
                nearest = n - 1;
            }
        blank[nearest] += double(length) / 1e6;
        if (m_opt.events)
            std::fprintf(stderr, "%10.3f blank %.3f ms (hand-over %d)\n", ms(from), double(length) / 1e6, nearest);
    }
    for (const auto &[n, v] : blank)
        std::printf("fig blank.%d %.3f\n", n, v);
    std::printf("fig blank_total %.3f\n", total);
    // Screen N+1 is fully on display with the first whole image, after its
    // window was created, that screen N did not show.
    std::map<int, int64_t> onDisplay;
    for (const RowRun &r : m_rowRuns)
        if (whole.count(r.hash)) {
            onDisplay[1] = r.start;
            break;
        }
    for (int n = 1; n < m_screens; ++n) {
        const int64_t created = m_created[n + 1];
        std::map<uint64_t, bool> before;
        for (const RowRun &r : m_rowRuns)
            if (r.start >= m_created[n] && r.start < created)
                before[r.hash] = true;
        for (const RowRun &r : m_rowRuns)
            if (r.start >= created && whole.count(r.hash) && !before.count(r.hash)) {
                onDisplay[n + 1] = r.start;
                break;
            }
        if (!m_opt.pageMs.empty() && onDisplay.count(n + 1)) {
            const int64_t expiry = m_created[n] + int64_t(m_opt.pageMs[size_t(n - 1) % m_opt.pageMs.size()]) * 1000000;
            std::printf("fig ready.%d %.3f\n", n, double(onDisplay[n + 1] - expiry) / 1e6);
            if (m_shownAt.count(n + 1))
                std::printf("fig mapped.%d %.3f\n", n, double(m_shownAt[n + 1] - expiry) / 1e6);
        }
    }
    // How long each screen was the one on display.
    for (const auto &[n, from] : onDisplay) {
        const auto next = onDisplay.find(n + 1);
        const int64_t to = next != onDisplay.end() ? next->second : last < m_rowRuns.size() ? endOf(last) : tExit;
        std::printf("fig shown.%d %.3f\n", n, double(to - from) / 1e6);
    }
    std::printf("fig screen_images %zu\n", whole.size());
    std::printf("fig row_gap_max %.3f\n", double(m_rowGapMax) / 1e6);
}

void Watcher::finish(int64_t tExit, int status, const rusage &ru)
{
    reportRows(tExit);
    // Still visible at exit: the span ends with the process.
    for (auto &[id, win] : m_windows)
        if (win.visible && !win.foreign)
            m_spans.push_back({win.screen, win.visibleSince, tExit});
    std::map<int, Span> first;
    for (const Span &s : m_spans)
        if (!first.count(s.screen))
            first[s.screen] = s;
    if (!first.empty())
        std::printf("fig first_map %.3f\n", ms(first.begin()->second.from));
    for (const auto &[n, s] : first) {
        std::printf("fig visible.%d %.3f\n", n, double(s.to - s.from) / 1e6);
        auto next = first.find(n + 1);
        if (next != first.end())
            std::printf("fig gap.%d %.3f\n", n, double(next->second.from - s.to) / 1e6);
    }
    for (const auto &[n, list] : m_blinks)
        for (double v : list)
            std::printf("fig blink.%d %.3f\n", n, v);
    for (const auto &[n, count] : m_blinksCoarse)
        std::printf("fig blink_coarse.%d %d\n", n, count);
    std::printf("fig exit %.3f\n", ms(tExit));
    std::printf("fig status %d\n", status);
    std::printf("fig maxrss_kb %ld\n", ru.ru_maxrss);
    const double cpu = (ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3
        + (ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
    std::printf("fig cpu_ms %.1f\n", cpu);
    std::printf("fig user_ms %.1f\n", ru.ru_utime.tv_sec * 1e3 + ru.ru_utime.tv_usec / 1e3);
    std::printf("fig sys_ms %.1f\n", ru.ru_stime.tv_sec * 1e3 + ru.ru_stime.tv_usec / 1e3);
    std::printf("fig screens %d\n", m_screens);
    std::fflush(stdout);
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
    const xcb_window_t root = it.data->root;

    // Watch the root before the child exists, and make sure the server has
    // taken the mask before exec.
    const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_generic_error_t *err = xcb_request_check(
        c, xcb_change_window_attributes_checked(c, root, XCB_CW_EVENT_MASK, &mask));
    if (err)
        die("cannot select SubstructureNotify on the root window");

    // The child writes its clock reading just before execve(); the pipe is
    // close-on-exec, so EOF also tells that exec succeeded.
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0)
        die("pipe2");
    const pid_t pid = fork();
    if (pid < 0)
        die("fork");
    if (pid == 0) {
        close(fds[0]);
        if (!opt.cwd.empty() && chdir(opt.cwd.c_str()) != 0)
            _exit(126);
        // The child must not inherit the X connection.
        fcntl(xcb_get_file_descriptor(c), F_SETFD, FD_CLOEXEC);
        const int64_t t = nowNs();
        if (write(fds[1], &t, sizeof t) != sizeof t)
            _exit(126);
        execvp(opt.argv[0], opt.argv.data());
        const int64_t failed = -1;
        [[maybe_unused]] auto n = write(fds[1], &failed, sizeof failed);
        _exit(127);
    }
    close(fds[1]);
    int64_t t0 = 0, extra = 0;
    if (read(fds[0], &t0, sizeof t0) != sizeof t0)
        die("child did not start");
    if (read(fds[0], &extra, sizeof extra) == sizeof extra)
        die("exec failed");
    close(fds[0]);

    const int pidfd = int(syscall(SYS_pidfd_open, pid, 0));
    if (pidfd < 0)
        die("pidfd_open");

    if (opt.events)
        std::fprintf(stderr, "%10.3f exec %" PRId64 ".%09" PRId64 " (CLOCK_MONOTONIC)\n", 0.0, t0 / 1000000000,
                     t0 % 1000000000);
    Watcher watcher(opt, c, root, pid, t0);
    // The child is still starting: nothing of its own is on display yet.
    if (!opt.rows.empty())
        watcher.takeDesktop();
    const int xfd = xcb_get_file_descriptor(c);
    const int64_t deadline = t0 + int64_t(opt.timeoutMs) * 1000000;
    int64_t nextSample = 0;
    bool killed = false;
    bool stopped = false;

    for (;;) {
        int64_t t = nowNs();
        int timeoutMs = 50;
        const bool sampling = watcher.samplingActive() || !opt.rows.empty();
        pollfd pfd[2] = {{xfd, POLLIN, 0}, {pidfd, POLLIN, 0}};
        int ready;
        if (sampling) {
            const int64_t wait = std::max<int64_t>(0, nextSample - t);
            timespec ts{time_t(wait / 1000000000), long(wait % 1000000000)};
            ready = ppoll(pfd, 2, &ts, nullptr);
        } else {
            ready = poll(pfd, 2, timeoutMs);
        }
        if (ready < 0 && errno != EINTR)
            die("poll");
        t = nowNs();
        while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
            watcher.handle(ev, t);
            free(ev);
        }
        if (xcb_connection_has_error(c))
            die("lost the X connection");
        if (pfd[1].revents & POLLIN)
            break;
        if (opt.stopAfterMapMs >= 0 && !stopped && watcher.shownAt(opt.stopAfterScreens) != 0
            && t >= watcher.shownAt(opt.stopAfterScreens) + int64_t(opt.stopAfterMapMs) * 1000000) {
            kill(pid, SIGTERM);
            stopped = true;
        }
        if (t > deadline && !killed) {
            std::fprintf(stderr, "xwatch: %d ms timeout, killing the child\n", opt.timeoutMs);
            kill(pid, SIGKILL);
            killed = true;
        }
        if ((watcher.samplingActive() || !opt.rows.empty()) && t >= nextSample) {
            if (!opt.rows.empty())
                watcher.sampleRows();
            watcher.sample();
            nextSample = t + int64_t(opt.intervalUs) * 1000;
        }
    }
    const int64_t tExit = nowNs();
    int status = 0;
    rusage ru{};
    if (wait4(pid, &status, 0, &ru) != pid)
        die("wait4");
    // Map and unmap events already sent before the exit still count.
    while (xcb_generic_event_t *ev = xcb_poll_for_event(c)) {
        watcher.handle(ev, tExit);
        free(ev);
    }
    const int code = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    watcher.finish(tExit, code, ru);
    xcb_disconnect(c);
    return 0;
}
