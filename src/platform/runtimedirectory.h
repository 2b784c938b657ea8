#pragma once
#include <QByteArray>

namespace platform {

// Qt wants a private runtime folder (XDG_RUNTIME_DIR) and says so on standard
// error when the session gives none, as it does for root or a bare service.
// Then this makes one of the program's own for as long as it lives: a fresh
// folder in the temporary folder, mode 0700, removed again however the
// program ends: at the end of main, when Qt calls exit(), or by the
// termination watchdog. Create it before the QApplication.
class RuntimeDirectory {
public:
    RuntimeDirectory();
    ~RuntimeDirectory();
    RuntimeDirectory(const RuntimeDirectory &) = delete;
    RuntimeDirectory &operator=(const RuntimeDirectory &) = delete;
};

// Removes the folder a RuntimeDirectory made, and what Qt put in it, if
// there is one. Async-signal-safe: the watchdog calls it just before _exit.
void removeRuntimeDirectory();

} // namespace platform
