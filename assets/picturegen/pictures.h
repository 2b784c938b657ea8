#pragma once
#include <QImage>

// One function per picture. Each returns the finished image at its final
// size; main.cpp decides the file format. Everything is drawn from code with
// fixed numbers (and a fixed-seed generator for the smoke), so the output is
// the same on every run.
namespace picturegen {

// Built into the show (assets/).
QImage drawLogo();          // 80 x 80, opaque, the Quorvane emblem
QImage drawSmoke();         // 68 x 60, Indexed8 black/white smoke puff
QImage drawAppIcon(int size); // size x size window icon; 16 px has a simpler drawing of its own
QByteArray appIconSvg();      // the 32 px drawing as a scalable SVG

// Sample files (samples/), in the style of the overview screens' legends.
QImage drawUtilityBlock();    // red, "UTILITY"
QImage drawEtpBlock();        // green, "E.T.P."
QImage drawCompressorBlock(); // red, "COMPRESSOR"
QImage drawGensetBlock();     // green with the heavy frame, "GENSET"
QImage drawCompressorLayout(); // 692 x 279 motor-belt-compressor drawing

} // namespace picturegen
