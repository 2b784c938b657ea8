#pragma once
// What the picture decoders share: their outcome, and a way to stop one
// that runs on a thread the program is about to leave behind.
#include <QImage>

namespace pictures::decoding {

// A decoded picture (Format_ARGB32, not premultiplied), or a null one with
// the reason in tooLarge: over formats::maxSide, or else damaged or not
// of a kind the decoders read.
struct Result {
    QImage picture;
    bool tooLarge = false;
};

// Thrown out of a decoder that was told to stop (see pictures::StopDecodingWhen).
struct Abandoned {};

// Whether the decoder running on this thread has been told to stop. Cheap:
// decoders ask once per row or pass.
bool stopRequested();

} // namespace pictures::decoding
