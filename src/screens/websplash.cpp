#include "screens/websplash.h"

namespace screens {

using namespace ui;

namespace {

// Everything but the buttons lies on Frame1, an opaque panel larger than the
// window, so the screen's own background never shows.
const ElementTable content{
    {"cmdNext", Kind::CommandButton, 8880, 7920, 1215, 495, Set().Caption("Next").Enabled(false)},
    {"cmdHelp", Kind::CommandButton, 7440, 7920, 1215, 495, Set().Caption("Help").Enabled(false)},
    {"Frame1", Kind::Frame, 0, 0, 14250, 10035, Set().BackColor(sys::titleText).BorderStyle(0)},
    {"Label1", Kind::Label, 5280, 2040, 615, 375,
     Set().Caption(" to").BackColor(sys::highlightText).ForeColor(rgb(255, 0, 0)).Font(arial(18, true)), "Frame1"},
    {"lblmcm", Kind::Label, 2040, 4080, 7335, 495,
     Set().Caption("Machine  Condition  Monitoring  Software").BackColor(sys::highlightText)
         .ForeColor(rgb(128, 128, 128)).Font(arial(18, true)), "Frame1"},
    {"imgLogo", Kind::Image, 0, 0, 1335, 1455, Set().Picture(logoPicture).Stretch(true).Enabled(false), "Frame1"},
    {"lblCopyright", Kind::Label, 360, 6360, 2415, 255,
     Set().Caption("Copyright").BackColor(sys::titleText).ForeColor(rgb(0, 255, 0)).Font(arial(8.25)), "Frame1"},
    {"lblCompany", Kind::Label, 360, 6720, 3375, 690,
     Set().Caption("This software is the property of Quorvane Monitoring Systems. All rights reserved. "
                   "Unauthorised copying is prohibited.")
         .BackColor(sys::titleText).ForeColor(rgb(192, 0, 192)).Font(arial(8.25)), "Frame1"},
    {"lblWarning", Kind::Label, 156, 4320, 6852, 192, Set().BackColor(sys::titleText).Font(arial(8.25)), "Frame1"},
    {"lblVersion", Kind::Label, 360, 8040, 1275, 285,
     Set().Caption("Version 1.0").BackColor(sys::titleText).Alignment(1).AutoSize(true).Font(arial(12, true)),
     "Frame1"},
    {"lblProductName", Kind::Label, 4200, 3120, 2970, 390,
     Set().Caption("Quorvane ").BackColor(sys::titleText).ForeColor(rgb(0, 0, 255)).AutoSize(true)
         .Font(arial(16.5, true)), "Frame1"},
    {"lblLicenseTo", Kind::Label, 3000, 240, 5055, 255,
     Set().Caption("This product is licensed to: Demonstration Copy").BackColor(sys::titleText).Alignment(2)
         .Font(arial(8.25)), "Frame1"},
    {"lblCompanyProduct", Kind::Label, 4680, 1200, 2070, 420,
     Set().Caption(" Welcome    ").BackColor(sys::titleText).ForeColor(rgb(192, 0, 0)).AutoSize(true)
         .Font(arial(18, true)), "Frame1"},
};

} // namespace

WebSplash::WebSplash(show::Show &show)
    : Screen(show, name, content)
    , TimerSpl(element<ui::Timer>("TimerSpl"))
{
    connect(TimerSpl, &ui::Timer::expired, this, &WebSplash::TimerSpl_Timer);
}

void WebSplash::Form_Load()
{
    startTimers();
}

void WebSplash::TimerSpl_Timer()
{
    handOver();
}

} // namespace screens
