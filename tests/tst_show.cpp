// The show sequence: states, hand-over, Pause, the end, failures and close
// requests, driven through the show's own procedures. Timers count down for
// ui::countdownFor(their Interval), the test countdown installed by
// initMain(): the whole show in real time when QUORVANE_TEST_TIMER_PERCENT is
// not set, faster when it is (see tests/CMakeLists.txt, which runs the timing
// cases both ways, and init()).
#include "screens/sequence.h"
#include "screens/webmcly.h"
#include "show/kiosk.h"
#include "show/screen.h"
#include "show/show.h"
#include "timing/countdown.h"
#include "ui/commandbutton.h"
#include "ui/countdown.h"
#include "ui/image.h"
#include "ui/look.h"

#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <algorithm>
#include <functional>
#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QWindow>

using namespace show;

namespace show {

// How QCOMPARE prints a step that differs.
char *toString(const Step &step)
{
    static const char *const kinds[] = {"show", "hide", "fail", "end"};
    const QString detail = step.kind == Step::Ended ? QString::number(step.status) : step.screen;
    return qstrdup(qPrintable(QStringLiteral("%1 %2").arg(kinds[step.kind], detail)));
}

} // namespace show

namespace {

QStringList namesInShowOrder()
{
    QStringList names;
    for (const ScreenEntry &entry : screens::sequence().screens)
        names << entry.name;
    return names;
}

const QStringList screenNames = namesInShowOrder();

// Long enough for the show to have decoded its pictures ahead: its delay of
// 250 ms before it starts, and time to decode the five files.
int decodedAheadWithin() { return ui::countdownFor(250) + 300; }

// Screens whose windows are on the display, hidden or not.
QStringList windowsUp(const Show &show)
{
    QStringList up;
    for (const ScreenEntry &entry : screens::sequence().screens) {
        if (Screen *screen = show.existing(entry.name); screen && screen->isVisible())
            up << entry.name;
    }
    return up;
}

// Holds the page timer of a screen the moment it is shown: the test runs
// the timers out itself, whatever speed they count at.
void holdPageTimer(Show &show, const Step &step)
{
    if (step.kind == Step::Shown)
        show.existing(step.screen)->pageTimer()->setEnabled(false);
}

// A show whose failure report, exit and steps are recorded instead of acted on.
struct RecordedShow {
    QStringList reports;
    QList<QStringList> upAtReport;  // windows on the display as each report shows
    QList<int> exits;
    QList<Step> steps;
    // Told of each step once it is in steps, in the order added.
    QList<std::function<void(const Step &)>> stepWatchers;
    Show show{screens::sequence(), {[this](const QString &m) {
                                        reports << m;
                                        upAtReport << windowsUp(show);
                                    },
                                    [this](int s) { exits << s; },
                                    [this](Show &, const Step &s) {
                                        steps << s;
                                        for (const auto &watch : stepWatchers)
                                            watch(s);
                                    }}};
    Screen *screen(const QString &name) const { return show.existing(name); }
    // Holds each screen's page timer from now on, the one up now included.
    void holdPageTimers()
    {
        if (Screen *first = screen(screenNames[0]))
            first->pageTimer()->setEnabled(false);
        stepWatchers << [this](const Step &step) { holdPageTimer(show, step); };
    }
    // What the page timer of the screen up now does when it runs out, once
    // the screen is on the display, as it always is by then.
    void expirePageTimer(const QString &name)
    {
        QTRY_VERIFY(screen(name)->windowHandle() && screen(name)->windowHandle()->isExposed());
        emit screen(name)->pageTimer()->expired();
    }
    // Starts the show and runs its event loop until the pictures have been
    // decoded ahead, the opening screen's page timer held meanwhile (at test
    // speed it would run out first).
    void startAndDecodeAhead()
    {
        show.start();
        screen(screenNames[0])->pageTimer()->setEnabled(false);
        QTest::qWait(decodedAheadWithin());
    }
};

QStringList countingTimers(const Screen *screen)
{
    QStringList names;
    for (auto *timer : screen->findChildren<ui::Timer *>()) {
        if (timer->isCounting())
            names << timer->objectName();
    }
    names.sort();
    return names;
}

} // namespace

