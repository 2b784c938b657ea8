/*
 * Declares the machine layout screen: its name, its load and timer handlers, and the ten elements
 * those handlers use, each fixed at construction as a const pointer.
 */
#pragma once
#include "show/screen.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/picturebox.h"
#include "ui/shape.h"
#include "ui/textbox.h"

namespace screens {

class WebMcLy : public show::Screen {
    Q_OBJECT
public:
    static constexpr const char *name = "webMcLy";

    explicit WebMcLy(show::Show &show);
    // Readies the screen\'s fonts at a scale, before it is created.
    static void prepare(double scale);

    void Form_Load() override;
    void TimerMcly_Timer();
    void TimerRed_Timer();
    void TimerAct_Timer();
    // TimerMcly, not either blink timer, is reported as the page's timer.
    ui::Timer *pageTimer() const override { return TimerMcly; }

    ui::CommandButton *const Command1;
    ui::Timer *const TimerMcly;
    ui::Timer *const TimerRed;
    ui::Timer *const TimerAct;
    ui::PictureBox *const Picture1;
    ui::TextBox *const Text1;
    // Label6 and Shape1 form the red indicator, and Label3 and Shape4 form the A one.
    ui::Label *const Label6;
    ui::Shape *const Shape1;
    ui::Label *const Label3;
    ui::Shape *const Shape4;
};

} // namespace screens
