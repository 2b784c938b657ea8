#include "screens/webmcly.h"

#include "screens/procedures.h"
#include "ui/picturefile.h"

namespace screens {

using namespace ui;

namespace {

// Where Form_Load puts the layout drawing: right of the indicators and the
// logo, above the findings.
constexpr TwipsBox layoutBox{1350, 300, 10500, 4300};

// Elements without a font show in the screen's Arial 10.5 pt bold. Each
// indicator letter is stored before its circle, so it lies above it.
const ElementTable content{
    {"TimerAct", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
    {"txtDtElect", Kind::TextBox, 4440, 8550, 1212, 288, Set().Enabled(false).Font(arial(10.5))},
    {"txtSignElect", Kind::TextBox, 4440, 8280, 1212, 288, Set().Enabled(false).Font(arial(10.5))},
    {"cmdAllActTkn", Kind::CommandButton, 10440, 6600, 1215, 495,
     Set().Caption("All Action Taken").BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25))},
    {"cmdPrint", Kind::CommandButton, 10440, 5400, 1215, 495,
     Set().Caption("         Print                Report").Enabled(false).Font(msSansSerif(8.25))},
    {"cmdPrev", Kind::CommandButton, 10440, 6000, 1215, 495,
     Set().Caption("Dept. Machine Overview").Enabled(false).Font(msSansSerif(8.25))},
    {"cmdHlp", Kind::CommandButton, 10440, 7800, 1215, 492, Set().Caption("Help").Enabled(false).Font(msSansSerif(8.25))},
    {"cmdNext", Kind::CommandButton, 10440, 7200, 1215, 495,
     Set().Caption("   History of           Machine").Enabled(false).Font(msSansSerif(8.25))},
    {"txtSignCivil", Kind::TextBox, 5760, 8250, 1212, 288, Set().Enabled(false).Font(arial(10.5))},
    {"txtDtCivil", Kind::TextBox, 5760, 8520, 1212, 288, Set().Enabled(false).Font(arial(10.5))},
    {"txtSignInstru", Kind::TextBox, 7080, 8280, 1092, 288, Set().Enabled(false).Font(arial(10.5))},
    {"txtDtInstru", Kind::TextBox, 7080, 8520, 1092, 288, Set().Enabled(false).Font(arial(10.5))},
    {"txtSignMech", Kind::TextBox, 3120, 8250, 1212, 288, Set().Enabled(false).Font(arial(10.5))},
    {"txtDtMech", Kind::TextBox, 3120, 8490, 1212, 288, Set().Enabled(false).Font(arial(10.5))},
    {"CB1", Kind::ComboBox, 3120, 7560, 3372, 360, Set().Enabled(false).Font(arial(10.5))},
    {"TimerRed", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
    {"Text1", Kind::TextBox, 840, 4800, 9372, 1935,
     Set().Enabled(false).MultiLine(true).ScrollBars(2).Font(arial(12, true))},
    {"Picture1", Kind::PictureBox, 3360, 480, 972, 372,
     Set().BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25))},
    {"Label5", Kind::Label, 360, 3120, 375, 255, Set().Caption("  G").BackColor(rgb(0, 255, 0)).Enabled(false)},
    {"Shape3", Kind::Shape, 240, 3000, 615, 495, Set().Shape(3).FillColor(rgb(0, 255, 0)).FillStyle(0)},
    {"Label9", Kind::Label, 6000, 7920, 1095, 255,
     Set().Caption("Civil Dept.").BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25))},
    {"Label8", Kind::Label, 7200, 7920, 975, 255,
     Set().Caption("Instru. Dept.").BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25))},
    {"lblBy", Kind::Label, 1560, 8280, 975, 255,
     Set().Caption(" Actioned by").BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25))},
    {"lblDate", Kind::Label, 1560, 8520, 375, 255,
     Set().Caption("Date").BackColor(sys::titleText).Font(msSansSerif(8.25))},
    {"Label7", Kind::Label, 3360, 7920, 1095, 255,
     Set().Caption("Mech. Dept.").BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25))},
    {"Label4", Kind::Label, 4680, 7920, 855, 255,
     Set().Caption("Elect. Dept.").BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25))},
    {"Label1", Kind::Label, 4320, 0, 2655, 375,
     Set().Caption("MACHINE  LAYOUT").BackColor(sys::titleText).ForeColor(rgb(0, 0, 255)).Font(arial(13.5, true))},
    {"Label2", Kind::Label, 720, 7560, 2295, 495,
     Set().Caption("  Actions taken OR Reasons   for NOT carrying out actions   ").BackColor(sys::titleText)
         .Enabled(false).Font(msSansSerif(8.25))},
    {"Label6", Kind::Label, 360, 2400, 375, 255,
     Set().Caption("  R").BackColor(rgb(255, 0, 0)).BackStyle(0).Enabled(false)},
    {"Label3", Kind::Label, 360, 3840, 375, 255, Set().Caption("  A").BackColor(sys::titleText).Enabled(false)},
    {"Shape1", Kind::Shape, 240, 2280, 615, 495, Set().Shape(3).FillColor(rgb(255, 0, 0)).FillStyle(0)},
    {"Shape4", Kind::Shape, 240, 3720, 615, 495, Set().Shape(3).FillColor(rgb(255, 255, 255)).FillStyle(0)},
    {"imgLogo", Kind::Image, 0, 0, 1332, 1404, Set().Picture(logoPicture).Stretch(true)},
};

