#include "screens/webactlog.h"

#include "screens/procedures.h"

namespace screens {

using namespace ui;

namespace {

constexpr Colour darkRed = rgb(128, 0, 0);

// The screen sets no font: elements without one show in MS Sans Serif
// 8.25 pt. Label16 stays empty until Form_Load names the machine.
const ElementTable content{
    {"cmdPrev", Kind::CommandButton, 3960, 7920, 1332, 495, Set().Caption("History Page").Enabled(false)},
    {"cmdEnd", Kind::CommandButton, 6840, 7920, 1332, 495, Set().Caption("End").Enabled(false)},
    {"cmdPrint", Kind::CommandButton, 5400, 7920, 1335, 495,
     Set().Caption("       Print           Action Logbook").Enabled(false)},
    {"cmdHlp", Kind::CommandButton, 8280, 7920, 1332, 495, Set().Caption("Help").Enabled(false)},
    {"Text1", Kind::TextBox, 720, 1800, 10215, 4212,
     Set().Enabled(false).MultiLine(true).ScrollBars(3).Locked(true).Font(arial(12, true))},
    {"Label4", Kind::Label, 1560, 1320, 7695, 255,
     Set().Caption("Machine Name && Action taken with  Engineer's Name who has taken the Action and Date")
         .BackColor(sys::titleText).ForeColor(darkRed).Font(arial(9, true))},
    {"Label16", Kind::Label, 3600, 840, 2295, 255,
     Set().BackColor(sys::titleText).ForeColor(darkRed).Alignment(2).Font(arial(12, true))},
    {"imgLogo", Kind::Image, 0, 0, 1452, 1524, Set().Picture(logoPicture).Stretch(true)},
    {"Label1", Kind::Label, 3480, 240, 2652, 372,
     Set().Caption("ACTION  LOGBOOK").BackColor(sys::titleText).ForeColor(rgb(0, 0, 255)).Font(arial(13.5, true))},
};

// One entry per line, no line break after the last.
QString logbookEntries()
{
    return QStringLiteral("Compressor ,Mr. Dorvak,04/25/2000") + lineBreak
        + QStringLiteral("Generator ,Mr. Pellam,04/28/2000");
}

} // namespace

WebActLog::WebActLog(show::Show &show)
    : Screen(show, name, content)
    , TimerActlog(element<ui::Timer>("TimerActlog"))
    , Label16(element<ui::Label>("Label16"))
    , Text1(element<ui::TextBox>("Text1"))
{
    connect(TimerActlog, &ui::Timer::expired, this, &WebActLog::TimerActlog_Timer);
}

void WebActLog::Form_Load()
{
    Label16->setCaption(QStringLiteral("compressor"));
    Text1->setText(logbookEntries());
    startTimers();
}

void WebActLog::TimerActlog_Timer()
{
    handOver();
}

} // namespace screens
