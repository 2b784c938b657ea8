// The idle-inhibit protocol's interface tables, which wayland-scanner writes
// as C, compiled as C++ with everything else: no C compiler settings to keep
// in step with each build's (the fuzzing build's are clang's). The client
// header declares each table extern "C" first, so the definitions keep their
// C names and outside linkage. (Its later "hidden" visibility is moot in a
// program, and compilers say so.)
#include "idle-inhibit-unstable-v1-client-protocol.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wattributes"
extern "C" {
#include "idle-inhibit-unstable-v1-protocol.c"
}
#pragma GCC diagnostic pop
