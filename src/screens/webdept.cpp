/*
 * Builds the factory overview screen from a table of timers, buttons, images, lines, shapes and
 * labels, then runs it as one timed page of the show. Form_Load gives the two plant images their
 * icons and starts both timers. TimerImg, at interval 750, blinks Image1, while TimerDept, at
 * 3000, stops both timers and hands over to the utility screen. Each legend square at the foot
 * sits on the row of its caption, and four short lines draw a box from 2760 to 3000 across and
 * 7440 to 7680 down round the last square.
 */
#include "screens/webdept.h"

#include "screens/webutil.h"
#include "show/show.h"
#include "ui/fontwarming.h"

namespace screens {

using namespace ui;

namespace {

// The window and every label share sys::titleText as background, so the labels show no box of
// their own on it.
const WindowSettings windowSettings{.backColor = sys::titleText, .showInTaskbar = false};

// Image1 and Image2 keep their stored sizes until Form_Load gives them their
// pictures; then each takes its picture's size.
const ElementTable elementTable{
    timer("TimerDept").Interval(3000),
    button("Command1", {9120, 7080, 1215, 495}).Caption("Pause"),
    button("cmdHel", {7680, 7080, 1335, 495}).Caption("Help").Enabled(false),
    timer("TimerImg").Interval(750),
    image("Image1", {3960, 3600, 1500, 510}).Enabled(false),
    image("Image2", {6600, 3600, 1245, 525}).Enabled(false),
    line("Line20", {8520, 1080}, {9000, 1080}),
    line("Line11", {7800, 360}, {8520, 1080}),
    line("Line19", {8520, 480}, {8520, 1080}),
    line("Line13", {8760, 480}, {8760, 1080}),
    shape("Shape6", {8520, 480, 255, 615}).BorderColor(sys::menu).FillColor(rgb(192, 192, 192))
        .FillStyle(FillStyle::Solid),
    image("Image10", {8160, 0, 1020, 900}).Picture(smokePicture),
    line("Line18", {2760, 7440}, {2760, 7680}).BorderWidth(2),
    shape("Shape1", {2760, 6360, 255, 255}).FillColor(red).FillStyle(FillStyle::Solid),
    shape("Shape2", {2760, 6720, 255, 255}).FillColor(lightYellow).FillStyle(FillStyle::Solid),
    shape("Shape3", {2760, 7440, 255, 255}).FillColor(green).FillStyle(FillStyle::Solid),
    shape("Shape4", {2760, 6000, 255, 255}).FillColor(green).FillStyle(FillStyle::Solid),
    line("Line17", {2760, 7440}, {3000, 7440}).BorderWidth(3),
    line("Line16", {3000, 7440}, {3000, 7680}).BorderWidth(3),
    line("Line15", {2760, 7680}, {3000, 7680}).BorderWidth(3),
    shape("Shape5", {2760, 7080, 255, 255}).FillColor(cyan).FillStyle(FillStyle::Solid),
    label("Label2", {3120, 6000, 1935, 255}).Caption("Plants: All machines ok.").BackColor(sys::titleText),
    label("Label3", {3120, 6360, 2295, 255}).Caption("Plants : Machines with warnings").BackColor(sys::titleText),
    label("Label4", {3120, 6720, 2415, 255}).Caption("Needs help from Higherups").BackColor(sys::titleText)
        .Font(msSansSerif(8.25, true)),
    label("Label5", {3120, 7440, 2775, 255}).Caption("All actions are taken as per the report")
        .BackColor(sys::titleText),
    label("Label6", {3120, 7080, 1335, 255}).Caption("Passive Plants").BackColor(sys::titleText),
    line("Line10", {7200, 960}, {7800, 360}),
    line("Line9", {6600, 360}, {7800, 1560}),
    line("Line8", {6600, 360}, {6600, 1440}),
    line("Line7", {6000, 1440}, {6600, 1440}),
    line("Line6", {4920, 360}, {6000, 1440}),
    line("Line5", {4920, 1440}, {4920, 360}),
    line("Line4", {4920, 1440}, {4320, 1440}),
    line("Line3", {3240, 360}, {4320, 1440}),
    line("Line2", {3240, 360}, {3240, 1440}),
    line("Line1", {2280, 1440}, {3240, 1440}),
    image("imgLogo", {0, 0, 1215, 1290}).Picture(logoPicture).Stretch(true),
    label("Label1", {3480, 720, 3495, 495}).Caption("FACTORY  OVERVIEW").BackColor(sys::titleText).ForeColor(blue)
        .Font(msSansSerif(13.5, true)),
};

} // namespace

// Hands both tables, and so every font named in them, to warmFonts. It needs no instance, since
// the tables are file-level constants.
void WebDept::prepare(double scale)
{
    ui::warmFonts(windowSettings, elementTable, scale);
}

// The base Screen is built from the table before any member, so each element() lookup below finds
// an element already made from its row.
WebDept::WebDept(show::Show &show)
    : Screen(show, name, windowSettings, elementTable)
    , Command1(element<ui::CommandButton>("Command1"))
    , TimerDept(element<ui::Timer>("TimerDept"))
    , TimerImg(element<ui::Timer>("TimerImg"))
    , Image1(element<ui::Image>("Image1"))
    , Image2(element<ui::Image>("Image2"))
{
    // The Pause button goes to Command1_Click, which WebDept inherits rather than declares, and
    // each timer's expiry goes to its own handler.
    onEvent(Command1, &ui::CommandButton::Click, &WebDept::Command1_Click);
    onEvent(TimerDept, &ui::Timer::expired, &WebDept::TimerDept_Timer);
    onEvent(TimerImg, &ui::Timer::expired, &WebDept::TimerImg_Timer);
}

// Both timers start only here, so the page's countdown of 3000 and the blink begin together when
// the screen loads.
void WebDept::Form_Load()
{
    Image1->setPicture(loadPicture(QStringLiteral("utilr.ico")));
    Image2->setPicture(loadPicture(QStringLiteral("Etpnop.ico")));
    TimerDept->setEnabled(true);
    TimerImg->setEnabled(true);
    Command1->setEnabled(true);
}

// Both timers are stopped first, so neither fires again for a hidden screen. This screen is then
// hidden before WebUTIL is shown, which keeps one page on view at a time.
void WebDept::TimerDept_Timer()
{
    TimerDept->setEnabled(false);
    TimerImg->setEnabled(false);
    m_show.hideScreen(this);
    m_show.showScreen<WebUTIL>();
}

void WebDept::TimerImg_Timer()
{
    // Each tick flips Image1, so it shows for one tick of 750 and hides for the next. Image2 never
    // blinks. About four flips fall within the page's 3000.
    if (!visible(Image1))
        Image1->setVisible(true);
    else
        Image1->setVisible(false);
}

} // namespace screens
