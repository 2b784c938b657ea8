#pragma once
#include "pictures/picturefile.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace show {

class Screen;
class Show;

// One screen of the show: its name and how it is created on first reference.
struct ScreenEntry {
    QString name;
    std::function<std::unique_ptr<Screen>(Show &)> create;
    // Work for the screen that nothing shows (its fonts made ready at the
    // display's scale), done while the screen before it is up; may be empty.
    std::function<void(double scale)> prepare = {};
};

// One step of the show, reported as it happens.
struct Step {
    enum Kind { Shown, Hidden, Failed, Ended };
    Kind kind;
    QString screen;  // empty when Ended
    int status = 0;  // the program's exit status when Ended

    bool operator==(const Step &) const = default;
};

// What the show runs: its screens in show order, the first opening it, and
// every picture file their Form_Loads read, in the order they first read them.
struct Sequence {
    std::vector<ScreenEntry> screens;
    QStringList pictureFiles;
};

// Runs the show: creates each screen the first time it is referred to,
// loads and shows it, and ends the program. A picture that cannot be read
// while a screen loads is reported and ends the program with status 1.
class Show : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Tells the user a screen could not load; returns once they have seen it.
        std::function<void(const QString &message)> reportFailure;
        // Ends the event loop with a status.
        std::function<void(int status)> exit;
        // Told of each step as it happens, with the show that took it (the
        // rounds of a kiosk pass on one observer); none when empty.
        std::function<void(Show &show, const Step &step)> stepped;
    };
    static Hooks applicationHooks();
    // Nothing is reported and nothing ends: for building and loading screens
    // outside a running show.
    static Hooks silentHooks();

    // Keeps its own copy of the sequence.
    explicit Show(Sequence sequence, Hooks hooks = applicationHooks());
    ~Show() override;

    // Shows the first screen.
    void start();

    Screen *screen(const QString &name);          // created on first reference
    Screen *existing(const QString &name) const;  // nullptr if not yet created
    template <class S>
    S *screen() { return static_cast<S *>(screen(S::name)); }

    // Loads the screen if it is not loaded yet, then makes it visible.
    void showScreen(const QString &name);
    template <class S>
    void showScreen() { showScreen(S::name); }
    void hideScreen(Screen *screen);

    // Ends the program at once; no procedure runs afterwards.
    void end(int status);

    // False once the show has ended or a failure is being reported: from then
    // on no element event runs a procedure, not even a timer expiry already
    // due in the same pass of the event loop.
    bool eventsOpen() const { return m_eventsOpen; }

    // The round's decoded pictures: its screens' loads and the decoding
    // ahead share them, and they go with the show.
    pictures::PictureStore &pictureStore() { return m_pictures; }

private:
    void decodePicturesAhead();
    void prepareScreenAfter(const QString &name);
    void reportStep(const Step &step);

    const Sequence m_sequence;
    Hooks m_hooks;
    std::map<QString, std::unique_ptr<Screen>> m_screens;
    Screen *m_current = nullptr;  // the screen shown last
    bool m_ended = false;
    bool m_eventsOpen = true;
    bool m_failed = false; // a screen could not load: the program ends with status 1
    pictures::PictureStore m_pictures;
    std::thread m_decodingAhead;
    std::atomic<bool> m_stopDecoding{false};
};

} // namespace show
