/*
 * The last screen, the action logbook. Its window settings and element table are fixed data.
 * prepare warms their fonts at a given scale, and the constructor binds named elements and their
 * events. Form_Load then fills the machine label and the log text and enables the timer and Pause.
 * The timer's first expiry hides the screen and ends the show.
 */
#include "screens/webactlog.h"

#include "show/show.h"
#include "ui/fontwarming.h"

namespace screens {

using namespace ui;

namespace {

// The labels below use the same back colour, sys::titleText.
const WindowSettings windowSettings{.backColor = sys::titleText};

// The screen sets no font: elements without one show in MS Sans Serif
// 8.25 pt. Label16 stays empty until Form_Load names the machine.
const ElementTable elementTable{
    timer("TimerActlog").Interval(2000),
    button("Command1", {9720, 7920, 1215, 495}).Caption("Pause"),
    button("cmdPrev", {3960, 7920, 1332, 495}).Caption("History Page").Enabled(false),
    button("cmdEnd", {6840, 7920, 1332, 495}).Caption("End").Enabled(false),
    button("cmdPrint", {5400, 7920, 1335, 495}).Caption("       Print           Action Logbook").Enabled(false),
    button("cmdHlp", {8280, 7920, 1332, 495}).Caption("Help").Enabled(false),
    textBox("Text1", {720, 1800, 10215, 4212}).Enabled(false).MultiLine(true).ScrollBars(ScrollBars::Both)
        .Locked(true).Font(arial(12, true)),
    label("Label4", {1560, 1320, 7695, 255})
        .Caption("Machine Name && Action taken with  Engineer's Name who has taken the Action and Date")
        .BackColor(sys::titleText).ForeColor(darkRed).Font(arial(9, true)),
    label("Label16", {3600, 840, 2295, 255}).BackColor(sys::titleText).ForeColor(darkRed)
        .Alignment(Alignment::Center).Font(arial(12, true)),
    image("imgLogo", {0, 0, 1452, 1524}).Picture(logoPicture).Stretch(true),
    label("Label1", {3480, 240, 2652, 372}).Caption("ACTION  LOGBOOK").BackColor(sys::titleText).ForeColor(blue)
        .Font(arial(13.5, true)),
};

// One entry per line, no line break after the last.
QString logbookEntries()
{
    return QStringLiteral("Compressor ,Mr. Dorvak,04/25/2000") + lineBreak
        + QStringLiteral("Generator ,Mr. Pellam,04/28/2000");
}

} // namespace

void WebActLog::prepare(double scale)
{
    // prepare warms the fonts of the same settings and table the constructor uses, so the warmed
    // fonts match the screen's.
    ui::warmFonts(windowSettings, elementTable, scale);
}

WebActLog::WebActLog(show::Show &show)
    : Screen(show, name, windowSettings, elementTable)
    , Command1(element<ui::CommandButton>("Command1"))
    , TimerActlog(element<ui::Timer>("TimerActlog"))
    , Label16(element<ui::Label>("Label16"))
    , Text1(element<ui::TextBox>("Text1"))
{
    // The handlers are connected here, before Form_Load enables Command1 and the timer.
    onEvent(Command1, &ui::CommandButton::Click, &WebActLog::Command1_Click);
    onEvent(TimerActlog, &ui::Timer::expired, &WebActLog::TimerActlog_Timer);
}

void WebActLog::Form_Load()
{
    Label16->setCaption(QStringLiteral("compressor"));
    // The text box is disabled and locked, so these entries can only be read.
    Text1->setText(logbookEntries());
    // With the 2000 interval from the table, TimerActlog_Timer runs about two seconds after this.
    TimerActlog->setEnabled(true);
    Command1->setEnabled(true);
}

// The last screen: its page timer is left running, and the program ends.
void WebActLog::TimerActlog_Timer()
{
    // end(0) is the same call the program makes on a termination signal outside the kiosk.
    m_show.hideScreen(this);
    m_show.end(0);
}

} // namespace screens
