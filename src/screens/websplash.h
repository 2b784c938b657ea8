#pragma once
#include "show/screen.h"
#include "ui/commandbutton.h"

namespace screens {

class WebSplash : public show::Screen {
    Q_OBJECT
public:
    static constexpr const char *name = "webSplash";

    explicit WebSplash(show::Show &show);
    // Readies the screen\'s fonts at a scale, before it is created.
    static void prepare(double scale);

    void Form_Load() override;
    void TimerSpl_Timer();
    ui::Timer *pageTimer() const override { return TimerSpl; }

    ui::CommandButton *const Command1;
    ui::Timer *const TimerSpl;
};

} // namespace screens