class ShowTest : public QObject {
    Q_OBJECT
public:
    // Before the application and the test object: every timer counts the
    // test's share of its time.
    static void initMain() { testtiming::installCountdown(); }

private slots:
    void initTestCase();
    // Cases that hand over by hand take every countdown at a quarter at
    // most: a page of 750 ms or more, far longer than the waits for a window
    // to be shown; fullRunToTheEnd takes the share the run was started with.
    void init() { testtiming::setPercent(std::max(m_startPercent, 25)); }

    void statesFollowInOrder_data();
    void statesFollowInOrder();
    void endsAfterLastScreenWithStatusZero();
    void pauseRestartsPageTimerAt3000_data();
    void pauseRestartsPageTimerAt3000();
    void pauseLeavesBlinkTimersAlone();
    void nothingRunsAfterTheEnd();
    void closeRequestEndsTheShow();
    void missingPictureStopsAtTheLoadingScreen_data();
    void missingPictureStopsAtTheLoadingScreen();
    void pictureMissingOnlyWhileDecodingAheadIsNoFailure();
    void endingWhileTheReportIsUpKeepsStatusOne();
    void fullRunToTheEnd();
    void hiddenScreenStaysUpUntilTheNextIsDrawn();
    void kioskRoundsFollowWithFreshScreens();
    void kioskRoundsReadReplacedPictures();
    void kioskStopsOnAPictureErrorOrASignal_data();
    void kioskStopsOnAPictureErrorOrASignal();

private:
    QTemporaryDir m_pictures;
    const int m_startPercent = testtiming::percent();
};

void ShowTest::initTestCase()
{
    ui::applyClassicLook();
    // The show reads its picture files from the working directory.
    const QDir samples(qEnvironmentVariable("QUORVANE_SOURCE_DIR") + "/samples");
    for (const QString &file : samples.entryList({"*.ico"}, QDir::Files))
        QVERIFY(QFile::copy(samples.filePath(file), m_pictures.filePath(file)));
    QVERIFY(QDir::setCurrent(m_pictures.path()));
}

// State k: the screen up, the timers counting on it; earlier screens hidden
// with nothing counting, later ones not created.
void ShowTest::statesFollowInOrder_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QStringList>("counting");
    QTest::newRow("1 webSplash") << 0 << QStringList{"TimerSpl"};
    QTest::newRow("2 webDept") << 1 << QStringList{"TimerDept", "TimerImg"};
    QTest::newRow("3 webUTIL") << 2 << QStringList{"TimerPltBlk", "TimerUtil"};
    QTest::newRow("4 webMcLy") << 3 << QStringList{"TimerMcly", "TimerRed"};
    QTest::newRow("5 webHistoryPg") << 4 << QStringList{"TimerHisPg"};
    QTest::newRow("6 webActLog") << 5 << QStringList{"TimerActlog"};
}

void ShowTest::statesFollowInOrder()
{
    QFETCH(int, state);
    QFETCH(QStringList, counting);
    RecordedShow run;
    run.show.start();
    for (int k = 0; k < state; ++k)
        run.expirePageTimer(screenNames[k]);
    // The windows of the screens before leave once a later screen's first
    // frame is up (well before any timer fires).
    for (int k = 0; k < state; ++k)
        QTRY_VERIFY_WITH_TIMEOUT(!run.screen(screenNames[k])->isVisible(), 2000);

    for (int k = 0; k < screenNames.size(); ++k) {
        Screen *screen = run.screen(screenNames[k]);
        if (k > state) {
            QVERIFY2(!screen, qPrintable(screenNames[k]));
        } else if (k < state) {
            QVERIFY(screen && !screen->screenVisible());
            QCOMPARE(countingTimers(screen), QStringList());
            // A screen never shown again gives back its window and its buffer.
            QVERIFY(!screen->testAttribute(Qt::WA_WState_Created));
        } else {
            QVERIFY(screen && screen->screenVisible() && screen->isVisible());
            QCOMPARE(countingTimers(screen), counting);
            // The window's focus widget; activation itself needs a real X server.
            QCOMPARE(screen->focusWidget(), screen->element<ui::CommandButton>("Command1"));
        }
    }
    // Each hand-over hides the old screen before the next one shows.
    QList<Step> expected{{Step::Shown, "webSplash"}};
    for (int k = 0; k < state; ++k)
        expected << Step{Step::Hidden, screenNames[k]} << Step{Step::Shown, screenNames[k + 1]};
    QCOMPARE(run.steps, expected);
    QVERIFY(run.exits.isEmpty());
}

