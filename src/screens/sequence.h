#pragma once
// The show's six screens in the order they appear, each created the first
// time the show refers to it, and the picture files their Form_Loads read.
#include "show/show.h"

namespace screens {

const show::Sequence &sequence();

} // namespace screens
