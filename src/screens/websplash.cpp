#include "screens/websplash.h"

namespace screens {

using namespace ui;

namespace {

const ElementTable content{
};

} // namespace

WebSplash::WebSplash(show::Show &show)
    : Screen(show, "webSplash", content)
    , TimerSpl(element<ui::Timer>("TimerSpl"))
{
    connect(TimerSpl, &ui::Timer::expired, this, &WebSplash::TimerSpl_Timer);
}

void WebSplash::Form_Load()
{
    startTimers();
}

void WebSplash::TimerSpl_Timer()
{
    handOver();
}

} // namespace screens