void ShowTest::endsAfterLastScreenWithStatusZero()
{
    RecordedShow run;
    run.show.start();
    for (const QString &name : screenNames)
        run.expirePageTimer(name);
    QCOMPARE(run.steps.mid(run.steps.size() - 2),
             (QList<Step>{{Step::Hidden, "webActLog"}, {Step::Ended, {}, 0}}));
    QCOMPARE(run.exits, QList<int>{0});
    QVERIFY(run.reports.isEmpty());
    for (const QString &name : screenNames)
        QVERIFY(!run.screen(name)->screenVisible());
}

void ShowTest::pauseRestartsPageTimerAt3000_data()
{
    QTest::addColumn<int>("state");
    for (int k = 0; k < screenNames.size(); ++k)
        QTest::newRow(qPrintable(screenNames[k])) << k;
}

void ShowTest::pauseRestartsPageTimerAt3000()
{
    QFETCH(int, state);
    RecordedShow run;
    run.show.start();
    for (int k = 0; k < state; ++k)
        run.expirePageTimer(screenNames[k]);
    Screen *screen = run.screen(screenNames[state]);
    QTest::qWait(ui::countdownFor(400));
    screen->element<ui::CommandButton>("Command1")->click();

    QCOMPARE(screen->pageTimer()->interval(), 3000);
    QVERIFY(screen->pageTimer()->isCounting());
    // A fresh countdown: well above what was left of the first one.
    QVERIFY2(screen->pageTimer()->remainingTime() > ui::countdownFor(2700),
             qPrintable(QString::number(screen->pageTimer()->remainingTime())));
    QVERIFY(screen->screenVisible());
}

void ShowTest::pauseLeavesBlinkTimersAlone()
{
    RecordedShow run;
    run.show.start();
    run.expirePageTimer("webSplash");
    Screen *dept = run.screen("webDept");
    auto *blink = dept->element<ui::Timer>("TimerImg");
    QTest::qWait(ui::countdownFor(300));
    const int before = blink->remainingTime();
    dept->Command1_Click();
    QVERIFY(blink->isCounting());
    QCOMPARE(blink->interval(), 750);
    QVERIFY(blink->remainingTime() <= before);  // not restarted
}

// Once the show has ended no procedure runs, not even for timer expiries
// already due in the same pass of the event loop: webDept's page timer and
// its blink have both run out when it ends.
void ShowTest::nothingRunsAfterTheEnd()
{
    RecordedShow run;
    run.show.start();
    run.expirePageTimer("webSplash");
    Screen *dept = run.screen("webDept");
    const auto *image1 = dept->element<ui::Image>("Image1");
    const bool image1Shown = ui::visible(image1);
    QThread::msleep(std::max(dept->pageTimer()->remainingTime(),
                             dept->element<ui::Timer>("TimerImg")->remainingTime()) + 50);
    run.show.end(0);
    const QList<Step> stepsAtEnd = run.steps;
    QTest::qWait(ui::countdownFor(1000));
    QCOMPARE(run.steps, stepsAtEnd);
    QCOMPARE(ui::visible(image1), image1Shown);
    QCOMPARE(run.exits, QList<int>{0});
    QVERIFY(!run.screen("webUTIL"));
    run.show.end(1);  // a second end changes nothing
    QCOMPARE(run.exits, QList<int>{0});
}

