#pragma once
#include <QObject>
#include <QTimer>

namespace ui {

// A timer element. It counts only while Enabled and Interval > 0. Enabling
// starts a full countdown; disabling drops it, so disabling and enabling in
// one procedure expires a whole Interval after the enable. Several missed
// countdowns deliver one expiry.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject *parent = nullptr);

    bool enabled() const { return m_enabled; }
    void setEnabled(bool enabled);
    int interval() const { return m_interval; }
    void setInterval(int milliseconds);

    bool isCounting() const { return m_timer.isActive(); }
    int remainingTime() const { return m_timer.remainingTime(); }

signals:
    void expired();

private:
    void restart();

    QTimer m_timer;
    bool m_enabled = false;
    int m_interval = 0;
};

} // namespace ui
