#pragma once
#include "show/screen.h"

namespace screens {

class WebMcLy : public show::Screen {
    Q_OBJECT
public:
    explicit WebMcLy(show::Show &show);

    void Form_Load() override;
    void TimerMcly_Timer();
    void TimerRed_Timer();
    void TimerAct_Timer();

    ui::Timer *TimerMcly;
    ui::Timer *TimerRed;
    ui::Timer *TimerAct;
};

} // namespace screens