void ShowTest::closeRequestEndsTheShow()
{
    RecordedShow run;
    run.show.start();
    run.expirePageTimer("webSplash");
    QVERIFY(!run.screen("webDept")->close());  // the close is turned into the end
    QCOMPARE(run.exits, QList<int>{0});
    QVERIFY(!run.screen("webDept")->screenVisible());
}

// Which file is missing or spoilt, and after how many hand-overs it goes:
// the show stops at the screen that reads it, which is never shown.
void ShowTest::missingPictureStopsAtTheLoadingScreen_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("spoilt");
    QTest::addColumn<int>("removedAfter");  // hand-overs before the file goes
    QTest::addColumn<int>("failingScreen");
    // The show's event loop runs long enough for every picture to be decoded
    // ahead, and only then does the file go.
    QTest::addColumn<bool>("afterDecodeAhead");
    QTest::newRow("utilr.ico") << "utilr.ico" << false << 0 << 1 << false;
    QTest::newRow("Etpnop.ico") << "Etpnop.ico" << false << 0 << 1 << false;
    QTest::newRow("compr.ico") << "compr.ico" << false << 0 << 2 << false;
    QTest::newRow("gena.ico") << "gena.ico" << false << 0 << 2 << false;
    QTest::newRow("compressor.ico, first read") << "compressor.ico" << false << 0 << 3 << false;
    QTest::newRow("compressor.ico gone after the first read") << "compressor.ico" << false << 3 << 4 << false;
    QTest::newRow("utilr.ico not a picture") << "utilr.ico" << true << 0 << 1 << false;
    QTest::newRow("utilr.ico spoilt after decoding ahead") << "utilr.ico" << true << 0 << 1 << true;
    QTest::newRow("compressor.ico gone after decoding ahead") << "compressor.ico" << false << 0 << 3 << true;
}

void ShowTest::missingPictureStopsAtTheLoadingScreen()
{
    QFETCH(QString, file);
    QFETCH(bool, spoilt);
    QFETCH(int, removedAfter);
    QFETCH(int, failingScreen);
    QFETCH(bool, afterDecodeAhead);
    QTemporaryDir dir;
    for (const QString &name : QDir(m_pictures.path()).entryList(QDir::Files))
        QVERIFY(QFile::copy(m_pictures.filePath(name), dir.filePath(name)));
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    auto spoil = [&] {
        QFile::remove(file);
        if (spoilt) {
            QFile text(file);
            QVERIFY(text.open(QIODevice::WriteOnly));
            text.write("this is not a picture\n");
        }
    };

    RecordedShow run;
    if (removedAfter == 0 && !afterDecodeAhead)
        spoil();
    if (afterDecodeAhead) {
        run.startAndDecodeAhead();
        spoil();
    } else {
        run.show.start();
    }
    for (int k = 0; k < failingScreen; ++k) {
        if (k == removedAfter && k > 0)
            spoil();
        run.expirePageTimer(screenNames[k]);
    }
    QVERIFY(QDir::setCurrent(home));

    const QString failing = screenNames[failingScreen];
    QCOMPARE(run.steps.mid(run.steps.size() - 3),
             (QList<Step>{
                 {Step::Hidden, screenNames[failingScreen - 1]}, {Step::Failed, failing}, {Step::Ended, {}, 1}}));
    QCOMPARE(run.reports.size(), 1);
    const QString reason = spoilt ? "not a valid picture" : "file not found";
    QVERIFY2(run.reports[0].contains(QString("\"%1\": %2").arg(file, reason)), qPrintable(run.reports[0]));
    QVERIFY(run.reports[0].contains(dir.path()));
    QCOMPARE(run.exits, QList<int>{1});
    // The report shows with no screen behind it, the one before included.
    QCOMPARE(run.upAtReport, QList<QStringList>{QStringList()});
    QVERIFY(!run.screen(failing)->isVisible());
    QCOMPARE(countingTimers(run.screen(failing)), QStringList());
    for (int k = 0; k < failingScreen; ++k)
        QVERIFY(!run.screen(screenNames[k])->screenVisible());
}

