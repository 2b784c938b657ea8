/*
 * Chooses the screen each window goes on from an environment variable. It falls back to the
 * primary screen and reports a missing name on standard error.
 */
#include "ui/monitor.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStringList>

#include <cstdio>

namespace ui {

QScreen *showMonitor()
{
    // The name last reported missing: not said again while it stays missing.
    static QString reportedMissing;
    const QString wanted = qEnvironmentVariable("QUORVANE_SHOW_MONITOR").trimmed();
    // An empty or all-blank setting means no choice, so the primary screen is used.
    if (wanted.isEmpty())
        return QGuiApplication::primaryScreen();

    QStringList names;
    for (QScreen *screen : QGuiApplication::screens()) {
        if (screen->name() == wanted) {
            reportedMissing.clear();
            return screen;
        }
        names << screen->name();
    }
    QScreen *primary = QGuiApplication::primaryScreen();
    // The report is printed only for a newly missing name. A match clears reportedMissing, so a
    // name that was found and then goes missing again is reported again.
    if (reportedMissing != wanted) {
        reportedMissing = wanted;
        std::fprintf(stderr, "quorvane-show: no monitor named %s (there are: %s); showing on the primary one, %s\n",
                     qPrintable(wanted), qPrintable(names.join(QStringLiteral(", "))),
                     primary ? qPrintable(primary->name()) : "none");
        std::fflush(stderr);
    }
    return primary;
}

} // namespace ui
