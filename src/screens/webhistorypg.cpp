#include "screens/webhistorypg.h"

namespace screens {

using namespace ui;

namespace {

const ElementTable content{
};

} // namespace

WebHistoryPg::WebHistoryPg(show::Show &show)
    : Screen(show, "webHistoryPg", content)
    , TimerHisPg(element<ui::Timer>("TimerHisPg"))
{
    connect(TimerHisPg, &ui::Timer::expired, this, &WebHistoryPg::TimerHisPg_Timer);
}

void WebHistoryPg::Form_Load()
{
    startTimers();
}

void WebHistoryPg::TimerHisPg_Timer()
{
    handOver();
}

} // namespace screens
