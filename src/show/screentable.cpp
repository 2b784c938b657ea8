/*
 * Holds the show's fixed list of six screens in show order. Each row gives a screen's window
 * settings, its Pause button and page timer, the timers Form_Load enables last, the blink timers
 * stopped at hand-over, and the screen that follows. screenRow finds a row by name and aborts on
 * an unknown one. withShowElements puts the Pause button and the page timer ahead of a screen's
 * own content.
 */
#include "show/screentable.h"

namespace show {

using namespace ui;

namespace {

ElementSpec pause(int left, int top, Set settings = {})
{
    // Every Pause button is 1215 by 495 twips with the caption Pause; a screen's own settings,
    // such as webSplash's back colour or a font, are kept and the caption is added to them.
    return {"Command1", Kind::CommandButton, left, top, 1215, 495, settings.Caption("Pause")};
}

ElementSpec pageTimer(const QString &name, int interval)
{
    // Page timers start disabled: Form_Load enables them among its last steps, in the row's
    // timerStartTail order.
    return {name, Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(interval)};
}

const WindowSettings noTaskbar{sys::titleText, defaultFont, {}, false};
const WindowSettings withTaskbar{sys::titleText, defaultFont, {}, true};
const WindowSettings arialBold{sys::titleText, arial(10.5, true), {}, true};

} // namespace

const std::vector<ScreenRow> &screenTable()
{
    // The opening screen's background keeps the default colour; its picture
    // lies wholly under an opaque full-window panel, so it is not carried.
    static const std::vector<ScreenRow> table{
        {"webSplash", {sys::buttonFace, defaultFont, {}, false},
         pause(10320, 7920, Set().BackColor(sys::highlight)), pageTimer("TimerSpl", 3000), true,
         {"TimerSpl", "Command1"}, {}, "webDept"},
        {"webDept", noTaskbar, pause(9120, 7080), pageTimer("TimerDept", 3000), false,
         {"TimerDept", "TimerImg", "Command1"}, {"TimerImg"}, "webUTIL"},
        {"webUTIL", noTaskbar, pause(10200, 4920), pageTimer("TimerUtil", 3000), false,
         {"TimerPltBlk", "TimerUtil", "Command1"}, {"TimerPltBlk"}, "webMcLy"},
        {"webMcLy", arialBold, pause(10440, 4800, Set().Font(msSansSerif(8.25))), pageTimer("TimerMcly", 3000), false,
         {"TimerRed", "TimerMcly", "Command1"}, {"TimerRed"}, "webHistoryPg"},
        {"webHistoryPg", arialBold, pause(9480, 8160, Set().Font(msSansSerif(8.25))), pageTimer("TimerHisPg", 3000), false,
         {"TimerHisPg", "Command1"}, {}, "webActLog"},
        {"webActLog", withTaskbar, pause(9720, 7920), pageTimer("TimerActlog", 2000), false,
         {"TimerActlog", "Command1"}, {}, {}},
    };
    return table;
}

const ScreenRow &screenRow(const QString &name)
{
    for (const ScreenRow &row : screenTable()) {
        if (row.name == name)
            return row;
    }
    // qFatal does not return, so the end of the function is never reached without a row.
    qFatal("no screen named %s", qPrintable(name));
}

ElementTable withShowElements(const ScreenRow &row, const ElementTable &content)
{
    ElementTable all;
    // The order decides the stored positions: only webSplash has pauseStoredFirst set, so Command1
    // comes first there and second everywhere else.
    if (row.pauseStoredFirst)
        all = {row.pauseButton, row.pageTimer};
    else
        all = {row.pageTimer, row.pauseButton};
    all.insert(all.end(), content.begin(), content.end());
    return all;
}

} // namespace show
