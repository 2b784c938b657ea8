#pragma once
#include <functional>

namespace platform {

// Makes writing to standard error safe however it is connected. A pipe that
// nobody reads would end the program with SIGPIPE at its first message (Qt
// prints some at start-up); ignored, the write just fails. A closed 0, 1 or 2
// is opened on /dev/null, so that no file or X connection opened later takes
// that number and receives the messages. Call it first thing in main.
void protectStandardStreams();

// Catches SIGTERM, SIGINT and SIGHUP from here on, before there is an event
// loop to hand them to: a watchdog thread then ends the program, after the
// grace period below, with the status set by setExitStatus. Call it first
// thing in main, after protectStandardStreams.
void catchTerminationSignals();

// Runs onSignal on the GUI thread when the process gets SIGTERM, SIGINT or
// SIGHUP, so the show ends through its normal path instead of dying mid-way.
//
// That path needs the event loop, and the GUI thread may be busy for a
// while (decoding a picture a screen needs, say). So a watchdog thread
// gives it a few hundred ms and then ends the program itself, with the
// status set by setExitStatus. Another ends the program with status 1, as
// Qt does once it notices, when `displayFd` (a connection to the display
// that nothing else reads, or -1) closes: the display has gone. Either
// removes the runtime folder the program made (RuntimeDirectory) first.
// Signals caught before this call are handled once the event loop runs.
void handleTerminationSignals(std::function<void()> onSignal, int displayFd = -1);

// The status the watchdog ends the program with after a signal: 0 unless
// set (the show sets 1 after a picture failure).
void setExitStatus(int status);

} // namespace platform
