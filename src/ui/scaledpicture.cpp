#include "ui/scaledpicture.h"

#include <QHash>
#include <QMutex>
#include <QRect>

#include <map>
#include <optional>
#include <tuple>

namespace ui {

namespace {

// Qt's smooth enlargement maps target pixel i of an edge of `target` pixels
// to source position start + i * step (16.16 fixed point), blending each
// source pixel with the next. A leading piece of the source enlarged with
// the same start and step gives the same picture, as long as the last pixel
// kept still has its next source pixel inside the piece.
struct Mapping {
    qint64 start, step;
};

Mapping mapping(int source, int target)
{
    return {qint64(0x8000) * source / target - 0x8000, (qint64(source) << 16) / target};
}

// The shortest leading piece of `source` pixels, and its enlarged length,
// that maps the first `kept` target pixels as the whole edge does.
std::optional<std::pair<int, int>> leadingPiece(int source, int target, int kept)
{
    const Mapping whole = mapping(source, target);
    const qint64 lastUsed = ((whole.start + qint64(kept - 1) * whole.step) >> 16) + 1;
    for (int piece = int(qMax<qint64>(lastUsed + 1, 2)); piece < source; ++piece) {
        const int near = int(qint64(piece) * target / source);
        for (int length = qMax(kept, near - 1); length <= near + 1; ++length) {
            const Mapping m = mapping(piece, length);
            if (m.start == whole.start && m.step == whole.step)
                return std::make_pair(piece, length);
        }
    }
    return std::nullopt;
}

QImage enlargedCorner(const QImage &picture, QSize size, QSize part)
{
    const bool enlarging = size.width() >= picture.width() && size.height() >= picture.height();
    const auto across = enlarging ? leadingPiece(picture.width(), size.width(), part.width()) : std::nullopt;
    const auto down = enlarging ? leadingPiece(picture.height(), size.height(), part.height()) : std::nullopt;
    if (!across || !down)
        return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).copy(QRect(QPoint(), part));
    // The piece shares the picture's pixels: nothing is copied until Qt
    // converts it for scaling. Qt's rounding depends a little on the row's
    // length, so a few pixels may come out a step off in one channel.
    const QImage piece(picture.constBits(), across->first, down->first, picture.bytesPerLine(), picture.format());
    return piece.scaled(QSize(across->second, down->second), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .copy(QRect(QPoint(), part));
}

using Key = std::tuple<qint64, int, int, int, int>;

struct Kept {
    QMutex mutex;
    std::map<Key, QImage> scaled;
    QHash<qint64, QImage> sources;  // each picture kept alive, so that its key stays its own
};

Kept &kept()
{
    static Kept store;
    return store;
}

} // namespace

QImage scaledPicture(const QImage &picture, QSize size, QSize part)
{
    part = part.boundedTo(size);
    if (picture.isNull() || part.isEmpty())
        return QImage();
    const Key key{picture.cacheKey(), size.width(), size.height(), part.width(), part.height()};
    Kept &store = kept();
    {
        const QMutexLocker lock(&store.mutex);
        const auto found = store.scaled.find(key);
        if (found != store.scaled.end())
            return found->second;
    }
    const QImage scaled = enlargedCorner(picture, size, part);
    const QMutexLocker lock(&store.mutex);
    store.sources.insert(picture.cacheKey(), picture);
    return store.scaled.try_emplace(key, scaled).first->second;
}

void releaseScaledPictures()
{
    Kept &store = kept();
    const QMutexLocker lock(&store.mutex);
    store.scaled.clear();
    store.sources.clear();
}

} // namespace ui
