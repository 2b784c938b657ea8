#include "screens/webhistorypg.h"

#include "screens/procedures.h"
#include "ui/picturefile.h"

#include <QStringList>

namespace screens {

using namespace ui;

namespace {

// Where Form_Load puts the layout drawing: right of the logo and the
// heading, just above the history table.
constexpr TwipsBox layoutBox{1400, 10, 10500, 4300};

// Label2 is narrow on purpose: its runs of blanks break the heading into a
// column of short lines.
const ElementTable content{
    {"Picture1", Kind::PictureBox, 3000, 0, 972, 372, Set().BackColor(sys::titleText)},
    {"Text2", Kind::TextBox, 120, 4320, 10575, 3252,
     Set().Enabled(false).MultiLine(true).ScrollBars(3).Locked(true).Font(arial(12, true))},
    {"cmdHlp", Kind::CommandButton, 8040, 8160, 1332, 495, Set().Caption("Help").Enabled(false).Font(msSansSerif(8.25))},
    {"cmdPrint", Kind::CommandButton, 5160, 8160, 1332, 495,
     Set().Caption("Print The History").Enabled(false).Font(msSansSerif(8.25))},
    {"cmdNext", Kind::CommandButton, 6600, 8160, 1332, 495,
     Set().Caption("Action Logbook").Enabled(false).Font(msSansSerif(8.25))},
    {"cmdPrev", Kind::CommandButton, 3720, 8160, 1332, 495,
     Set().Caption("Report Page").Enabled(false).Font(msSansSerif(8.25))},
    {"imgLogo", Kind::Image, 0, 0, 1332, 1404, Set().Picture(logoPicture).Stretch(true)},
    {"Label2", Kind::Label, 0, 1560, 1332, 1572,
     Set().Caption(" HISTORY                           OF         MACHINE :").BackColor(sys::titleText)
         .ForeColor(rgb(0, 0, 255)).Font(arial(13.5, true))},
};

// Every line, the last included, ends with a line break.
QString historyTable()
{
    const QStringList lines{
        QStringLiteral("Vibration Measurements details :"),
        QStringLiteral("Month   Measurement Locations    A   B   C   D   E   F   G    ")
            + QStringLiteral("Maintenance Limit  RMS  mm/s"),
        QStringLiteral("With Load   11") + QStringLiteral("    Measured RMS   mm/s"),
        QStringLiteral("April 2000  Inop.   --  --  --  --  --  --"),
        QStringLiteral("May 2000    4.6 5.3 3.1 3.5 3.3 2.6 2.7"),
        QStringLiteral("June 2000   4.2 3.7 3.1 3.1 3.0 2.9 2.3"),
        QStringLiteral("July 2000   5.8 3.9 2.9 4.2 3.0 2.1 2.8"),
    };
    return lines.join(lineBreak) + lineBreak;
}

} // namespace

WebHistoryPg::WebHistoryPg(show::Show &show)
    : Screen(show, name, content)
    , TimerHisPg(element<ui::Timer>("TimerHisPg"))
    , Picture1(element<ui::PictureBox>("Picture1"))
    , Text2(element<ui::TextBox>("Text2"))
{
    connect(TimerHisPg, &ui::Timer::expired, this, &WebHistoryPg::TimerHisPg_Timer);
}

void WebHistoryPg::Form_Load()
{
    Picture1->setPicture(loadPictureFile(QStringLiteral("compressor.ico")));
    setTop(Picture1, layoutBox.top);
    setLeft(Picture1, layoutBox.left);
    setHeight(Picture1, layoutBox.height);
    setWidth(Picture1, layoutBox.width);
    Text2->setText(historyTable());
    startTimers();
}

void WebHistoryPg::TimerHisPg_Timer()
{
    handOver();
}

} // namespace screens
