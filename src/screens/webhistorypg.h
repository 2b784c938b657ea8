#pragma once
#include "show/screen.h"

namespace screens {

class WebHistoryPg : public show::Screen {
    Q_OBJECT
public:
    explicit WebHistoryPg(show::Show &show);

    void Form_Load() override;
    void TimerHisPg_Timer();

    ui::Timer *TimerHisPg;
};

} // namespace screens
