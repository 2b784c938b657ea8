/*
 * Holds the setup that the offscreen tools share. The OffscreenPlatform member's constructor picks
 * the offscreen platform and installs the raise-filtering handler before the QApplication member
 * is built, and the constructor body then applies the classic look. readArguments must run before
 * size() and operands() mean anything, because it is what fills them. loadAndShow chains create,
 * load and showInWindow, and stops after load when a picture error was reported.
 */
#include "offscreenshow.h"

#include "pictures/picturefile.h"
#include "platform/installedsamples.h"
#include "platform/localetext.h"
#include "screens/sequence.h"
#include "show/screen.h"
#include "ui/look.h"
#include "ui/scale.h"

#include <QElapsedTimer>
#include <QRegularExpression>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace tools {

namespace {

// The handler that was in place when ours was installed; every message that is not filtered out is
// passed on to it.
QtMessageHandler qtHandler = nullptr;

// Qt's offscreen platform cannot stack windows and warns at every raise(),
// which showing a screen calls; every other message goes through.
void withoutRaiseWarning(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message == QLatin1String("This plugin does not support raise()"))
        return;
    if (qtHandler)
        qtHandler(type, context, message);
}

// "WxH", each side 1 to 99999 pixels; nothing when malformed.
std::optional<QSize> parseSize(const QString &text)
{
    // For example, "1024x768" gives 1024 by 768, while "0x600", "800x600x2" and a six-digit side
    // all fail, since each side starts with 1 to 9 and has at most five digits.
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$")).match(text);
    if (!size.hasMatch())
        return std::nullopt;
    return QSize(size.captured(1).toInt(), size.captured(2).toInt());
}

} // namespace

OffscreenShow::OffscreenPlatform::OffscreenPlatform()
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qtHandler = qInstallMessageHandler(withoutRaiseWarning);
}

OffscreenShow::OffscreenShow(int &argc, char **argv, const char *program)
    : m_program(program), m_application(argc, argv), m_show(screens::sequence(), show::Show::silentHooks())
{
    ui::applyClassicLook();
}

bool OffscreenShow::readArguments(qsizetype operandCount, const char *usage)
{
    QStringList arguments = m_application.arguments().mid(1);
    std::optional<QSize> size = ui::designSize;
    if (arguments.value(0) == QLatin1String("--size")) {
        size = parseSize(arguments.value(1));
        // The min stops a lone trailing "--size" from removing past the end; parseSize has already
        // failed on its empty value then.
        arguments.remove(0, std::min<qsizetype>(2, arguments.size()));
    }
    // A bad size and a wrong operand count give the same usage line, and m_size and m_operands are
    // left as they were.
    if (!size || arguments.size() != operandCount) {
        std::fprintf(stderr, "usage: %s %s\n", m_program, usage);
        return false;
    }
    m_size = *size;
    m_operands = arguments;
    return true;
}

const std::vector<show::ScreenEntry> &OffscreenShow::screens() const
{
    return screens::sequence().screens;
}

show::Screen *OffscreenShow::create(const show::ScreenEntry &entry)
{
    return m_show.screen(entry.name);
}

bool OffscreenShow::load(show::Screen *screen)
{
    // Only picture errors are caught; any other exception leaves the tool.
    try {
        screen->Form_Load();
    } catch (const pictures::PictureError &error) {
        report(error.message());
        if (const QString samples = platform::installedSamplesHint(); !samples.isEmpty())
            report(samples);
        return false;
    }
    return true;
}

void OffscreenShow::showInWindow(show::Screen *screen)
{
    screen->showScreen();
    // The offscreen platform activates a shown window through its event queue.
    QElapsedTimer waited;
    waited.start();
    // Waits at most 5000 ms, handling events for up to 50 ms per pass; once that time has passed,
    // the screen is resized whether it became active or not.
    while (!screen->isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    screen->resize(m_size);
}

show::Screen *OffscreenShow::loadAndShow(const show::ScreenEntry &entry)
{
    show::Screen *screen = create(entry);
    // A failed load returns before the screen is shown.
    if (!load(screen))
        return nullptr;
    showInWindow(screen);
    return screen;
}

void OffscreenShow::report(const QString &problem) const
{
    // In the terminal's own encoding: the system's error texts may not be ASCII.
    std::fprintf(stderr, "%s: %s\n", m_program, platform::toLocaleText(problem).constData());
}

} // namespace tools
