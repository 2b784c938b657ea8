#pragma once
// The whole program, from its first line to its exit status: the show, or
// the kiosk's rounds, wired from the six screens. main() (main.cpp) runs it
// as it is; the test copy of the program (tests/timing/main.cpp) installs a
// countdown of its own first.
namespace program {

int run(int argc, char *argv[]);

} // namespace program
