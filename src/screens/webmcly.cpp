/*
 * Shows the machine layout page: a drawing of the machine, written findings in Text1, three
 * coloured indicator circles with letters, and a sign-off area whose text boxes and combo box are
 * all disabled. Form_Load places the drawing in layoutBox, writes the findings and starts TimerRed
 * and TimerMcly. TimerRed blinks the red indicator until TimerMcly expires once, stops both timers
 * and passes the show to the history page.
 */
#include "screens/webmcly.h"

#include "screens/geometry.h"
#include "screens/webhistorypg.h"
#include "show/show.h"
#include "ui/fontwarming.h"

namespace screens {

using namespace ui;

namespace {

// Where Form_Load puts the layout drawing: right of the indicators and the
// logo, above the findings.
constexpr TwipsRect layoutBox{1350, 300, 10500, 4300};

// This window background matches the sys::titleText background of Picture1 and of most labels, so
// those elements blend into it.
const WindowSettings windowSettings{.backColor = sys::titleText, .font = arial(10.5, true)};

// Elements without a font show in the screen's Arial 10.5 pt bold. Each
// indicator letter is stored before its circle, so it lies above it.
const ElementTable elementTable{
    timer("TimerMcly").Interval(3000),
    button("Command1", {10440, 4800, 1215, 495}).Caption("Pause").Font(msSansSerif(8.25)),
    timer("TimerAct").Interval(750),
    textBox("txtDtElect", {4440, 8550, 1212, 288}).Enabled(false).Font(arial(10.5)),
    textBox("txtSignElect", {4440, 8280, 1212, 288}).Enabled(false).Font(arial(10.5)),
    button("cmdAllActTkn", {10440, 6600, 1215, 495}).Caption("All Action Taken").BackColor(sys::titleText)
        .Enabled(false).Font(msSansSerif(8.25)),
    button("cmdPrint", {10440, 5400, 1215, 495}).Caption("         Print                Report").Enabled(false)
        .Font(msSansSerif(8.25)),
    button("cmdPrev", {10440, 6000, 1215, 495}).Caption("Dept. Machine Overview").Enabled(false)
        .Font(msSansSerif(8.25)),
    button("cmdHlp", {10440, 7800, 1215, 492}).Caption("Help").Enabled(false).Font(msSansSerif(8.25)),
    button("cmdNext", {10440, 7200, 1215, 495}).Caption("   History of           Machine").Enabled(false)
        .Font(msSansSerif(8.25)),
    textBox("txtSignCivil", {5760, 8250, 1212, 288}).Enabled(false).Font(arial(10.5)),
    textBox("txtDtCivil", {5760, 8520, 1212, 288}).Enabled(false).Font(arial(10.5)),
    textBox("txtSignInstru", {7080, 8280, 1092, 288}).Enabled(false).Font(arial(10.5)),
    textBox("txtDtInstru", {7080, 8520, 1092, 288}).Enabled(false).Font(arial(10.5)),
    textBox("txtSignMech", {3120, 8250, 1212, 288}).Enabled(false).Font(arial(10.5)),
    textBox("txtDtMech", {3120, 8490, 1212, 288}).Enabled(false).Font(arial(10.5)),
    comboBox("CB1", {3120, 7560, 3372, 360}).Enabled(false).Font(arial(10.5)),
    timer("TimerRed").Interval(750),
    textBox("Text1", {840, 4800, 9372, 1935}).Enabled(false).MultiLine(true).ScrollBars(ScrollBars::Vertical)
        .Font(arial(12, true)),
    pictureBox("Picture1", {3360, 480, 972, 372}).BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25)),
    label("Label5", {360, 3120, 375, 255}).Caption("  G").BackColor(green).Enabled(false),
    shape("Shape3", {240, 3000, 615, 495}).Shape(ShapeStyle::Circle).FillColor(green).FillStyle(FillStyle::Solid),
    label("Label9", {6000, 7920, 1095, 255}).Caption("Civil Dept.").BackColor(sys::titleText).Enabled(false)
        .Font(msSansSerif(8.25)),
    label("Label8", {7200, 7920, 975, 255}).Caption("Instru. Dept.").BackColor(sys::titleText).Enabled(false)
        .Font(msSansSerif(8.25)),
    label("lblBy", {1560, 8280, 975, 255}).Caption(" Actioned by").BackColor(sys::titleText).Enabled(false)
        .Font(msSansSerif(8.25)),
    label("lblDate", {1560, 8520, 375, 255}).Caption("Date").BackColor(sys::titleText).Font(msSansSerif(8.25)),
    label("Label7", {3360, 7920, 1095, 255}).Caption("Mech. Dept.").BackColor(sys::titleText).Enabled(false)
        .Font(msSansSerif(8.25)),
    label("Label4", {4680, 7920, 855, 255}).Caption("Elect. Dept.").BackColor(sys::titleText).Enabled(false)
        .Font(msSansSerif(8.25)),
    label("Label1", {4320, 0, 2655, 375}).Caption("MACHINE  LAYOUT").BackColor(sys::titleText).ForeColor(blue)
        .Font(arial(13.5, true)),
    label("Label2", {720, 7560, 2295, 495}).Caption("  Actions taken OR Reasons   for NOT carrying out actions   ")
        .BackColor(sys::titleText).Enabled(false).Font(msSansSerif(8.25)),
    label("Label6", {360, 2400, 375, 255}).Caption("  R").BackColor(red).BackStyle(BackStyle::Transparent)
        .Enabled(false),
    label("Label3", {360, 3840, 375, 255}).Caption("  A").BackColor(sys::titleText).Enabled(false),
    shape("Shape1", {240, 2280, 615, 495}).Shape(ShapeStyle::Circle).FillColor(red).FillStyle(FillStyle::Solid),
    shape("Shape4", {240, 3720, 615, 495}).Shape(ShapeStyle::Circle).FillColor(rgb(255, 255, 255))
        .FillStyle(FillStyle::Solid),
    image("imgLogo", {0, 0, 1332, 1404}).Picture(logoPicture).Stretch(true),
};

