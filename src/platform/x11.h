#pragma once
class QWindow;

namespace platform {

// Marks a top-level native window as having no task-bar entry (or
// clears the mark) before it is mapped. Window managers read
// _NET_WM_STATE_SKIP_TASKBAR at map time; Qt keeps atoms it finds there when
// it writes its own. Does nothing off X11.
void setSkipTaskbar(QWindow *window, bool skip);

// Sends whatever Qt has queued for the X server and waits for a reply to a
// request sent after it: once it returns, the server has processed every
// request before it (a window's paint, an unmap). Does nothing off X11.
void syncWithDisplayServer();

// Gives a top-level native window an empty title. Qt writes the
// application's name where a window's title is empty, and a task bar would
// show it. Call it after the native window exists; does nothing off X11.
void clearWindowTitle(QWindow *window);

} // namespace platform
