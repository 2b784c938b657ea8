#pragma once
#include "show/screen.h"

namespace screens {

class WebActLog : public show::Screen {
    Q_OBJECT
public:
    explicit WebActLog(show::Show &show);

    void Form_Load() override;
    void TimerActlog_Timer();

    ui::Timer *TimerActlog;
};

} // namespace screens
