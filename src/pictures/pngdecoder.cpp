#include "pictures/pngdecoder.h"

#include "pictures/formatchecks.h"

#include <png.h>

#include <cstring>

namespace pictures::png {

namespace {

// Everything the callbacks and the two steps below touch. Plain data only:
// libpng leaves by longjmp, which must not skip a destructor.
struct Reading {
    const uchar *bytes;
    size_t size;
    size_t at;
    int warnings;
    bool stopped;
};

void onError(png_structp png, png_const_charp)
{
    longjmp(png_jmpbuf(png), 1);
}

// libpng reads only IHDR, PLTE, tRNS, IDAT and IEND (see decode), so its
// warnings are about the pixels: image data cut short, too much or too
// little of it, a bad CRC, an invalid palette or transparency. Each one
// means pixels lost or invented, and refuses the picture. The warnings about
// the other, ancillary chunks (sRGB or gAMA after PLTE, a chunk repeated, an
// unknown sRGB intent, an ICC profile libpng dislikes, a text chunk it
// cannot inflate) never come: the show applies none of those chunks, so
// libpng skips them unread, with no warning.
void onWarning(png_structp png, png_const_charp)
{
    ++static_cast<Reading *>(png_get_error_ptr(png))->warnings;
}

void readBytes(png_structp png, png_bytep into, size_t count)
{
    auto *reading = static_cast<Reading *>(png_get_io_ptr(png));
    if (reading->size - reading->at < count)
        png_error(png, "cut short");
    std::memcpy(into, reading->bytes + reading->at, count);
    reading->at += count;
}

// Reads the header and sets the transforms that give 8-bit BGRA, which is
// QImage::Format_ARGB32 in memory. False on an error.
bool readHeader(png_structp png, png_infop info, png_uint_32 *width, png_uint_32 *height, int *passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    png_read_info(png, info);
    *width = png_get_image_width(png, info);
    *height = png_get_image_height(png, info);
    if (!formats::validSize(*width, *height))
        return true; // the caller refuses it
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    *passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t(*width) * 4;
}

// Reads every pass into the rows, then the chunks after the image data
// (which is where libpng notices data left over). False on an error.
bool readRows(png_structp png, png_infop info, uchar *bits, qsizetype stride, int height, int passes)
{
    if (setjmp(png_jmpbuf(png)))
        return false;
    auto *reading = static_cast<Reading *>(png_get_io_ptr(png));
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            if (decoding::stopRequested()) {
                reading->stopped = true;
                return false;
            }
            png_read_row(png, bits + y * stride, nullptr);
        }
    }
    png_read_end(png, info);
    return true;
}

} // namespace

decoding::Result decode(QByteArrayView file)
{
    Reading reading{reinterpret_cast<const uchar *>(file.data()), size_t(file.size()), 0, 0, false};
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, onError, onWarning);
    if (!png)
        return {};
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return {};
    }
    png_set_read_fn(png, &reading, readBytes);
    // Every chunk but the five that make the pixels is skipped unread: no
    // colour correction is applied, and text and profiles are not inflated.
    png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);

    decoding::Result result;
    png_uint_32 width = 0, height = 0;
    int passes = 1;
    if (readHeader(png, info, &width, &height, &passes)) {
        if (!formats::validSize(width, height)) {
            result.tooLarge = true;
        } else {
            QImage picture(int(width), int(height), QImage::Format_ARGB32);
            // Interlaced passes fill rows bit by bit: start from defined pixels.
            if (passes > 1)
                picture.fill(0);
            if (!picture.isNull()
                && readRows(png, info, picture.bits(), picture.bytesPerLine(), int(height), passes)
                && reading.warnings == 0)
                result.picture = picture;
        }
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (reading.stopped)
        throw decoding::Abandoned();
    return result;
}

} // namespace pictures::png
