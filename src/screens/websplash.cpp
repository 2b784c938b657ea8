#include "screens/websplash.h"

#include "screens/webdept.h"
#include "show/show.h"
#include "ui/fontwarming.h"

namespace screens {

using namespace ui;

namespace {

// Its own background keeps the default colour: everything lies on Frame1.
const WindowSettings windowSettings{.showInTaskbar = false};

// Everything but the buttons lies on Frame1, an opaque panel larger than the
// window, so the screen's own background never shows. Command1 is stored
// first, so it lies above the panel.
const ElementTable elementTable{
    button("Command1", {10320, 7920, 1215, 495}).Caption("Pause").BackColor(sys::highlight),
    timer("TimerSpl").Interval(3000),
    button("cmdNext", {8880, 7920, 1215, 495}).Caption("Next").Enabled(false),
    button("cmdHelp", {7440, 7920, 1215, 495}).Caption("Help").Enabled(false),
    frame("Frame1", {0, 0, 14250, 10035}).BackColor(sys::titleText).BorderStyle(BorderStyle::None),
    label("Label1", {5280, 2040, 615, 375}).Caption(" to").BackColor(sys::highlightText).ForeColor(red)
        .Font(arial(18, true)).InFrame("Frame1"),
    label("lblmcm", {2040, 4080, 7335, 495}).Caption("Machine  Condition  Monitoring  Software")
        .BackColor(sys::highlightText).ForeColor(rgb(128, 128, 128)).Font(arial(18, true)).InFrame("Frame1"),
    image("imgLogo", {0, 0, 1335, 1455}).Picture(logoPicture).Stretch(true).Enabled(false).InFrame("Frame1"),
    label("lblCopyright", {360, 6360, 2415, 255}).Caption("Copyright").BackColor(sys::titleText).ForeColor(green)
        .Font(arial(8.25)).InFrame("Frame1"),
    label("lblCompany", {360, 6720, 3375, 690})
        .Caption("This software is the property of Quorvane Monitoring Systems. All rights reserved. "
                 "Unauthorised copying is prohibited.")
        .BackColor(sys::titleText).ForeColor(rgb(192, 0, 192)).Font(arial(8.25)).InFrame("Frame1"),
    label("lblWarning", {156, 4320, 6852, 192}).BackColor(sys::titleText).Font(arial(8.25)).InFrame("Frame1"),
    label("lblVersion", {360, 8040, 1275, 285}).Caption("Version 1.0").BackColor(sys::titleText)
        .Alignment(Alignment::Right).AutoSize(true).Font(arial(12, true)).InFrame("Frame1"),
    label("lblProductName", {4200, 3120, 2970, 390}).Caption("Quorvane ").BackColor(sys::titleText).ForeColor(blue)
        .AutoSize(true).Font(arial(16.5, true)).InFrame("Frame1"),
    label("lblLicenseTo", {3000, 240, 5055, 255}).Caption("This product is licensed to: Demonstration Copy")
        .BackColor(sys::titleText).Alignment(Alignment::Center).Font(arial(8.25)).InFrame("Frame1"),
    label("lblCompanyProduct", {4680, 1200, 2070, 420}).Caption(" Welcome    ").BackColor(sys::titleText)
        .ForeColor(rgb(192, 0, 0)).AutoSize(true).Font(arial(18, true)).InFrame("Frame1"),
};

} // namespace

// The tables name Arial fonts from 8.25 pt up to 18 pt bold, and all of them go to warmFonts at
// the given scale.
void WebSplash::prepare(double scale)
{
    ui::warmFonts(windowSettings, elementTable, scale);
}

// Only Command1 and TimerSpl are looked up. The labels are never changed after the table builds
// them, so lblWarning keeps no caption.
WebSplash::WebSplash(show::Show &show)
    : Screen(show, name, windowSettings, elementTable)
    , Command1(element<ui::CommandButton>("Command1"))
    , TimerSpl(element<ui::Timer>("TimerSpl"))
{
    onEvent(Command1, &ui::CommandButton::Click, &WebSplash::Command1_Click);
    onEvent(TimerSpl, &ui::Timer::expired, &WebSplash::TimerSpl_Timer);
}

// No element is changed here; the splash shows as the table stores it.
void WebSplash::Form_Load()
{
    TimerSpl->setEnabled(true);
    Command1->setEnabled(true);
}

// Runs once: TimerSpl is stopped before the handover so it cannot fire again, and then WebDept
// takes this screen's place.
void WebSplash::TimerSpl_Timer()
{
    TimerSpl->setEnabled(false);
    m_show.hideScreen(this);
    m_show.showScreen<WebDept>();
}

} // namespace screens
