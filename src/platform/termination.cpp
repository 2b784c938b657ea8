#include "platform/termination.h"

#include "platform/runtimedirectory.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace platform {

namespace {

int wakeFds[2] = {-1, -1};     // read by the event loop
int watchdogFds[2] = {-1, -1}; // read by the watchdog
std::atomic<int> exitStatus{0};

// How long the normal path has to end the program before the watchdog does.
constexpr std::chrono::milliseconds grace(400);

// Only async-signal-safe work here: the event loop does the rest.
void onSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] auto written = ::write(wakeFds[1], &byte, 1);
    written = ::write(watchdogFds[1], &byte, 1);
    errno = savedErrno;
}

// What the normal path would have done last: nothing the program made
// stays behind.
[[noreturn]] void endProgram(int status)
{
    removeRuntimeDirectory();
    ::_exit(status);
}

// Waits until readable, or closed; false if polling fails.
bool waitForInput(int fd)
{
    pollfd watched = {fd, POLLIN, 0};
    while (::poll(&watched, 1, -1) < 0) {
        if (errno != EINTR)
            return false;
    }
    return true;
}

// Waits for a signal; then, after the grace period, ends the program. From
// the first line of main on, so that a signal before the event loop runs
// (or if it never does) ends the program the same way.
void watchSignals()
{
    if (!waitForInput(watchdogFds[0]))
        return;
    std::this_thread::sleep_for(grace);
    endProgram(exitStatus.load());
}

// Waits for the display connection to close; then, after the grace period,
// ends the program with status 1. Its own copy of the display's descriptor
// stays valid whatever happens to the original.
void watchDisplay(int display)
{
    for (;;) {
        if (!waitForInput(display))
            return;
        // Whatever the display sends this idle connection is dropped;
        // the end of the stream or an error means it has gone.
        char bytes[4096];
        const ssize_t count = ::recv(display, bytes, sizeof bytes, MSG_DONTWAIT);
        if (count > 0 || (count < 0 && (errno == EAGAIN || errno == EINTR)))
            continue;
        break;
    }
    std::this_thread::sleep_for(grace);
    endProgram(1);
}

} // namespace

void protectStandardStreams()
{
    std::signal(SIGPIPE, SIG_IGN);
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF)
            continue;
        const int opened = ::open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened >= 0 && opened != fd) {
            ::dup2(opened, fd);
            ::close(opened);
        }
    }
}

void catchTerminationSignals()
{
    if (wakeFds[0] >= 0)
        return;
    if (::pipe2(wakeFds, O_CLOEXEC | O_NONBLOCK) != 0 || ::pipe2(watchdogFds, O_CLOEXEC | O_NONBLOCK) != 0)
        qFatal("cannot create the signal pipe");
    std::thread(watchSignals).detach();

    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGINT, SIGHUP})
        sigaction(signal, &action, nullptr);
}

void setExitStatus(int status)
{
    exitStatus = status;
}

void handleTerminationSignals(std::function<void()> handler, int displayFd)
{
    catchTerminationSignals();
    if (displayFd >= 0) {
        const int display = ::fcntl(displayFd, F_DUPFD_CLOEXEC, 3);
        if (display >= 0)
            std::thread(watchDisplay, display).detach();
    }
    // A signal that came before is still in the pipe: handled once the
    // event loop runs.
    auto *notifier = new QSocketNotifier(wakeFds[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [handler = std::move(handler)] {
        char bytes[16];
        while (::read(wakeFds[0], bytes, sizeof bytes) > 0) {
        }
        handler();
    });
}

} // namespace platform
