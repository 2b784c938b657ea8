#include "pictures/jpegdecoder.h"

#include "pictures/formatchecks.h"

#include <csetjmp>
#include <cstdio>
#include <jpeglib.h>
#include <jerror.h>

namespace pictures::jpeg {

namespace {

// The decompressor's error manager, extended. Plain data only: libjpeg
// leaves by longjmp, which must not skip a destructor.
struct Errors {
    jpeg_error_mgr manager;
    jmp_buf jump;
    qsizetype zerosBeforeEnd; // of the stream being decoded
    int warnings;
    bool stopped;
};

void onError(j_common_ptr info)
{
    longjmp(reinterpret_cast<Errors *>(info->err)->jump, 1);
}

// Warnings that change no pixel, and so do not refuse a picture:
// - JWRN_EXTRANEOUS_DATA for zero bytes between the last scan's coded data
//   and the end marker, which writers leave as padding. Only when every
//   byte libjpeg skipped is such a zero: coded data it left unread means
//   it lost its way in damaged data (libjpeg-turbo decodes an invalid code
//   as zero without a word), and then the skipped bytes are data.
// - JWRN_JFIF_MAJOR, a JFIF version other than 1.x: the header's version
//   and density change nothing the decoder does.
// Every other warning (data cut short and filled in grey, corrupt coded
// data, a bad Huffman or arithmetic code, an inconsistent progression, an
// unknown Adobe colour transform) means pixels lost or invented.
bool changesNoPixel(const jpeg_error_mgr &message, qsizetype zerosBeforeEnd)
{
    constexpr int endOfImage = 0xd9;
    switch (message.msg_code) {
    case JWRN_EXTRANEOUS_DATA:
        return message.msg_parm.i[1] == endOfImage && message.msg_parm.i[0] <= zerosBeforeEnd;
    case JWRN_JFIF_MAJOR:
        return true;
    default:
        return false;
    }
}

// Level -1 is a warning about the data; higher levels are trace messages.
void onMessage(j_common_ptr info, int level)
{
    auto *errors = reinterpret_cast<Errors *>(info->err);
    if (level < 0 && !changesNoPixel(errors->manager, errors->zerosBeforeEnd))
        ++errors->warnings;
}

void noOutput(j_common_ptr) {}

// Called between passes and every few rows of a pass.
void onProgress(j_common_ptr info)
{
    if (decoding::stopRequested()) {
        auto *errors = reinterpret_cast<Errors *>(info->err);
        errors->stopped = true;
        longjmp(errors->jump, 1);
    }
}

bool isCmyk(J_COLOR_SPACE space) { return space == JCS_CMYK || space == JCS_YCCK; }

// Every scan of a progressive picture is a pass over the whole picture, and
// its work grows with the samples of the components it codes: three
// full-resolution colour components cost three times one grey one. So the
// budget counts a frame's samples (each component at its own sampling)
// times its scans. Arithmetic decoding takes about ten times as long per
// byte as Huffman decoding: 4 scans of 3.3 MB of noise at 2048x2048 took
// 420 ms, 25 scans of a light pattern 240 ms, where 100 Huffman-coded
// scans of a grey 2048x2048 picture take about 250 ms.
constexpr qint64 maxSampleScans = qint64(2048) * 2048 * 100;
constexpr qint64 maxArithmeticSampleScans = qint64(2048) * 2048 * 16;
constexpr qsizetype maxArithmeticCodedBytes = 2 * 1024 * 1024;

// Called once the header is read, when every component's sampled size is known.
bool withinBudget(const jpeg_decompress_struct &info, const formats::JpegStream &stream)
{
    qint64 samples = 0;
    for (int c = 0; c < info.num_components; ++c)
        samples += qint64(info.comp_info[c].downsampled_width) * info.comp_info[c].downsampled_height;
    const qint64 sampleScans = samples * stream.scans;
    if (info.arith_code)
        return sampleScans <= maxArithmeticSampleScans && stream.codedBytes <= maxArithmeticCodedBytes;
    return sampleScans <= maxSampleScans;
}

enum class Header { Ok, TooLarge, Refused };

// Reads the header and starts decompressing into 8-bit BGRA (the layout of
// QImage::Format_ARGB32) or, for CMYK, into 4-byte CMYK.
Header start(jpeg_decompress_struct *info, Errors *errors, const formats::JpegStream &stream)
{
    if (setjmp(errors->jump))
        return Header::Refused;
    jpeg_mem_src(info, reinterpret_cast<const unsigned char *>(stream.bytes.constData()),
                 static_cast<unsigned long>(stream.bytes.size()));
    if (jpeg_read_header(info, TRUE) != JPEG_HEADER_OK)
        return Header::Refused;
    if (!formats::validSize(info->image_width, info->image_height))
        return Header::TooLarge;
    if (!withinBudget(*info, stream))
        return Header::Refused;
    info->out_color_space = isCmyk(info->jpeg_color_space) ? JCS_CMYK : JCS_EXT_BGRA;
    jpeg_start_decompress(info);
    const bool expected = int(info->output_width) == int(info->image_width)
                          && int(info->output_height) == int(info->image_height) && info->output_components == 4;
    return expected ? Header::Ok : Header::Refused;
}

// Adobe's CMYK JPEGs store the channels inverted, as Qt's reader assumes too.
void cmykToArgb(uchar *row, int width)
{
    auto *out = reinterpret_cast<QRgb *>(row);
    for (int x = 0; x < width; ++x) {
        const uchar *cmyk = row + 4 * x;
        const int k = cmyk[3];
        out[x] = qRgb(k * cmyk[0] / 255, k * cmyk[1] / 255, k * cmyk[2] / 255);
    }
}

bool readRows(jpeg_decompress_struct *info, Errors *errors, uchar *bits, qsizetype stride)
{
    if (setjmp(errors->jump))
        return false;
    const bool cmyk = info->out_color_space == JCS_CMYK;
    while (info->output_scanline < info->output_height) {
        JSAMPROW row = bits + info->output_scanline * stride;
        if (jpeg_read_scanlines(info, &row, 1) != 1)
            return false;
        if (cmyk)
            cmykToArgb(row, int(info->output_width));
    }
    jpeg_finish_decompress(info);
    return true;
}

} // namespace

decoding::Result decode(const formats::JpegStream &stream)
{
    jpeg_decompress_struct info;
    Errors errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = onError;
    errors.manager.emit_message = onMessage;
    errors.manager.output_message = noOutput;
    errors.zerosBeforeEnd = stream.zerosBeforeEnd;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = onProgress;
    if (setjmp(errors.jump))
        return {};
    jpeg_create_decompress(&info);
    info.progress = &progress;

    decoding::Result result;
    switch (start(&info, &errors, stream)) {
    case Header::TooLarge:
        result.tooLarge = true;
        break;
    case Header::Refused:
        break;
    case Header::Ok: {
        QImage picture(int(info.output_width), int(info.output_height), QImage::Format_ARGB32);
        if (!picture.isNull() && readRows(&info, &errors, picture.bits(), picture.bytesPerLine())
            && errors.warnings == 0)
            result.picture = picture;
        break;
    }
    }
    jpeg_destroy_decompress(&info);
    if (errors.stopped)
        throw decoding::Abandoned();
    return result;
}

} // namespace pictures::jpeg
