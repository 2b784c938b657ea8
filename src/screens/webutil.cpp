/*
 * Shows the utility overview: the Genset and Compressor blocks as images, a colour legend and
 * disabled navigation buttons. Form_Load gives both blocks their icons and starts TimerPltBlk and
 * TimerUtil. TimerPltBlk blinks the Compressor block, and the first expiry of TimerUtil stops both
 * timers and passes the show to the machine layout page. Four lines outline the green square at
 * 4200, 7080, the one beside "All actions are taken as per the report".
 */
#include "screens/webutil.h"

#include "screens/webmcly.h"
#include "show/show.h"
#include "ui/fontwarming.h"

namespace screens {

using namespace ui;

namespace {

// This is the same window as the factory overview: a sys::titleText background and showInTaskbar
// false.
const WindowSettings windowSettings{.backColor = sys::titleText, .showInTaskbar = false};

// Image2 and Image3 keep their stored sizes until Form_Load gives them their
// pictures; then each takes its picture's size.
const ElementTable elementTable{
    timer("TimerUtil").Interval(3000),
    button("Command1", {10200, 4920, 1215, 495}).Caption("Pause"),
    timer("TimerPltBlk").Interval(750),
    button("cmdPrev", {10200, 6120, 1215, 495}).Caption("Previous").Enabled(false),
    button("cmdNext", {10200, 5520, 1215, 495}).Caption("Next").Enabled(false),
    button("cmdHelp", {10200, 6720, 1215, 495}).Caption("Help").Enabled(false),
    image("Image3", {2520, 3120, 1905, 630}).Enabled(false),
    image("Image2", {6960, 3000, 2220, 630}).Enabled(false),
    line("Line5", {4200, 7080}, {4200, 7320}).BorderWidth(3),
    line("Line1", {4440, 7080}, {4440, 7320}).BorderWidth(3),
    line("Line2", {4200, 7080}, {4440, 7080}).BorderWidth(3),
    line("Line4", {4200, 7320}, {4440, 7320}).BorderWidth(3),
    label("Label1", {4080, 1440, 3375, 375}).Caption("MACHINE   OVERVIEW").BackColor(sys::titleText).ForeColor(blue)
        .Font(msSansSerif(13.5, true)),
    image("imgLogo", {0, 0, 1332, 1404}).Picture(logoPicture).Stretch(true),
    shape("Shape1", {2040, 7080, 255, 255}).FillColor(red).FillStyle(FillStyle::Solid),
    shape("Shape2", {7560, 7080, 255, 255}).FillColor(lightYellow).FillStyle(FillStyle::Solid),
    shape("Shape3", {4200, 7080, 255, 255}).FillColor(green).FillStyle(FillStyle::Solid),
    shape("Shape4", {2040, 6720, 255, 255}).FillColor(green).FillStyle(FillStyle::Solid),
    shape("Shape5", {4200, 6720, 255, 255}).FillColor(cyan).FillStyle(FillStyle::Solid),
    label("Label2", {2400, 6720, 1575, 255}).Caption("Machines with no fault").BackColor(sys::titleText),
    label("Label3", {2400, 7080, 1815, 255}).Caption("Machines with warning").BackColor(sys::titleText),
    label("Label4", {7920, 7080, 2175, 255}).Caption("Needs help from Higherups").BackColor(sys::titleText),
    label("Label5", {4560, 7080, 2775, 255}).Caption("All actions are taken as per the report")
        .BackColor(sys::titleText),
    label("Label6", {4560, 6720, 1335, 255}).Caption("Passive Machines ").BackColor(sys::titleText),
    label("Label7", {5160, 360, 1215, 375}).Caption("UTILITY").BackColor(sys::titleText).ForeColor(darkRed)
        .Font(msSansSerif(13.5, true)),
};

} // namespace

void WebUTIL::prepare(double scale)
{
    ui::warmFonts(windowSettings, elementTable, scale);
}

// Of the table's rows, only Command1, the two timers and the two block images are looked up; the
// legend is drawn as stored.
WebUTIL::WebUTIL(show::Show &show)
    : Screen(show, name, windowSettings, elementTable)
    , Command1(element<ui::CommandButton>("Command1"))
    , TimerUtil(element<ui::Timer>("TimerUtil"))
    , TimerPltBlk(element<ui::Timer>("TimerPltBlk"))
    , Image2(element<ui::Image>("Image2"))
    , Image3(element<ui::Image>("Image3"))
{
    onEvent(Command1, &ui::CommandButton::Click, &WebUTIL::Command1_Click);
    onEvent(TimerUtil, &ui::Timer::expired, &WebUTIL::TimerUtil_Timer);
    onEvent(TimerPltBlk, &ui::Timer::expired, &WebUTIL::TimerPltBlk_Timer);
}

void WebUTIL::Form_Load()
{
    // The Compressor block first, although Genset is stored before it.
    Image2->setPicture(loadPicture(QStringLiteral("compr.ico")));
    Image3->setPicture(loadPicture(QStringLiteral("gena.ico")));
    // The blink starts in the same load as the page timer, so about four ticks of 750 fall within
    // the page's 3000.
    TimerPltBlk->setEnabled(true);
    TimerUtil->setEnabled(true);
    Command1->setEnabled(true);
}

// Both timers are stopped before the screen is hidden, so neither fires for the hidden screen.
// Image2 stays shown or hidden as the last tick set it.
void WebUTIL::TimerUtil_Timer()
{
    TimerUtil->setEnabled(false);
    TimerPltBlk->setEnabled(false);
    m_show.hideScreen(this);
    m_show.showScreen<WebMcLy>();
}

void WebUTIL::TimerPltBlk_Timer()
{
    // Each tick flips Image2, while Image3, the Genset block, never blinks.
    if (!visible(Image2))
        Image2->setVisible(true);
    else
        Image2->setVisible(false);
}

} // namespace screens
