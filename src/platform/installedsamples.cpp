/*
 * Finds the samples folder beside an installed program and words a hint naming it; both are empty
 * when the folder is absent.
 */
#include "platform/installedsamples.h"

#include <QCoreApplication>
#include <QDir>

namespace platform {

QString installedSamplesFolder(const QString &programDir)
{
    // E.g. a programDir of /usr/bin gives /usr/share/quorvane-show/samples.
    const QString folder = QDir::cleanPath(programDir + QStringLiteral("/../share/quorvane-show/samples"));
    return QDir(folder).exists() ? folder : QString();
}

QString installedSamplesHint()
{
    const QString folder = installedSamplesFolder(QCoreApplication::applicationDirPath());
    return folder.isEmpty() ? QString() : QStringLiteral("Sample picture files are installed in %1.").arg(folder);
}

} // namespace platform
