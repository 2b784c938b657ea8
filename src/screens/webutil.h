#pragma once
#include "show/screen.h"
#include "ui/commandbutton.h"
#include "ui/image.h"

namespace screens {

class WebUTIL : public show::Screen {
    Q_OBJECT
public:
    static constexpr const char *name = "webUTIL";

    explicit WebUTIL(show::Show &show);
    // Readies the screen\'s fonts at a scale, before it is created.
    static void prepare(double scale);

    void Form_Load() override;
    void TimerUtil_Timer();
    void TimerPltBlk_Timer();
    ui::Timer *pageTimer() const override { return TimerUtil; }

    ui::CommandButton *const Command1;
    ui::Timer *const TimerUtil;
    ui::Timer *const TimerPltBlk;
    ui::Image *const Image2;
    ui::Image *const Image3;
};

} // namespace screens
