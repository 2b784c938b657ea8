#pragma once
// Reading a picture file named by a screen. The name is used as given,
// against the current working directory, and the file is read on every
// call; a PictureStore decodes identical bytes once.
#include "pictures/decoding.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QImage>
#include <QSet>
#include <QString>

#include <atomic>
#include <condition_variable>
#include <mutex>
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

// Reads and decodes the file, keeping nothing.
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

// The pictures of one round of the show, decoded once: loads of the same
// bytes, on any thread, share one decoding (a load while those bytes are
// being decoded on another thread waits for it). The file is still read on
// every load, so one that changed or went away is never answered from here.
// Outcomes are kept, failures too, up to a bound in bytes (the files' bytes
// and the decoded pictures), the least recently used going first; the store
// and all it holds go with its owner.
class PictureStore {
public:
    // The show's five pictures fit at their largest: 8 MiB files of
    // 2048 x 2048 pictures, 16 MiB decoded.
    static constexpr qsizetype defaultMaxBytes = 5 * (8 + 16) * qsizetype(1024 * 1024);

    explicit PictureStore(qsizetype maxBytes = defaultMaxBytes);
    PictureStore(const PictureStore &) = delete;
    PictureStore &operator=(const PictureStore &) = delete;

    // As loadPictureFile.
    QImage load(const QString &fileName);
    // The bytes kept now: at most the bound.
    qsizetype bytesHeld() const;

private:
    struct Kept {
        DecodedPicture outcome;
        qsizetype bytes;
        quint64 lastUse;
    };
    DecodedPicture decodeOnce(const QByteArray &bytes);
    void keep(const QByteArray &bytes, const DecodedPicture &outcome);

    const qsizetype m_maxBytes;
    mutable std::mutex m_lock;
    std::condition_variable m_finished;
    QHash<QByteArray, Kept> m_kept;
    QSet<QByteArray> m_decoding;
    qsizetype m_bytesHeld = 0;
    quint64 m_uses = 0;
};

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
