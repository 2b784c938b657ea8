#include "platform/runtimedirectory.h"

#include <QDir>

#include <cstdlib>

namespace platform {

RuntimeDirectory::RuntimeDirectory()
{
    if (!qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        return;
    // mkdtemp makes the folder with mode 0700, as Qt requires; should it
    // fail, Qt falls back to a folder of its own and says so.
    QByteArray path = QFile::encodeName(QDir::tempPath()) + "/quorvane-show-XXXXXX";
    if (!mkdtemp(path.data()))
        return;
    m_made = path;
    qputenv("XDG_RUNTIME_DIR", m_made);
}

RuntimeDirectory::~RuntimeDirectory()
{
    if (!m_made.isEmpty())
        QDir(QFile::decodeName(m_made)).removeRecursively();
}

} // namespace platform
