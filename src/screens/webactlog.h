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

    void Form_Load() override;
    void TimerActlog_Timer();
    ui::Timer *pageTimer() const override { return TimerActlog; }

    ui::CommandButton *Command1;
    ui::Timer *TimerActlog;
    ui::Label *Label16;
    ui::TextBox *Text1;
};

} // namespace screens
