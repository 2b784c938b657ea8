#pragma once

namespace ui {

// Sets the classic 3D widget style and the standard system colours on the
// application, the same on every desktop. Called once, before any screen is
// built, by the program and by every tool and test that builds screens.
void applyClassicLook();

} // namespace ui
