#pragma once
// Picture files built to attack the loader (decompression and scan bombs,
// lying lengths, damaged data) and a few valid ones in layouts Qt does not
// write. They are made in memory from small Qt-encoded pictures, so nothing
// large is kept on disk; the loader's test and the benchmark share them.
#include <QByteArray>
#include <QImage>

namespace hostile {

QByteArray encoded(const QImage &picture, const char *format, bool progressive = false);

// A grey picture with detail everywhere, so that every scan of a JPEG
// carries data.
QImage greyPattern(int width, int height);

// A PNG chunk: length, type, data and CRC.
QByteArray pngChunk(const QByteArray &type, const QByteArray &data);

// `png` with `chunks` inserted right after its IHDR chunk.
QByteArray withChunksAfterHeader(const QByteArray &png, const QByteArray &chunks);

// `png` with `chunks` inserted right after its first chunk of type `type`.
QByteArray withChunksAfter(const QByteArray &png, const QByteArray &type, const QByteArray &chunks);

// `jpeg` with the coded data of its first scan spoilt in the middle by a
// run of 1 bits, which no Huffman code is: libjpeg warns "bad Huffman code".
// Every marker is in its place.
QByteArray jpegWithCorruptCodedData(const QByteArray &jpeg);

// `png` (one IDAT chunk, as Qt writes it) with its first row's filter type
// set to 7, which does not exist: libpng fails with "bad adaptive filter
// value". Every length and CRC is right.
QByteArray pngWithBadFilter(const QByteArray &png);

// A zTXt chunk whose text inflates to `inflatedBytes` bytes.
QByteArray compressedTextChunk(qsizetype inflatedBytes);

// A progressive greyscale JPEG of `picture` with `scans` scans, all valid:
// its first (DC) scan, then one AC scan repeated. libjpeg decodes it without
// a warning, however many scans it has.
QByteArray progressiveJpegWithScans(const QImage &picture, int scans);

// A baseline JPEG whose frame header claims `claimed` while its data holds
// only `picture`.
QByteArray jpegClaimingSize(const QImage &picture, QSize claimed);

// A small valid JPEG with `markers` empty comment markers (FF FE 00 02)
// right after its start marker.
QByteArray jpegWithMarkerFlood(int markers);

// As many empty comment markers as fit in `bytes` bytes.
QByteArray jpegWithMarkerFloodOf(qsizetype bytes);

// A progressive, arithmetic-coded colour JPEG of `picture` with `scans`
// scans, all valid: the DC scan and one AC scan per component, then the
// luminance AC scan again and again.
QByteArray arithmeticJpegWithScans(const QImage &picture, int scans);

// An icon file of one image stored as a PNG file.
QByteArray iconHoldingPng(const QByteArray &png, QSize size);

// An icon file of `entries` directory entries, all naming the same small
// 32-bit bitmap.
QByteArray iconWithEntries(int entries);

// An 8-bit run-length BMP of `width`×`height` that draws only a few runs
// and leaves the rest to delta codes and an early end of bitmap: the
// pixels it skips take palette index 0.
QByteArray runLengthBmpWithSkips(int width, int height);

// A 4-bit run-length BMP of the same kind.
QByteArray runLength4BmpWithSkips(int width, int height);

// A BMP with its rows stored top-down (a negative height).
QByteArray topDownBmp(const QImage &picture);

// An 8-bit run-length BMP of a picture's grey levels.
QByteArray runLengthBmp(const QImage &picture);

} // namespace hostile
