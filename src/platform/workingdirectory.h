#pragma once
#include <QString>

namespace platform {

// The current working directory for a failure report; in words when it has
// been removed.
QString workingDirectoryForReport();

} // namespace platform
