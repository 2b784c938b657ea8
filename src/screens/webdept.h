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
    // Readies the screen\'s fonts at a scale, before it is created.
    static void prepare(double scale);

    void Form_Load() override;
    void TimerDept_Timer();
    void TimerImg_Timer();
    ui::Timer *pageTimer() const override { return TimerDept; }

    ui::CommandButton *const Command1;
    ui::Timer *const TimerDept;
    ui::Timer *const TimerImg;
    ui::Image *const Image1;
    ui::Image *const Image2;
};

} // namespace screens