// A termination signal or a close request while the report is up ends the
// show at once, but the failure still decides the status.
void ShowTest::endingWhileTheReportIsUpKeepsStatusOne()
{
    QTemporaryDir noPictures;
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(noPictures.path()));
    QList<int> exits;
    Show *running = nullptr;
    // Built from a temporary sequence: the show keeps a copy of its own.
    Show show(Sequence(screens::sequence()),
              {[&](const QString &) { running->end(0); }, [&](int s) { exits << s; }});
    running = &show;
    show.start();
    emit show.existing(screenNames[0])->pageTimer()->expired();
    QVERIFY(QDir::setCurrent(home));

    QCOMPARE(exits, QList<int>{1});
}

// Decoding ahead reports nothing: a file missing then but there when its
// screen loads is no failure.
void ShowTest::pictureMissingOnlyWhileDecodingAheadIsNoFailure()
{
    QTemporaryDir dir;
    for (const QString &name : QDir(m_pictures.path()).entryList(QDir::Files))
        QVERIFY(QFile::copy(m_pictures.filePath(name), dir.filePath(name)));
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    QVERIFY(QFile::rename("utilr.ico", "utilr.ico.away"));

    RecordedShow run;
    run.startAndDecodeAhead();
    QVERIFY(QFile::rename("utilr.ico.away", "utilr.ico"));
    run.expirePageTimer("webSplash");
    QVERIFY(QDir::setCurrent(home));

    QCOMPARE(run.steps,
             (QList<Step>{{Step::Shown, "webSplash"}, {Step::Hidden, "webSplash"}, {Step::Shown, "webDept"}}));
    QVERIFY(run.reports.isEmpty());
    QVERIFY(run.exits.isEmpty());
}

void ShowTest::fullRunToTheEnd()
{
    testtiming::setPercent(m_startPercent);
    RecordedShow run;
    QElapsedTimer clock;
    QList<qint64> handOvers;
    run.stepWatchers << [&](const Step &step) {
        if (step.kind == Step::Hidden)
            handOvers << clock.elapsed();
    };
    clock.start();
    run.show.start();
    QTRY_VERIFY_WITH_TIMEOUT(!run.exits.isEmpty(), 30000);

    QCOMPARE(run.exits, QList<int>{0});
    QCOMPARE(handOvers.size(), 6);
    // Each screen stays its full page time (generous upper bounds: shared machines).
    const QList<int> pageTimes{3000, 3000, 3000, 3000, 3000, 2000};
    qint64 previous = 0;
    for (int k = 0; k < 6; ++k) {
        const qint64 shown = handOvers[k] - previous;
        const int pageTime = ui::countdownFor(pageTimes[k]);
        QVERIFY2(shown >= pageTime - 1 && shown < pageTime + 1500,
                 qPrintable(QString("%1 up %2 ms").arg(screenNames[k]).arg(shown)));
        previous = handOvers[k];
    }
}

namespace {

bool drawn(const Screen *screen)
{
    return screen->windowHandle() && screen->windowHandle()->isExposed();
}

} // namespace

