/*
 * Blanks the mouse pointer after idleMs without movement and shows it again when the pointer
 * moves. Movement is watched through an application-wide event filter that start installs and
 * keepShown removes.
 */
#include "ui/pointer.h"

#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>

namespace ui {

PointerHider::PointerHider(int idleMs)
{
    m_idle.setSingleShot(true);
    m_idle.setInterval(idleMs);
    connect(&m_idle, &QTimer::timeout, this, &PointerHider::hidePointer);
}

PointerHider::~PointerHider()
{
    showPointer();
}

void PointerHider::start()
{
    if (m_started)
        return;
    m_started = true;
    qApp->installEventFilter(this);
    m_idle.start();
}

void PointerHider::keepShown()
{
    m_idle.stop();
    if (m_started)
        qApp->removeEventFilter(this);
    m_started = false;
    showPointer();
}

bool PointerHider::eventFilter(QObject *, QEvent *event)
{
    if (event->type() == QEvent::MouseMove) {
        const QPointF position = static_cast<QMouseEvent *>(event)->globalPosition();
        // Only a real change of position counts, so a move event at the same place does not bring
        // the pointer back.
        if (position != m_lastPosition) {
            m_lastPosition = position;
            showPointer();
            m_idle.start();
        }
    }
    // The event is never consumed, so mouse moves still reach their widgets.
    return false;
}

void PointerHider::hidePointer()
{
    // The flag keeps each override-cursor push paired with exactly one restore.
    if (m_hidden)
        return;
    m_hidden = true;
    QGuiApplication::setOverrideCursor(Qt::BlankCursor);
}

void PointerHider::showPointer()
{
    if (!m_hidden)
        return;
    m_hidden = false;
    QGuiApplication::restoreOverrideCursor();
}

} // namespace ui
