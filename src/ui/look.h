#pragma once

namespace ui {

// Sets the classic 3D widget style and the standard system colours on the
// application, the same on every desktop. Safe to call more than once.
void applyClassicLook();

} // namespace ui
