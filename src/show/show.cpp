#include "show/show.h"

#include "screens/webactlog.h"
#include "screens/webdept.h"
#include "screens/webhistorypg.h"
#include "screens/webmcly.h"
#include "screens/websplash.h"
#include "screens/webutil.h"
#include "show/screen.h"
#include "show/screentable.h"
#include "ui/events.h"
#include "ui/picturefile.h"

#include <QApplication>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace show {

namespace {

// Well after the opening screen's first paint.
constexpr int decodeAheadDelay = 250;

std::unique_ptr<Screen> createScreen(Show &show, const QString &name)
{
    if (name == QLatin1String("webSplash")) return std::make_unique<screens::WebSplash>(show);
    if (name == QLatin1String("webDept")) return std::make_unique<screens::WebDept>(show);
    if (name == QLatin1String("webUTIL")) return std::make_unique<screens::WebUTIL>(show);
    if (name == QLatin1String("webMcLy")) return std::make_unique<screens::WebMcLy>(show);
    if (name == QLatin1String("webHistoryPg")) return std::make_unique<screens::WebHistoryPg>(show);
    if (name == QLatin1String("webActLog")) return std::make_unique<screens::WebActLog>(show);
    qFatal("no screen named %s", qPrintable(name));
}

void showErrorBox(const QString &message)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Quorvane"), message, QMessageBox::Ok);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace

Show::Hooks Show::applicationHooks()
{
    return {showErrorBox, [](int status) { QCoreApplication::exit(status); }};
}

Show::Show(Hooks hooks)
    : m_hooks(std::move(hooks))
{
}

Show::~Show() = default;

void Show::start()
{
    showScreen(QStringLiteral("webSplash"));
    // Once the opening screen is up, where nothing blinks, every picture file
    // is decoded ahead: a hand-over that reads one then finds the same bytes
    // already decoded, and stays short.
    QTimer::singleShot(decodeAheadDelay, Qt::PreciseTimer, this, &Show::decodePicturesAhead);
}

// A file that cannot be read now is left for its own screen's load, which
// reads it again and reports it.
void Show::decodePicturesAhead()
{
    if (m_ended)
        return;
    for (const QString &file : pictureFiles()) {
        try {
            ui::loadPictureFile(file);
        } catch (const ui::PictureError &) {
        }
    }
}

Screen *Show::existing(const QString &name) const
{
    const auto found = m_screens.find(name);
    return found == m_screens.end() ? nullptr : found->second.get();
}

Screen *Show::screen(const QString &name)
{
    if (Screen *found = existing(name))
        return found;
    return m_screens.emplace(name, createScreen(*this, name)).first->second.get();
}

void Show::showScreen(const QString &name)
{
    Screen *next = screen(name);
    try {
        next->Form_Load();
    } catch (const ui::PictureError &error) {
        emit stepped(QStringLiteral("fail ") + name);
        const QString where = ui::workingDirectoryForReport();
        std::fprintf(stderr, "quorvane-show: %s (working directory %s)\n", qPrintable(error.message()),
                     qPrintable(where));
        std::fflush(stderr);
        // Nothing else may run while the report is up, nor after it.
        ui::closeEvents();
        m_hooks.reportFailure(error.message() + QStringLiteral("\n\nWorking directory: ") + where);
        end(1);
        return;
    }
    next->showScreen();
    emit stepped(QStringLiteral("show ") + name);
}

void Show::hideScreen(Screen *screen)
{
    screen->hide();
    emit stepped(QStringLiteral("hide ") + screen->objectName());
}

void Show::end(int status)
{
    if (m_ended)
        return;
    m_ended = true;
    ui::closeEvents();
    for (auto &[name, screen] : m_screens)
        screen->hide();
    emit stepped(QStringLiteral("end ") + QString::number(status));
    m_hooks.exit(status);
}

} // namespace show