QString findings()
{
    return QStringLiteral("Motor : The vibration measurements were carried out at bearings A & B as depicted "
                          "above. No major fault detected.")
        + lineBreak
        + QStringLiteral("Compressor : The vibration measurements were carried out at bearings C & D as "
                         "depicted above. Unbalance related vibrations at C have increased since last "
                         "measurements from 13 to 15 mm/s. Please check Pulley lock nut for looseness. Please "
                         "check for loose belts. Also please inspect the Pulley. This machine is maintaining "
                         "its last reported condition but vibrations are on higher side. Please check as per "
                         "our last report.");
}

} // namespace

WebMcLy::WebMcLy(show::Show &show)
    : Screen(show, name, content)
    , TimerMcly(element<ui::Timer>("TimerMcly"))
    , TimerRed(element<ui::Timer>("TimerRed"))
    , TimerAct(element<ui::Timer>("TimerAct"))
    , Picture1(element<ui::PictureBox>("Picture1"))
    , Text1(element<ui::TextBox>("Text1"))
    , Label6(element<ui::Label>("Label6"))
    , Shape1(element<ui::Shape>("Shape1"))
    , Label3(element<ui::Label>("Label3"))
    , Shape4(element<ui::Shape>("Shape4"))
{
    connect(TimerMcly, &ui::Timer::expired, this, &WebMcLy::TimerMcly_Timer);
    connect(TimerRed, &ui::Timer::expired, this, &WebMcLy::TimerRed_Timer);
    connect(TimerAct, &ui::Timer::expired, this, &WebMcLy::TimerAct_Timer);
}

void WebMcLy::Form_Load()
{
    Picture1->setPicture(loadPictureFile(QStringLiteral("compressor.ico")));
    setTop(Picture1, layoutBox.top);
    setLeft(Picture1, layoutBox.left);
    setHeight(Picture1, layoutBox.height);
    setWidth(Picture1, layoutBox.width);
    Text1->setText(findings());
    startTimers();
}

void WebMcLy::TimerMcly_Timer()
{
    handOver();
}

// The letter follows its circle: only the circle's Visible is read.
void WebMcLy::TimerRed_Timer()
{
    if (!visible(Shape1)) {
        Label6->setVisible(true);
        Shape1->setVisible(true);
    } else {
        Shape1->setVisible(false);
        Label6->setVisible(false);
    }
}

// The same blink for the action indicator. TimerAct is never started, so
// the show never runs this.
void WebMcLy::TimerAct_Timer()
{
    if (!visible(Shape4)) {
        Label3->setVisible(true);
        Shape4->setVisible(true);
    } else {
        Shape4->setVisible(false);
        Label3->setVisible(false);
    }
}

} // namespace screens
