#pragma once
#include "ui/elementspec.h"
#include "ui/form.h"

namespace ui {

// Makes ready, ahead, the fonts a screen of this table draws with at a
// scale: their font engines at 1:1 (where captions are broken into lines)
// and enlarged, the letter spacing of the enlarged ones, and the captions'
// letters rasterised into the glyph caches. It draws only into an image
// of its own and changes nothing a screen shows: the screen built later
// then finds it all done instead of doing it inside its hand-over.
void warmFonts(const WindowSettings &window, const ElementTable &elements, double scale);

} // namespace ui