// The hidden screen leaves the display only once the next one's first frame
// is there; meanwhile nothing done on its window reaches it.
void ShowTest::hiddenScreenStaysUpUntilTheNextIsDrawn()
{
    RecordedShow run;
    run.show.start();
    run.holdPageTimers();
    run.expirePageTimer("webSplash");
    Screen *splash = run.screen("webSplash");
    QSignalSpy firstFrame(run.screen("webDept"), &ui::Form::firstFrameShown);
    QVERIFY(!splash->screenVisible());
    QCOMPARE(windowsUp(run.show), (QStringList{"webSplash", "webDept"}));

    // A click or Space on its Pause would start its page timer again. Sent
    // straight to the window: nothing else may run in between.
    QWindow *old = splash->windowHandle();
    const QPointF pause = splash->element<ui::CommandButton>("Command1")->geometry().center();
    const auto mouse = [&](QEvent::Type type, Qt::MouseButtons buttons) {
        QMouseEvent event(type, pause, old->mapToGlobal(pause), Qt::LeftButton, buttons, {});
        QCoreApplication::sendEvent(old, &event);
    };
    const auto key = [&](QEvent::Type type) {
        QKeyEvent event(type, Qt::Key_Space, {}, QStringLiteral(" "));
        QCoreApplication::sendEvent(old, &event);
    };
    mouse(QEvent::MouseButtonPress, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, Qt::NoButton);
    key(QEvent::KeyPress);
    key(QEvent::KeyRelease);
    QCOMPARE(windowsUp(run.show), (QStringList{"webSplash", "webDept"}));
    QVERIFY(!splash->pageTimer()->isCounting());

    QTRY_COMPARE(firstFrame.count(), 1);
    QCOMPARE(windowsUp(run.show), QStringList{"webDept"});
    QCOMPARE(run.steps, (QList<Step>{{Step::Shown, "webSplash"}, {Step::Hidden, "webSplash"}, {Step::Shown, "webDept"}}));
}

namespace {

// A kiosk whose failure reports and exits are recorded instead of acted on,
// its page timers run out by the test. Its rounds are the shows whose steps
// it passes on: a round starts with the first step of a new show.
struct RecordedKiosk {
    QStringList reports;
    QList<int> exits;
    std::function<void()> onReport;
    // Told of each round as it starts, its number counted from 1, before
    // its first screen's page timer is held.
    std::function<void(int round)> onRoundStart;
    // Each round's show, as long as the kiosk holds it.
    QList<QPointer<Show>> rounds;
    // As each round starts: whether the round before was still held, its
    // last screen's window on the display.
    QList<bool> previousUpAtStart;
    QPointer<Screen> lastScreen;  // of the round before the current one
    Kiosk kiosk{screens::sequence(), {[this](const QString &m) {
                                          reports << m;
                                          if (onReport)
                                              onReport();
                                      },
                                      [this](int s) { exits << s; },
                                      [this](Show &show, const Step &step) { stepped(show, step); }}};

    // A step of a show not seen before starts a round. The round before is
    // still held then, until the new round's first screen is drawn, so the
    // last show seen is there to compare with.
    void stepped(Show &show, const Step &step)
    {
        if (rounds.isEmpty() || rounds.last() != &show) {
            rounds << &show;
            // The last screen exists as long as the kiosk holds its round.
            previousUpAtStart << (lastScreen && lastScreen->isVisible());
            if (onRoundStart)
                onRoundStart(int(rounds.size()));
        }
        holdPageTimer(show, step);
    }
    Show *currentRound() const { return rounds.isEmpty() ? nullptr : rounds.last().data(); }
    Show *previousRound() const { return rounds.size() < 2 ? nullptr : rounds[rounds.size() - 2].data(); }
    Screen *screen(const QString &name) const { return currentRound()->existing(name); }
    // Runs the current round's page timers, each once its screen is drawn.
    void runRound()
    {
        for (const QString &name : screenNames) {
            QTRY_VERIFY(drawn(screen(name)));
            if (name == screenNames.last())
                lastScreen = screen(name);
            emit screen(name)->pageTimer()->expired();
        }
    }
};

} // namespace

