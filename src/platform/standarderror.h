#pragma once
#include <QString>

namespace platform {

// Writes LINE and a newline to standard error in the locale's encoding,
// without waiting: when standard error cannot take it at once (a pipe
// nobody reads any more, a terminal paused with Ctrl-S), the line is
// dropped, so that it never holds up what the user should see.
void writeErrorLine(const QString &line);

} // namespace platform
