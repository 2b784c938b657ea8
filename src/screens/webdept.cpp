#include "screens/webdept.h"

namespace screens {

using namespace ui;

namespace {

const ElementTable content{
    {"TimerImg", Kind::Timer, 0, 0, 0, 0, Set().Enabled(false).Interval(750)},
};

} // namespace

WebDept::WebDept(show::Show &show)
    : Screen(show, "webDept", content)
    , TimerDept(element<ui::Timer>("TimerDept"))
    , TimerImg(element<ui::Timer>("TimerImg"))
{
    connect(TimerDept, &ui::Timer::expired, this, &WebDept::TimerDept_Timer);
    connect(TimerImg, &ui::Timer::expired, this, &WebDept::TimerImg_Timer);
}

void WebDept::Form_Load()
{
    startTimers();
}

void WebDept::TimerDept_Timer()
{
    handOver();
}

void WebDept::TimerImg_Timer()
{
}

} // namespace screens