// Returns two paragraphs, motor then compressor, joined by one lineBreak, with none after the
// last. Text1 is multi-line with a vertical scroll bar, so the long second paragraph can be
// scrolled.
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

// No instance is needed, since both tables are file-level constants handed to warmFonts.
void WebMcLy::prepare(double scale)
{
    ui::warmFonts(windowSettings, elementTable, scale);
}

// Looks up only the ten elements the code touches: the three timers, Command1, Picture1, Text1,
// and the two label-and-circle pairs that blink.
WebMcLy::WebMcLy(show::Show &show)
    : Screen(show, name, windowSettings, elementTable)
    , Command1(element<ui::CommandButton>("Command1"))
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
    // Command1's click goes to Command1_Click, which WebMcLy inherits rather than declares.
    onEvent(Command1, &ui::CommandButton::Click, &WebMcLy::Command1_Click);
    onEvent(TimerMcly, &ui::Timer::expired, &WebMcLy::TimerMcly_Timer);
    onEvent(TimerRed, &ui::Timer::expired, &WebMcLy::TimerRed_Timer);
    onEvent(TimerAct, &ui::Timer::expired, &WebMcLy::TimerAct_Timer);
}

// The four setters move Picture1 from its stored {3360, 480, 972, 372} into layoutBox. Its left of
// 1350 clears the 1332-wide logo, and its bottom of 300 + 4300 = 4600 stays above Text1 at 4800.
void WebMcLy::Form_Load()
{
    Picture1->setPicture(loadPicture(QStringLiteral("compressor.ico")));
    setTop(Picture1, layoutBox.top);
    setLeft(Picture1, layoutBox.left);
    setHeight(Picture1, layoutBox.height);
    setWidth(Picture1, layoutBox.width);
    Text1->setText(findings());
    // TimerRed starts with the page timer, so the red circle blinks for the whole page, while
    // TimerAct stays off.
    TimerRed->setEnabled(true);
    TimerMcly->setEnabled(true);
    Command1->setEnabled(true);
}

// Runs once per visit: it stops the page timer and the blink, leaving Shape1 and Label6 as the
// last tick set them. It then hides this screen before WebHistoryPg is shown. With 3000 against
// 750, about four ticks run first.
void WebMcLy::TimerMcly_Timer()
{
    TimerMcly->setEnabled(false);
    TimerRed->setEnabled(false);
    m_show.hideScreen(this);
    m_show.showScreen<WebHistoryPg>();
}

// The letter follows its circle: only the circle's Visible is read.
void WebMcLy::TimerRed_Timer()
{
    // The label is shown before its circle and hidden after it, and each tick gives both the same
    // value.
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
    // This is the same flip as TimerRed_Timer, reading Shape4 for the A circle and setting Label3
    // to match.
    if (!visible(Shape4)) {
        Label3->setVisible(true);
        Shape4->setVisible(true);
    } else {
        Shape4->setVisible(false);
        Label3->setVisible(false);
    }
}

} // namespace screens
