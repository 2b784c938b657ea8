#pragma once
#include <QObject>
#include <QPointF>
#include <QTimer>

#include <optional>

namespace ui {

// Hides the mouse pointer over the program's windows once it has stood still
// for a while, and shows it again as soon as it moves. It uses Qt's
// application-wide override cursor, so the state carries over to every
// window, a screen shown under a hidden pointer included: one hider for the
// whole process, whatever screens and rounds come and go.
class PointerHider : public QObject {
public:
    static constexpr int defaultIdleMs = 2000;
    explicit PointerHider(int idleMs = defaultIdleMs);
    ~PointerHider() override;

    // Starts watching the pointer's moves; it hides after idleMs without one.
    void start();
    // Shows the pointer and keeps it shown from now on (an error box).
    void keepShown();

    bool pointerHidden() const { return m_hidden; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void hidePointer();
    void showPointer();

    QTimer m_idle;
    bool m_hidden = false;
    bool m_started = false;
    // Where the last move left it: a new window under a pointer that stands
    // still may be sent a move to the same place, which is no movement.
    std::optional<QPointF> m_lastPosition;
};

} // namespace ui
