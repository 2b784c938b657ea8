#pragma once
#include "show/screen.h"
#include "ui/commandbutton.h"
#include "ui/image.h"

namespace screens {

class WebDept : public show::Screen {
    Q_OBJECT
public:
    static constexpr const char *name = "webDept";

    explicit WebDept(show::Show &show);

    void Form_Load() override;
    void TimerDept_Timer();
    void TimerImg_Timer();
    ui::Timer *pageTimer() const override { return TimerDept; }

    ui::CommandButton *Command1;
    ui::Timer *TimerDept;
    ui::Timer *TimerImg;
    ui::Image *Image1;
    ui::Image *Image2;
};

} // namespace screens
