#pragma once
#include "show/screen.h"
#include "ui/commandbutton.h"
#include "ui/label.h"
#include "ui/textbox.h"

namespace screens {

class WebActLog : public show::Screen {
    Q_OBJECT
public:
    static constexpr const char *name = "webActLog";

    explicit WebActLog(show::Show &show);
    // Readies the screen\'s fonts at a scale, before it is created.
    static void prepare(double scale);

    void Form_Load() override;
    void TimerActlog_Timer();
    ui::Timer *pageTimer() const override { return TimerActlog; }

    ui::CommandButton *const Command1;
    ui::Timer *const TimerActlog;
    ui::Label *const Label16;
    ui::TextBox *const Text1;
};

} // namespace screens
