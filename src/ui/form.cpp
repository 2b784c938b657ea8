#include "ui/form.h"

#include "platform/awake.h"
#include "platform/firstframe.h"
#include "platform/x11.h"
#include "ui/builder.h"
#include "ui/frame.h"
#include "ui/monitor.h"
#include "ui/scale.h"
#include "ui/stage.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace ui {

namespace {

// For an empty title Qt's Wayland plugin sends the program's name instead,
// which a task bar or window switcher would show; a single space is the
// nearest to no title that it passes on unchanged. X11 gets a truly empty
// one from clearWindowTitle.
QString emptyTitle()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return QStringLiteral(" ");
    return QString();
}

// QUORVANE_SHOW_SCALE=1 keeps the 800 x 600 pixels 1:1 in the window's
// top-left corner on any display.
bool oneToOneAsked()
{
    static const bool asked = qgetenv("QUORVANE_SHOW_SCALE").trimmed() == "1";
    return asked;
}

} // namespace

Form::Form(const QString &name, const WindowSettings &window, const ElementTable &elements)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_window(window)
{
    setObjectName(name);
    setWindowTitle(emptyTitle());
    setFont(window.font.toQFont());
    // Stage and margins cover the whole window between them: no background
    // fill first, which on a 4K display costs as much as the margins.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_stage = new Stage(this);
    m_stage->setBackColor(window.backColor);
    // On a larger display, built at the size it is shown at, so that every
    // element is laid out once, at the screen's own scale, rather than at
    // 1:1 and again, with every font measured anew, inside the hand-over
    // that shows it.
    const QScreen *monitor = showMonitor();
    const QSize shown = monitor ? monitor->availableGeometry().size() : designSize;
    resize(!oneToOneAsked() && fillScale(shown) > 1.0 ? shown : designSize);
    layoutStage();

    for (const ElementSpec &row : elements) {
        if (m_elements.contains(row.name))
            tableError(row.name, "stored twice");
        QWidget *container = m_stage;
        if (!row.container.isEmpty()) {
            container = qobject_cast<Frame *>(m_elements.value(row.container));
            if (!container)
                tableError(row.name, "no frame " + row.container.toUtf8() + " stored before it");
        }
        // Frames set no font, so every element falls back to the screen's.
        m_elements.insert(row.name, buildElement(row, container, this, window.font));
        m_order << row.name;
    }
    // Built on an enlarged stage, Qt's own parts of the elements (the scroll
    // bars in their corners) take their sizes now, as after a change of scale.
    if (m_stage->scale() != 1.0)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    stackInStoredOrder();
}

// In release builds too: a screen with a broken table must not run.
void Form::tableError(const QString &element, const QByteArray &problem) const
{
    qFatal("screen %s, element %s: %s", qPrintable(objectName()), qPrintable(element), problem.constData());
}

void Form::stackInStoredOrder()
{
    // Raising from the last stored to the first leaves the first on top.
    for (auto it = m_order.crbegin(); it != m_order.crend(); ++it) {
        if (auto *widget = qobject_cast<QWidget *>(m_elements.value(*it)))
            widget->raise();
    }
}

void Form::showScreen()
{
    // Qt only asks a window manager to maximise; without one the window
    // would stay small, so give it the whole available area of the show's
    // monitor first. A window manager maximises it on that monitor too.
    if (QScreen *monitor = showMonitor()) {
        setScreen(monitor);
        setGeometry(monitor->availableGeometry());
    }
    winId();
    platform::setSkipTaskbar(windowHandle(), !m_window.showInTaskbar);
    platform::clearWindowTitle(windowHandle());
    setWindowState(Qt::WindowMaximized);
    windowHandle()->installEventFilter(this);
    platform::inhibitIdleWhileShown(windowHandle());
    connect(new platform::FirstFrame(windowHandle()), &platform::FirstFrame::shown, this, &Form::firstFrameShown);
    m_screenVisible = true;
    show();
    raise();
    activateWindow();
    focusFirstElement();
}

void Form::hideScreen()
{
    m_screenVisible = false;
    // Its window keeps its last frame until it is withdrawn: no repaint,
    // not even of Pause losing the focus to the next screen. On Wayland a
    // frame still being drawn when the window goes would race Qt's own
    // frame thread and can abort the program.
    setUpdatesEnabled(false);
    // A window not on the display has nothing to leave there.
    if (!windowHandle() || !windowHandle()->isExposed())
        hide();
}

void Form::withdrawWindow()
{
    if (isHidden())
        return;
    hide();
    platform::syncWithDisplayServer();
}

void Form::releaseWindow()
{
    if (isHidden())
        destroy();
}

// A hidden screen's window may still be on the display for a moment: no
// click, key or pointer move on it may run a procedure or change its look.
bool Form::eventFilter(QObject *watched, QEvent *event)
{
    if (m_screenVisible || watched != windowHandle())
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Enter:
    case QEvent::Leave:
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::TabletMove:
    case QEvent::ContextMenu:
        return true;
    case QEvent::Close:
        event->ignore();
        return true;
    default:
        return false;
    }
}

void Form::focusFirstElement()
{
    for (const QString &name : m_order) {
        auto *widget = qobject_cast<QWidget *>(m_elements.value(name));
        if (widget && !widget->isHidden() && widget->isEnabled() && widget->focusPolicy() != Qt::NoFocus) {
            widget->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
}

double Form::scale() const
{
    return m_stage->scale();
}

QRect Form::stageRect() const
{
    return m_stage->geometry();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutStage();
}

// At 1:1 the stage covers the whole window, as the layout did before any
// scaling: what lies past 800 x 600 shows BackColor. Enlarged, it is the
// largest 4:3 area that fits, centred, and what reaches past it is cut off.
// The window's size is in Qt's logical pixels, so a QT_SCALE_FACTOR the
// user set multiplies with this scale instead of fighting it.
void Form::layoutStage()
{
    const double scale = oneToOneAsked() ? 1.0 : fillScale(size());
    if (scale == 1.0) {
        m_stage->setGeometry(rect());
    } else {
        const QSize area(scaledLength(designSize.width(), scale), scaledLength(designSize.height(), scale));
        m_stage->setGeometry(QRect(QPoint((width() - area.width()) / 2, (height() - area.height()) / 2), area));
    }
    m_stage->setScale(scale);
}

// The margins around an enlarged stage: plain black, as video players and
// presentation programs show them.
void Form::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRegion margins = QRegion(rect()).subtracted(m_stage->geometry());
    for (const QRect &margin : margins)
        painter.fillRect(margin, Qt::black);
}

void Form::closeEvent(QCloseEvent *event)
{
    event->ignore();
    emit closeRequested();
}

} // namespace ui
