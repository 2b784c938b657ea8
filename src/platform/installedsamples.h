#pragma once
#include <QString>

namespace platform {

// The sample picture folder of an installed show, found beside the program
// (PROGRAM_DIR/../share/quorvane-show/samples, so for /usr/bin and
// /usr/local/bin alike); empty when the program runs from a build folder.
QString installedSamplesFolder(const QString &programDir);

// One line for a picture error report telling where the installed samples
// are, or an empty string when the program is not installed.
QString installedSamplesHint();

} // namespace platform
