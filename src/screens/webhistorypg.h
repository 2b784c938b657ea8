#pragma once
#include "show/screen.h"
#include "ui/commandbutton.h"
#include "ui/picturebox.h"
#include "ui/textbox.h"

namespace screens {

class WebHistoryPg : public show::Screen {
    Q_OBJECT
public:
    static constexpr const char *name = "webHistoryPg";

    explicit WebHistoryPg(show::Show &show);
    // Readies the screen\'s fonts at a scale, before it is created.
    static void prepare(double scale);

    void Form_Load() override;
    void TimerHisPg_Timer();
    ui::Timer *pageTimer() const override { return TimerHisPg; }

    ui::CommandButton *const Command1;
    ui::Timer *const TimerHisPg;
    ui::PictureBox *const Picture1;
    ui::TextBox *const Text2;
};

} // namespace screens
