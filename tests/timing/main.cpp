// The test copy of the program, build/tests/quorvane-show-testtiming: the
// program itself (src/program.cpp), its timers counting the share of their
// time that QUORVANE_TEST_TIMER_PERCENT asks for (countdown.h).
#include "program.h"
#include "timing/countdown.h"

int main(int argc, char *argv[])
{
    testtiming::installCountdown();
    return program::run(argc, argv);
}
