#pragma once
#include <QObject>

class QWindow;

namespace platform {

// Tells when a top-level window just shown has its first frame on the
// display: on X11 once its first paint has been processed by the X server,
// on Wayland once the compositor has presented it, elsewhere once it is
// painted. If no frame comes within a bound (a window manager that never
// maps it, a stalled compositor), it tells all the same, so that whatever
// waits for the frame does not wait for ever. Create it on a window that
// has its native window, before showing it; it deletes itself once it has
// told.
class FirstFrame : public QObject {
    Q_OBJECT
public:
    explicit FirstFrame(QWindow *window);

signals:
    void shown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void painted();
    void tell();

    QWindow *m_window;
    bool m_exposed = false;
    bool m_told = false;
};

} // namespace platform
