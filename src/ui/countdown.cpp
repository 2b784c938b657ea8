#include "ui/countdown.h"

// Alone in its file: a program that defines countdownFor itself (the test
// build) leaves this object out of the link.
namespace ui {

int countdownFor(int interval)
{
    return interval;
}

} // namespace ui
