// The floor for any Qt Widgets program on this machine: one frameless window
// filling the available screen area, painted once, then the program quits a
// fixed time after that first paint.
//   quorvane-baseline [--text] [HOLD_MS]   (HOLD_MS default 100)
// --text also lays out and draws one line of text, measured before the window
// is shown, so the font database is loaded before the first map as it is in
// any program that sizes its widgets to their text.

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <cstdlib>
#include <cstring>

namespace {

class Window : public QWidget
{
public:
    Window(int holdMs, bool text)
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
        , m_holdMs(holdMs)
        , m_text(text ? QStringLiteral("Baseline") : QString())
    {
        if (text)
            m_textWidth = QFontMetrics(font()).horizontalAdvance(m_text);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(192, 192, 192));
        if (!m_text.isEmpty())
            painter.drawText(QRect(8, 8, m_textWidth + 1, 40), Qt::AlignLeft | Qt::AlignTop, m_text);
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(m_holdMs, Qt::PreciseTimer, qApp, &QCoreApplication::quit);
        }
    }

private:
    int m_holdMs;
    QString m_text;
    int m_textWidth = 0;
    bool m_painted = false;
};

} // namespace

int main(int argc, char *argv[])
{
    bool text = false;
    int holdMs = 100;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--text") == 0)
            text = true;
        else
            holdMs = std::atoi(argv[i]);
    }
    int qtArgc = 1;
    char *qtArgv[] = {argv[0], nullptr};
    QApplication app(qtArgc, qtArgv);
    Window window(holdMs, text);
    if (QScreen *screen = window.screen())
        window.setGeometry(screen->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    return app.exec();
}
