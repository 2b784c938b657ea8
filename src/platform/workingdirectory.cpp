#include "platform/workingdirectory.h"

#include <QDir>

namespace platform {

QString workingDirectoryForReport()
{
    const QString path = QDir::currentPath();
    return path.isEmpty() ? QStringLiteral("unknown (it has been removed)") : path;
}

} // namespace platform
