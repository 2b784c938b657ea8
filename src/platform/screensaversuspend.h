#pragma once

namespace platform {

// Suspends the X server's screen saver and DPMS on Qt's connection
// (MIT-SCREEN-SAVER 1.1), or lifts the suspension again. The server counts
// suspensions per client and lifts them when the client disconnects.
// Returns whether the server did it; false off X11 or without the extension.
bool suspendX11ScreenSaver(bool suspend);

} // namespace platform
