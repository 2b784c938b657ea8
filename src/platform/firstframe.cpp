#include "platform/firstframe.h"

#include "platform/wayland.h"
#include "platform/x11.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {

// Far beyond a first frame on a busy machine (tens of ms), short enough that
// two screens are never seen together for long.
constexpr int firstFrameBound = 500;

} // namespace

FirstFrame::FirstFrame(QWindow *window)
    : QObject(window)
    , m_window(window)
{
    window->installEventFilter(this);
    QTimer::singleShot(firstFrameBound, this, &FirstFrame::tell);
}

// Qt paints a window's widgets while it handles the window's first expose,
// so a call queued then runs once that paint has been handed to the display
// server.
bool FirstFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Expose && !m_exposed && static_cast<QWindow *>(watched)->isExposed()) {
        m_exposed = true;
        QMetaObject::invokeMethod(this, &FirstFrame::painted, Qt::QueuedConnection);
    }
    return false;
}

void FirstFrame::painted()
{
    QPointer<FirstFrame> self(this);
    if (whenPresented(m_window, [self] {
            if (self)
                self->tell();
        }))
        return;
    syncWithDisplayServer();
    tell();
}

void FirstFrame::tell()
{
    if (m_told)
        return;
    m_told = true;
    emit shown();
    deleteLater();
}

} // namespace platform
