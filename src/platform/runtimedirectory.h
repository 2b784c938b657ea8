#pragma once
#include <QByteArray>

namespace platform {

// Qt wants a private runtime folder (XDG_RUNTIME_DIR) and says so on standard
// error when the session gives none, as it does for root or a bare service.
// Then this makes one of the program's own for as long as it lives: a fresh
// folder in the temporary folder, mode 0700, removed again at the end.
// Create it before the QApplication.
class RuntimeDirectory {
public:
    RuntimeDirectory();
    ~RuntimeDirectory();
    RuntimeDirectory(const RuntimeDirectory &) = delete;
    RuntimeDirectory &operator=(const RuntimeDirectory &) = delete;

private:
    QByteArray m_made;  // the folder made here; empty when the session has one
};

} // namespace platform
