#include "screens/webdept.h"

#include "ui/picturefile.h"

namespace screens {

using namespace ui;

namespace {

constexpr Colour red = rgb(255, 0, 0);
constexpr Colour green = rgb(0, 255, 0);
constexpr Colour lightYellow = rgb(255, 255, 128);
constexpr Colour cyan = rgb(0, 255, 255);

// Image1 and Image2 keep their stored sizes until Form_Load gives them their
// pictures; then each takes its picture's size.
const ElementTable content{
    {"cmdHel", Kind::CommandButton, 7680, 7080, 1335, 495, Set().Caption("Help").Enabled(false)},
    {"TimerImg", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
    {"Image1", Kind::Image, 3960, 3600, 1500, 510, Set().Enabled(false).Stretch(false)},
    {"Image2", Kind::Image, 6600, 3600, 1245, 525, Set().Enabled(false).Stretch(false)},
    {"Line20", Kind::Line, 8520, 1080, 9000, 1080},
    {"Line11", Kind::Line, 7800, 360, 8520, 1080},
    {"Line19", Kind::Line, 8520, 480, 8520, 1080},
    {"Line13", Kind::Line, 8760, 480, 8760, 1080},
    {"Shape6", Kind::Shape, 8520, 480, 255, 615,
     Set().BorderColor(sys::menu).FillColor(rgb(192, 192, 192)).FillStyle(0)},
    {"Image10", Kind::Image, 8160, 0, 1020, 900, Set().Picture(smokePicture).Stretch(false)},
    {"Line18", Kind::Line, 2760, 7440, 2760, 7680, Set().BorderWidth(2)},
    {"Shape1", Kind::Shape, 2760, 6360, 255, 255, Set().FillColor(red).FillStyle(0)},
    {"Shape2", Kind::Shape, 2760, 6720, 255, 255, Set().FillColor(lightYellow).FillStyle(0)},
    {"Shape3", Kind::Shape, 2760, 7440, 255, 255, Set().FillColor(green).FillStyle(0)},
    {"Shape4", Kind::Shape, 2760, 6000, 255, 255, Set().FillColor(green).FillStyle(0)},
    {"Line17", Kind::Line, 2760, 7440, 3000, 7440, Set().BorderWidth(3)},
    {"Line16", Kind::Line, 3000, 7440, 3000, 7680, Set().BorderWidth(3)},
    {"Line15", Kind::Line, 2760, 7680, 3000, 7680, Set().BorderWidth(3)},
    {"Shape5", Kind::Shape, 2760, 7080, 255, 255, Set().FillColor(cyan).FillStyle(0)},
    {"Label2", Kind::Label, 3120, 6000, 1935, 255, Set().Caption("Plants: All machines ok.").BackColor(sys::titleText)},
    {"Label3", Kind::Label, 3120, 6360, 2295, 255,
     Set().Caption("Plants : Machines with warnings").BackColor(sys::titleText)},
    {"Label4", Kind::Label, 3120, 6720, 2415, 255,
     Set().Caption("Needs help from Higherups").BackColor(sys::titleText).Font(msSansSerif(8.25, true))},
    {"Label5", Kind::Label, 3120, 7440, 2775, 255,
     Set().Caption("All actions are taken as per the report").BackColor(sys::titleText)},
    {"Label6", Kind::Label, 3120, 7080, 1335, 255, Set().Caption("Passive Plants").BackColor(sys::titleText)},
    {"Line10", Kind::Line, 7200, 960, 7800, 360},
    {"Line9", Kind::Line, 6600, 360, 7800, 1560},
    {"Line8", Kind::Line, 6600, 360, 6600, 1440},
    {"Line7", Kind::Line, 6000, 1440, 6600, 1440},
    {"Line6", Kind::Line, 4920, 360, 6000, 1440},
    {"Line5", Kind::Line, 4920, 1440, 4920, 360},
    {"Line4", Kind::Line, 4920, 1440, 4320, 1440},
    {"Line3", Kind::Line, 3240, 360, 4320, 1440},
    {"Line2", Kind::Line, 3240, 360, 3240, 1440},
    {"Line1", Kind::Line, 2280, 1440, 3240, 1440},
    {"imgLogo", Kind::Image, 0, 0, 1215, 1290, Set().Picture(logoPicture).Stretch(true)},
    {"Label1", Kind::Label, 3480, 720, 3495, 495,
     Set().Caption("FACTORY  OVERVIEW").BackColor(sys::titleText).ForeColor(rgb(0, 0, 255))
         .Font(msSansSerif(13.5, true))},
};

} // namespace

WebDept::WebDept(show::Show &show)
    : Screen(show, name, content)
    , TimerDept(element<ui::Timer>("TimerDept"))
    , TimerImg(element<ui::Timer>("TimerImg"))
    , Image1(element<ui::Image>("Image1"))
    , Image2(element<ui::Image>("Image2"))
{
    connect(TimerDept, &ui::Timer::expired, this, &WebDept::TimerDept_Timer);
    connect(TimerImg, &ui::Timer::expired, this, &WebDept::TimerImg_Timer);
}

void WebDept::Form_Load()
{
    Image1->setPicture(loadPictureFile(QStringLiteral("utilr.ico")));
    Image2->setPicture(loadPictureFile(QStringLiteral("Etpnop.ico")));
    startTimers();
}

void WebDept::TimerDept_Timer()
{
    handOver();
}

void WebDept::TimerImg_Timer()
{
    if (!visible(Image1))
        Image1->setVisible(true);
    else
        Image1->setVisible(false);
}

} // namespace screens
