#include "screens/webmcly.h"

namespace screens {

using namespace ui;

namespace {

const ElementTable content{
    {"TimerRed", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
    {"TimerAct", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
};

} // namespace

WebMcLy::WebMcLy(show::Show &show)
    : Screen(show, "webMcLy", content)
    , TimerMcly(element<ui::Timer>("TimerMcly"))
    , TimerRed(element<ui::Timer>("TimerRed"))
    , TimerAct(element<ui::Timer>("TimerAct"))
{
    connect(TimerMcly, &ui::Timer::expired, this, &WebMcLy::TimerMcly_Timer);
    connect(TimerRed, &ui::Timer::expired, this, &WebMcLy::TimerRed_Timer);
    connect(TimerAct, &ui::Timer::expired, this, &WebMcLy::TimerAct_Timer);
}

void WebMcLy::Form_Load()
{
    startTimers();
}

void WebMcLy::TimerMcly_Timer()
{
    handOver();
}

void WebMcLy::TimerRed_Timer()
{
}

void WebMcLy::TimerAct_Timer()
{
}

} // namespace screens
