/*
 * Builds the show's screen sequence once, as a function-local static, from one entry per screen
 * class and the picture files the show reads.
 */
#include "screens/sequence.h"

#include "screens/webactlog.h"
#include "screens/webdept.h"
#include "screens/webhistorypg.h"
#include "screens/webmcly.h"
#include "screens/websplash.h"
#include "screens/webutil.h"

namespace screens {

namespace {

template <class S>
show::ScreenEntry entry()
{
    // Each entry pairs the screen's name with a factory that constructs it for a given show and
    // with its static prepare.
    return {S::name, [](show::Show &show) -> std::unique_ptr<show::Screen> { return std::make_unique<S>(show); },
            &S::prepare};
}

} // namespace

const show::Sequence &sequence()
{
    static const show::Sequence six{
        {entry<WebSplash>(), entry<WebDept>(), entry<WebUTIL>(), entry<WebMcLy>(), entry<WebHistoryPg>(),
         entry<WebActLog>()},
        // In the order the show first reads them.
        {"utilr.ico", "Etpnop.ico", "compr.ico", "gena.ico", "compressor.ico"},
    };
    return six;
}

} // namespace screens
