#include "screens/webutil.h"

#include "ui/picturefile.h"

namespace screens {

using namespace ui;

namespace {

constexpr Colour red = rgb(255, 0, 0);
constexpr Colour green = rgb(0, 255, 0);
constexpr Colour lightYellow = rgb(255, 255, 128);
constexpr Colour cyan = rgb(0, 255, 255);

// Image2 and Image3 keep their stored sizes until Form_Load gives them their
// pictures; then each takes its picture's size.
const ElementTable content{
    {"TimerPltBlk", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
    {"cmdPrev", Kind::CommandButton, 10200, 6120, 1215, 495, Set().Caption("Previous").Enabled(false)},
    {"cmdNext", Kind::CommandButton, 10200, 5520, 1215, 495, Set().Caption("Next").Enabled(false)},
    {"cmdHelp", Kind::CommandButton, 10200, 6720, 1215, 495, Set().Caption("Help").Enabled(false)},
    {"Image3", Kind::Image, 2520, 3120, 1905, 630, Set().Enabled(false).Stretch(false)},
    {"Image2", Kind::Image, 6960, 3000, 2220, 630, Set().Enabled(false).Stretch(false)},
    {"Line5", Kind::Line, 4200, 7080, 4200, 7320, Set().BorderWidth(3)},
    {"Line1", Kind::Line, 4440, 7080, 4440, 7320, Set().BorderWidth(3)},
    {"Line2", Kind::Line, 4200, 7080, 4440, 7080, Set().BorderWidth(3)},
    {"Line4", Kind::Line, 4200, 7320, 4440, 7320, Set().BorderWidth(3)},
    {"Label1", Kind::Label, 4080, 1440, 3375, 375,
     Set().Caption("MACHINE   OVERVIEW").BackColor(sys::titleText).ForeColor(rgb(0, 0, 255))
         .Font(msSansSerif(13.5, true))},
    {"imgLogo", Kind::Image, 0, 0, 1332, 1404, Set().Picture(logoPicture).Stretch(true)},
    {"Shape1", Kind::Shape, 2040, 7080, 255, 255, Set().FillColor(red).FillStyle(0)},
    {"Shape2", Kind::Shape, 7560, 7080, 255, 255, Set().FillColor(lightYellow).FillStyle(0)},
    {"Shape3", Kind::Shape, 4200, 7080, 255, 255, Set().FillColor(green).FillStyle(0)},
    {"Shape4", Kind::Shape, 2040, 6720, 255, 255, Set().FillColor(green).FillStyle(0)},
    {"Shape5", Kind::Shape, 4200, 6720, 255, 255, Set().FillColor(cyan).FillStyle(0)},
    {"Label2", Kind::Label, 2400, 6720, 1575, 255, Set().Caption("Machines with no fault").BackColor(sys::titleText)},
    {"Label3", Kind::Label, 2400, 7080, 1815, 255, Set().Caption("Machines with warning").BackColor(sys::titleText)},
    {"Label4", Kind::Label, 7920, 7080, 2175, 255,
     Set().Caption("Needs help from Higherups").BackColor(sys::titleText)},
    {"Label5", Kind::Label, 4560, 7080, 2775, 255,
     Set().Caption("All actions are taken as per the report").BackColor(sys::titleText)},
    {"Label6", Kind::Label, 4560, 6720, 1335, 255, Set().Caption("Passive Machines ").BackColor(sys::titleText)},
    {"Label7", Kind::Label, 5160, 360, 1215, 375,
     Set().Caption("UTILITY").BackColor(sys::titleText).ForeColor(rgb(128, 0, 0)).Font(msSansSerif(13.5, true))},
};

} // namespace

WebUTIL::WebUTIL(show::Show &show)
    : Screen(show, name, content)
    , TimerUtil(element<ui::Timer>("TimerUtil"))
    , TimerPltBlk(element<ui::Timer>("TimerPltBlk"))
    , Image2(element<ui::Image>("Image2"))
    , Image3(element<ui::Image>("Image3"))
{
    connect(TimerUtil, &ui::Timer::expired, this, &WebUTIL::TimerUtil_Timer);
    connect(TimerPltBlk, &ui::Timer::expired, this, &WebUTIL::TimerPltBlk_Timer);
}

void WebUTIL::Form_Load()
{
    // The Compressor block first, although Genset is stored before it.
    Image2->setPicture(loadPictureFile(QStringLiteral("compr.ico")));
    Image3->setPicture(loadPictureFile(QStringLiteral("gena.ico")));
    startTimers();
}

void WebUTIL::TimerUtil_Timer()
{
    handOver();
}

void WebUTIL::TimerPltBlk_Timer()
{
    if (!visible(Image2))
        Image2->setVisible(true);
    else
        Image2->setVisible(false);
}

} // namespace screens
