#include "platform/workingdirectory.h"

#include "platform/localetext.h"

#include <cstdlib>
#include <memory>
#include <unistd.h>

namespace platform {

QString workingDirectoryForReport()
{
    // Its bytes as they are, not Qt's decoding of them.
    const std::unique_ptr<char, decltype(&std::free)> path(::getcwd(nullptr, 0), &std::free);
    return path ? nameForReport(path.get()) : QStringLiteral("unknown (it has been removed)");
}

} // namespace platform
