#include "screens/webutil.h"

namespace screens {

using namespace ui;

namespace {

const ElementTable content{
    {"TimerPltBlk", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
};

} // namespace

WebUTIL::WebUTIL(show::Show &show)
    : Screen(show, "webUTIL", content)
    , TimerUtil(element<ui::Timer>("TimerUtil"))
    , TimerPltBlk(element<ui::Timer>("TimerPltBlk"))
{
    connect(TimerUtil, &ui::Timer::expired, this, &WebUTIL::TimerUtil_Timer);
    connect(TimerPltBlk, &ui::Timer::expired, this, &WebUTIL::TimerPltBlk_Timer);
}

void WebUTIL::Form_Load()
{
    startTimers();
}

void WebUTIL::TimerUtil_Timer()
{
    handOver();
}

void WebUTIL::TimerPltBlk_Timer()
{
}

} // namespace screens
