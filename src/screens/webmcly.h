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

    void Form_Load() override;
    void TimerMcly_Timer();
    void TimerRed_Timer();
    void TimerAct_Timer();
    ui::Timer *pageTimer() const override { return TimerMcly; }

    ui::CommandButton *Command1;
    ui::Timer *TimerMcly;
    ui::Timer *TimerRed;
    ui::Timer *TimerAct;
    ui::PictureBox *Picture1;
    ui::TextBox *Text1;
    ui::Label *Label6;
    ui::Shape *Shape1;
    ui::Label *Label3;
    ui::Shape *Shape4;
};

} // namespace screens
