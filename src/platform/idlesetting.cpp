/*
 * True only when QUORVANE_SHOW_IDLE is exactly desktop, surrounding whitespace ignored.
 */
#include "platform/idlesetting.h"

#include <QByteArray>
#include <QtGlobal>

namespace platform {

bool desktopIdleRulesAsked()
{
    return qgetenv("QUORVANE_SHOW_IDLE").trimmed() == "desktop";
}

} // namespace platform
