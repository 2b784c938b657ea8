#pragma once
#include <functional>

namespace show {

// Makes writing to standard error safe however it is connected. A pipe that
// nobody reads would end the program with SIGPIPE at its first message (Qt
// prints some at start-up); ignored, the write just fails. A closed 0, 1 or 2
// is opened on /dev/null, so that no file or X connection opened later takes
// that number and receives the messages. Call it first thing in main.
void protectStandardStreams();

// Runs onSignal on the GUI thread when the process gets SIGTERM, SIGINT or
// SIGHUP, so the show ends through its normal path instead of dying mid-way.
void handleTerminationSignals(std::function<void()> onSignal);

} // namespace show
