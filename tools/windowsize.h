#pragma once
// The window size the offscreen tools lay a screen out in:
//   --size WxH   (default 800x600, the size the screens are laid out for)
#include "ui/scale.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QWidget>

#include <optional>

namespace tools {

// Takes "--size WxH" off the front of the arguments; nothing when the
// option is malformed. Without the option: 800 x 600.
inline std::optional<QSize> takeSizeOption(QStringList &arguments)
{
    if (arguments.value(0) != QLatin1String("--size"))
        return ui::designSize;
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("^([1-9][0-9]{0,4})x([1-9][0-9]{0,4})$")).match(arguments.value(1));
    if (!size.hasMatch())
        return std::nullopt;
    arguments.remove(0, 2);
    return QSize(size.captured(1).toInt(), size.captured(2).toInt());
}

// Shows a loaded screen as the show shows it, in a window of the given size.
// The offscreen platform activates a shown window through its event queue.
template <class Screen>
void showInWindow(Screen *screen, QSize size)
{
    screen->showScreen();
    QElapsedTimer waited;
    waited.start();
    while (!screen->isActiveWindow() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    screen->resize(size);
}

} // namespace tools
