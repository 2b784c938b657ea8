// The pointer hider's states, offscreen: Qt's application-wide override
// cursor is what every window of the show shows, so it is what is checked.
// The idle time is shortened; the real pointer under X is checked by
// tests/x11/pointer.sh.
#include "ui/pointer.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>

namespace {

constexpr int idleMs = 50;

bool blankCursorShown()
{
    const QCursor *cursor = QGuiApplication::overrideCursor();
    return cursor && cursor->shape() == Qt::BlankCursor;
}

void moveTo(QWidget *widget, QPoint position)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(position), QPointF(position), QPointF(position), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

} // namespace

class tst_Pointer : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void hiddenWhenIdleShownWhenMoved();
    void aMoveToTheSamePlaceIsNoMovement();
    void keptShownForAnErrorBox();
    void notStartedNeverHides();
    void gone();

private:
    QWidget *m_window = nullptr;
};

void tst_Pointer::init()
{
    m_window = new QWidget;
    m_window->show();
}

void tst_Pointer::cleanup()
{
    delete m_window;
    QVERIFY2(!QGuiApplication::overrideCursor(), "the hider left an override cursor behind");
}

void tst_Pointer::hiddenWhenIdleShownWhenMoved()
{
    ui::PointerHider pointer(idleMs);
    pointer.start();
    QVERIFY(!blankCursorShown());
    QTRY_VERIFY(blankCursorShown());

    moveTo(m_window, {10, 10});
    QVERIFY2(!blankCursorShown(), "shown at once when moved");
    QVERIFY(!pointer.pointerHidden());
    QTRY_VERIFY2(blankCursorShown(), "hidden again after the next idle time");

    // A window created while the pointer is hidden shows it hidden too.
    QWidget next;
    next.show();
    QVERIFY(QTest::qWaitForWindowExposed(&next));
    QVERIFY(blankCursorShown());
}

void tst_Pointer::aMoveToTheSamePlaceIsNoMovement()
{
    ui::PointerHider pointer(idleMs);
    pointer.start();
    moveTo(m_window, {20, 20});
    QTRY_VERIFY(blankCursorShown());
    // As a screen that appears under a pointer standing still may be told.
    moveTo(m_window, {20, 20});
    QVERIFY(blankCursorShown());
    moveTo(m_window, {21, 20});
    QVERIFY(!blankCursorShown());
}

void tst_Pointer::keptShownForAnErrorBox()
{
    ui::PointerHider pointer(idleMs);
    pointer.start();
    QTRY_VERIFY(blankCursorShown());
    pointer.keepShown();
    QVERIFY(!blankCursorShown());
    moveTo(m_window, {30, 30});
    QTest::qWait(4 * idleMs);
    QVERIFY2(!blankCursorShown(), "hidden again after an error box");
}

// QUORVANE_SHOW_IDLE=desktop: main never starts it.
void tst_Pointer::notStartedNeverHides()
{
    ui::PointerHider pointer(idleMs);
    moveTo(m_window, {40, 40});
    QTest::qWait(4 * idleMs);
    QVERIFY(!blankCursorShown());
}

// Ending while hidden gives the cursor back (checked in cleanup).
void tst_Pointer::gone()
{
    {
        ui::PointerHider pointer(idleMs);
        pointer.start();
        QTRY_VERIFY(blankCursorShown());
    }
    QVERIFY(!blankCursorShown());
}

QTEST_MAIN(tst_Pointer)
#include "tst_pointer.moc"
