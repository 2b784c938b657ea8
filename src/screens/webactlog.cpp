#include "screens/webactlog.h"

namespace screens {

using namespace ui;

namespace {

const ElementTable content{
};

} // namespace

WebActLog::WebActLog(show::Show &show)
    : Screen(show, "webActLog", content)
    , TimerActlog(element<ui::Timer>("TimerActlog"))
{
    connect(TimerActlog, &ui::Timer::expired, this, &WebActLog::TimerActlog_Timer);
}

void WebActLog::Form_Load()
{
    startTimers();
}

void WebActLog::TimerActlog_Timer()
{
    handOver();
}

} // namespace screens
