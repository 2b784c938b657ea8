#pragma once
#include <functional>

namespace show {

// Runs onSignal on the GUI thread when the process gets SIGTERM, SIGINT or
// SIGHUP, so the show ends through its normal path instead of dying mid-way.
void handleTerminationSignals(std::function<void()> onSignal);

} // namespace show
