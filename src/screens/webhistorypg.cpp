/*
 * Shows the machine history page: a heading, the logo, a layout drawing in Picture1, and a
 * read-only table of vibration readings in Text2. Form_Load moves and stretches Picture1 into
 * layoutBox, fills Text2 from historyTable and starts TimerHisPg. The first expiry of TimerHisPg
 * stops it and passes the show to the action log screen.
 */
#include "screens/webhistorypg.h"

#include "screens/geometry.h"
#include "screens/webactlog.h"
#include "show/show.h"
#include "ui/fontwarming.h"

#include <QStringList>

namespace screens {

using namespace ui;

namespace {

// Where Form_Load puts the layout drawing: right of the logo and the
// heading, just above the history table.
constexpr TwipsRect layoutBox{1400, 10, 10500, 4300};

// Every button, the text box and the heading set their own fonts, so this Arial 10.5 pt bold
// reaches only elements that set none.
const WindowSettings windowSettings{.backColor = sys::titleText, .font = arial(10.5, true)};

// Label2 is narrow on purpose: its runs of blanks break the heading into a
// column of short lines.
const ElementTable elementTable{
    timer("TimerHisPg").Interval(3000),
    button("Command1", {9480, 8160, 1215, 495}).Caption("Pause").Font(msSansSerif(8.25)),
    pictureBox("Picture1", {3000, 0, 972, 372}).BackColor(sys::titleText),
    textBox("Text2", {120, 4320, 10575, 3252}).Enabled(false).MultiLine(true).ScrollBars(ScrollBars::Both)
        .Locked(true).Font(arial(12, true)),
    button("cmdHlp", {8040, 8160, 1332, 495}).Caption("Help").Enabled(false).Font(msSansSerif(8.25)),
    button("cmdPrint", {5160, 8160, 1332, 495}).Caption("Print The History").Enabled(false).Font(msSansSerif(8.25)),
    button("cmdNext", {6600, 8160, 1332, 495}).Caption("Action Logbook").Enabled(false).Font(msSansSerif(8.25)),
    button("cmdPrev", {3720, 8160, 1332, 495}).Caption("Report Page").Enabled(false).Font(msSansSerif(8.25)),
    image("imgLogo", {0, 0, 1332, 1404}).Picture(logoPicture).Stretch(true),
    label("Label2", {0, 1560, 1332, 1572}).Caption(" HISTORY                           OF         MACHINE :")
        .BackColor(sys::titleText).ForeColor(blue).Font(arial(13.5, true)),
};

// Every line, the last included, ends with a line break.
QString historyTable()
{
    // The second and third rows are each built from two literals joined with +. Seven rows give
    // seven breaks in the returned text.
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

void WebHistoryPg::prepare(double scale)
{
    ui::warmFonts(windowSettings, elementTable, scale);
}

// Only the four elements that the code touches are looked up; every other row is drawn as stored.
WebHistoryPg::WebHistoryPg(show::Show &show)
    : Screen(show, name, windowSettings, elementTable)
    , Command1(element<ui::CommandButton>("Command1"))
    , TimerHisPg(element<ui::Timer>("TimerHisPg"))
    , Picture1(element<ui::PictureBox>("Picture1"))
    , Text2(element<ui::TextBox>("Text2"))
{
    onEvent(Command1, &ui::CommandButton::Click, &WebHistoryPg::Command1_Click);
    onEvent(TimerHisPg, &ui::Timer::expired, &WebHistoryPg::TimerHisPg_Timer);
}

// The four setters replace Picture1's stored rect with layoutBox. Its left moves from 3000 to
// 1400, clear of the 1332-wide logo and heading, and its bottom becomes 10 + 4300 = 4310, just
// above Text2 at 4320.
void WebHistoryPg::Form_Load()
{
    Picture1->setPicture(loadPicture(QStringLiteral("compressor.ico")));
    setTop(Picture1, layoutBox.top);
    setLeft(Picture1, layoutBox.left);
    setHeight(Picture1, layoutBox.height);
    setWidth(Picture1, layoutBox.width);
    Text2->setText(historyTable());
    TimerHisPg->setEnabled(true);
    Command1->setEnabled(true);
}

// The timer is stopped before the screen is hidden, so it cannot fire again here, and then
// WebActLog is shown in this screen's place.
void WebHistoryPg::TimerHisPg_Timer()
{
    TimerHisPg->setEnabled(false);
    m_show.hideScreen(this);
    m_show.showScreen<WebActLog>();
}

} // namespace screens
