#pragma once
// What the offscreen tools share: an application on Qt's offscreen platform
// with the show's look, the window size option
//   --size WxH   (default 800x600, the size the screens are laid out for)
// and the show's screens, created and loaded as the show loads them, with
// nothing reported or ended. Picture files are read from the current
// working directory, as in the show.
#include "platform/runtimedirectory.h"
#include "show/show.h"

#include <QApplication>
#include <QSize>
#include <QStringList>

#include <vector>

namespace show {
class Screen;
}

namespace tools {

class OffscreenShow {
public:
    // `program` names the tool at the start of each of its messages.
    OffscreenShow(int &argc, char **argv, const char *program);

    // Takes "--size WxH" off the front of the arguments and expects
    // `operandCount` others. Otherwise prints "usage: PROGRAM USAGE" on
    // standard error and returns false.
    bool readArguments(qsizetype operandCount, const char *usage);
    QSize size() const { return m_size; }
    const QStringList &operands() const { return m_operands; }

    // The show's screens in show order.
    const std::vector<show::ScreenEntry> &screens() const;
    // Created on first reference, as in the show.
    show::Screen *create(const show::ScreenEntry &entry);
    // Runs the screen's Form_Load; false once a picture error is reported.
    bool load(show::Screen *screen);
    // Shows a loaded screen as the show shows it, in a window of the size:
    // the element with the focus, the Pause button, has its focus look.
    void showInWindow(show::Screen *screen);
    // The three above; nullptr once a picture error is reported.
    show::Screen *loadAndShow(const show::ScreenEntry &entry);

    // Prints "PROGRAM: PROBLEM" on standard error.
    void report(const QString &problem) const;

private:
    // Qt reads the platform when the application starts.
    struct OffscreenPlatform {
        OffscreenPlatform();
    };

    const char *m_program;
    OffscreenPlatform m_platform;
    const platform::RuntimeDirectory m_runtimeDirectory; // before Qt looks for one
    QApplication m_application;
    show::Show m_show;
    QSize m_size;
    QStringList m_operands;
};

} // namespace tools
