#include "platform/runtimedirectory.h"

#include <QDir>

#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

namespace platform {

namespace {

// The folder made, kept where the watchdog can reach it without allocating.
char madePath[4096];

// Removes everything in the folder, one level deep: Qt keeps only files
// there. A link is removed itself, never followed; a folder inside is
// removed only when empty.
void removeContents(int folder)
{
    alignas(dirent64) char entries[4096];
    ssize_t size;
    while ((size = getdents64(folder, entries, sizeof entries)) > 0) {
        for (ssize_t at = 0; at < size;) {
            const auto *entry = reinterpret_cast<const dirent64 *>(entries + at);
            at += entry->d_reclen;
            const char *name = entry->d_name;
            if (std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0)
                continue;
            if (::unlinkat(folder, name, 0) != 0)
                ::unlinkat(folder, name, AT_REMOVEDIR);
        }
    }
}

} // namespace

RuntimeDirectory::RuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR") || madePath[0])
        return;
    // mkdtemp makes the folder with mode 0700, as Qt requires; should it
    // fail, Qt falls back to a folder of its own and says so.
    QByteArray path = QFile::encodeName(QDir::tempPath()) + "/quorvane-show-XXXXXX";
    if (size_t(path.size()) >= sizeof madePath || !mkdtemp(path.data()))
        return;
    std::memcpy(madePath, path.constData(), size_t(path.size()) + 1);
    qputenv("XDG_RUNTIME_DIR", path);
    // Also when Qt ends the program with exit(), as it does when the X
    // server goes away.
    std::atexit(removeRuntimeDirectory);
}

RuntimeDirectory::~RuntimeDirectory()
{
    removeRuntimeDirectory();
}

void removeRuntimeDirectory()
{
    if (!madePath[0])
        return;
    const int folder = ::open(madePath, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder >= 0) {
        removeContents(folder);
        ::close(folder);
    }
    ::rmdir(madePath);
}

} // namespace platform
