#pragma once
// Reading a picture file named by a screen. The name is used as given,
// against the current working directory, and the file is read on every
// call; only the decoding of identical bytes is done once.
#include "pictures/decoding.h"

#include <QByteArrayView>
#include <QImage>
#include <QString>

#include <atomic>
#include <stdexcept>

namespace pictures {

class PictureError : public std::runtime_error {
public:
    enum class Reason { NotFound, Unreadable, NotAPicture, TooLarge };

    // `detail` says why, in words, for Unreadable and TooLarge.
    PictureError(Reason reason, const QString &fileName, const QString &detail = {});

    Reason reason() const { return m_reason; }
    QString fileName() const { return m_fileName; }
    // e.g. Cannot load picture "gena.ico": file cannot be read (no permission)
    QString message() const;

private:
    Reason m_reason;
    QString m_fileName;
    QString m_detail;
};

// Returns the decoded picture (Format_ARGB32, not premultiplied; transparent
// where an icon's mask or alpha says so) or throws PictureError. Never blocks
// on special files, never reads more than 8 MiB, and refuses files whose
// decoding would take more than half a second or a few hundred MB. Damaged
// data is refused, not repaired, whatever the logging rules say; no decoder
// message reaches standard error. Safe to call on any thread.
QImage loadPictureFile(const QString &fileName);

// A picture file's bytes decoded, not kept: the picture, or a null one and
// why (NotAPicture or TooLarge).
struct DecodedPicture {
    QImage picture;
    PictureError::Reason failure = PictureError::Reason::NotAPicture;
};
DecodedPicture decodePicture(QByteArrayView bytes);

// While one lives, a decode on this thread stops soon after `stop` is set:
// loadPictureFile and decodePicture then throw decoding::Abandoned, and
// nothing of it is kept. For a thread that decodes ahead and must not hold
// up the program's end.
class StopDecodingWhen {
public:
    explicit StopDecodingWhen(const std::atomic<bool> &stop);
    ~StopDecodingWhen();
    StopDecodingWhen(const StopDecodingWhen &) = delete;
    StopDecodingWhen &operator=(const StopDecodingWhen &) = delete;

private:
    const std::atomic<bool> *m_previous;
};

} // namespace pictures