// Each round is a new show with new screens; the last screen of a round
// stays up until the next round's first screen is drawn, and only then is
// the old round let go.
void ShowTest::kioskRoundsFollowWithFreshScreens()
{
    RecordedKiosk run;
    run.kiosk.start();
    Show *first = run.currentRound();
    run.runRound();
    QTRY_COMPARE(run.previousUpAtStart.size(), 2);
    QVERIFY(run.currentRound() != first);
    QCOMPARE(run.previousUpAtStart, (QList<bool>{false, true}));
    QVERIFY(run.screen("webSplash")->screenVisible());
    QTRY_VERIFY(!run.lastScreen);
    QVERIFY(!run.previousRound());

    run.runRound();
    QTRY_COMPARE(run.previousUpAtStart.size(), 3);
    QVERIFY(run.exits.isEmpty() && run.reports.isEmpty());
}

// Pictures replaced before every round: each round shows its own, and its
// decoded pictures are its own only, however many rounds came before.
void ShowTest::kioskRoundsReadReplacedPictures()
{
    QTemporaryDir dir;
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));
    const auto back = qScopeGuard([&] { QDir::setCurrent(home); });
    const QStringList files = {"utilr.ico", "Etpnop.ico", "compr.ico", "gena.ico", "compressor.ico"};
    const QRgb colours[] = {qRgb(255, 0, 0), qRgb(0, 255, 0), qRgb(0, 0, 255), qRgb(255, 255, 0),
                            qRgb(0, 255, 255)};

    RecordedKiosk run;
    QImage compressor; // this round's
    qsizetype roundBytes = 0; // the round's files and their pictures
    // Before a round's first load: its screens and its decoding ahead come
    // after the round's start, on this thread.
    run.onRoundStart = [&](int round) {
        roundBytes = 0;
        for (int i = 0; i < files.size(); ++i) {
            QImage picture(16 * round, 16 * round, QImage::Format_ARGB32);
            picture.fill(colours[i]);
            QVERIFY(picture.save(files[i], "png"));
            roundBytes += QFileInfo(files[i]).size() + picture.sizeInBytes();
            if (files[i] == "compressor.ico")
                compressor = picture;
        }
    };
    run.kiosk.start();
    for (int round = 1; round <= 3; ++round) {
        run.runRound();
        QCOMPARE(static_cast<screens::WebMcLy *>(run.screen("webMcLy"))->Picture1->picture(), compressor);
        QCOMPARE(run.currentRound()->pictureStore().bytesHeld(), roundBytes);
        QTRY_COMPARE(run.previousUpAtStart.size(), round + 1);
    }
    QVERIFY(run.exits.isEmpty() && run.reports.isEmpty());
}

// A picture file gone before the second round's load stops the kiosk with
// status 1, whether its report is closed or a signal comes while it is up:
// a failure never ends as a clean stop.
void ShowTest::kioskStopsOnAPictureErrorOrASignal_data()
{
    QTest::addColumn<bool>("signalWhileReportUp");
    QTest::newRow("report closed") << false;
    QTest::newRow("signal while the report is up") << true;
}

void ShowTest::kioskStopsOnAPictureErrorOrASignal()
{
    QFETCH(bool, signalWhileReportUp);
    QTemporaryDir dir;
    for (const QString &name : QDir(m_pictures.path()).entryList(QDir::Files))
        QVERIFY(QFile::copy(m_pictures.filePath(name), dir.filePath(name)));
    const QString home = QDir::currentPath();
    QVERIFY(QDir::setCurrent(dir.path()));

    RecordedKiosk run;
    if (signalWhileReportUp)
        run.onReport = [&run] { run.kiosk.stop(); };
    run.kiosk.start();
    run.runRound();
    QTRY_COMPARE(run.previousUpAtStart.size(), 2);
    QVERIFY(QFile::remove("utilr.ico"));
    QTRY_VERIFY(drawn(run.screen("webSplash")));
    emit run.screen("webSplash")->pageTimer()->expired();
    QVERIFY(QDir::setCurrent(home));

    QCOMPARE(run.reports.size(), 1);
    QVERIFY(run.reports[0].contains("utilr.ico"));
    QCOMPARE(run.exits, QList<int>{1});
    QTest::qWait(100);
    QCOMPARE(run.previousUpAtStart.size(), 2);
}

QTEST_MAIN(ShowTest)
#include "tst_show.moc"
