// libFuzzer target for the picture loader: every input is handed to the
// decoding the show runs on a picture file's bytes (format checks, icon
// parsing, libpng, libjpeg, the run-length BMP decoder, Qt's BMP reader).
// Built and run by tools/fuzz.sh; the seed corpus is in corpus/.
#include "pictures/picturefile.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The loader never reads more than 8 MiB of a file.
    if (size > 8 * 1024 * 1024)
        return -1;
    const pictures::DecodedPicture decoded =
        pictures::decodePicture(QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    // A picture is whole and in the promised format, or there is none.
    if (!decoded.picture.isNull()
        && (decoded.picture.format() != QImage::Format_ARGB32 || decoded.picture.width() > 2048
            || decoded.picture.height() > 2048))
        __builtin_trap();
    return 0;
}
