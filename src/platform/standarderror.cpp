#include "platform/standarderror.h"

#include "platform/localetext.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Writes what the descriptor takes now; false once it would have to wait.
bool writeSome(int fd, const char *&data, size_t &left)
{
    const ssize_t written = ::write(fd, data, left);
    if (written <= 0)
        return false;
    data += written;
    left -= size_t(written);
    return true;
}

} // namespace

void writeErrorLine(const QString &line)
{
    const QByteArray bytes = toLocaleText(line) + '\n';
    const char *data = bytes.constData();
    size_t left = size_t(bytes.size());
    struct stat status;
    if (::fstat(STDERR_FILENO, &status) != 0)
        return;
    if (S_ISSOCK(status.st_mode)) { // the journal, under systemd
        ::send(STDERR_FILENO, data, left, MSG_DONTWAIT | MSG_NOSIGNAL);
        return;
    }
    if (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode)) {
        // A pipe or a terminal: opened afresh, non-blocking. O_NONBLOCK on
        // standard error itself would change it for every process that
        // shares it, the shell included.
        const int own = ::open("/proc/self/fd/2", O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
        if (own >= 0) {
            while (left > 0 && writeSome(own, data, left)) {
            }
            ::close(own);
            return;
        }
        // Without /proc: only when there is room now.
        pollfd room = {STDERR_FILENO, POLLOUT, 0};
        if (::poll(&room, 1, 0) != 1 || room.revents != POLLOUT)
            return;
    }
    // A file, or a pipe with room: no wait to speak of.
    while (left > 0 && writeSome(STDERR_FILENO, data, left)) {
    }
}

} // namespace platform
