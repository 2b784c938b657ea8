/*
 * Uses the X11 suspension and the session inhibition unless the desktop's idle rules were asked
 * for.
 */
#include "platform/awake.h"

#include "platform/idlesetting.h"
#include "platform/screensaversuspend.h"
#include "platform/sessioninhibit.h"

namespace platform {

KeepAwake::KeepAwake()
{
    if (desktopIdleRulesAsked())
        return;
    m_x11Suspended = suspendX11ScreenSaver(true);
    m_session = std::make_unique<SessionInhibit>();
}

KeepAwake::~KeepAwake()
{
    // Only a suspension that took is lifted; m_session is released by its unique_ptr after this
    // body.
    if (m_x11Suspended)
        suspendX11ScreenSaver(false);
}

} // namespace platform
