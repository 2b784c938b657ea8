#pragma once
#include <QFont>

// All lettering in the pictures is Liberation Sans. It is loaded from the
// font files themselves, so a different fontconfig setup cannot swap in
// another face and change the output.
namespace picturegen {

// Loads the font files; returns false (and prints why) if they are missing.
bool loadFonts();

// Liberation Sans at an exact pixel size.
QFont sansFont(int pixelSize, bool bold);

} // namespace picturegen
