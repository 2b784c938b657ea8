#pragma once
#include <functional>

class QWindow;

namespace platform {

// Calls presented once the compositor has shown the window's surface as last
// committed: a frame callback on the surface, sent with an empty commit. On
// the GUI thread, from the event loop. Returns false, and never calls, off
// Wayland or when the window has no surface yet.
bool whenPresented(QWindow *window, std::function<void()> presented);

} // namespace platform
