// The plant and machine blocks used as sample pictures. They share the look
// of the overview legends: a bright state colour, a black rectangle drawn a
// little inside the edge, the name in black bold capitals, and the corner
// pixels cut away (transparent).
#include "fonts.h"
#include "pictures.h"

#include <QFontMetrics>
#include <QPainter>

namespace picturegen {

namespace {

const QColor kWarningRed(255, 0, 0);
const QColor kHealthyGreen(0, 255, 0);

struct BlockStyle {
    QSize size;
    QColor fill;
    QString name;
    int frameInset;  // pixels of fill between the picture edge and the frame
    int frameWidth;  // 1 for the plain blocks, heavier for "all actions taken"
};

// Largest bold size (up to `wanted`) at which `text` fits in `room` pixels.
QFont fittingFont(const QString &text, int wanted, int room)
{
    for (int px = wanted; px > 6; --px) {
        const QFont font = sansFont(px, true);
        if (QFontMetrics(font).horizontalAdvance(text) <= room)
            return font;
    }
    return sansFont(6, true);
}

QImage drawBlock(const BlockStyle &style)
{
    const int w = style.size.width();
    const int h = style.size.height();
    QImage image(style.size, QImage::Format_ARGB32_Premultiplied);
    image.fill(style.fill);

    QPainter p(&image);
    // Frame: whole-pixel rectangles, no smoothing, so it stays one crisp line.
    for (int i = 0; i < style.frameWidth; ++i) {
        const int inset = style.frameInset + i;
        const QRect r(inset, inset, w - 2 * inset, h - 2 * inset);
        p.fillRect(QRect(r.left(), r.top(), r.width(), 1), Qt::black);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), Qt::black);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height()), Qt::black);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), Qt::black);
    }

    // Name, centred on the capital height rather than the full line box.
    const int innerWidth = w - 2 * (style.frameInset + style.frameWidth);
    const QFont font = fittingFont(style.name, qRound(h * 0.5), innerWidth - 10);
    const QFontMetrics metrics(font);
    const QRect caps = metrics.tightBoundingRect(style.name);
    const int x = (w - metrics.horizontalAdvance(style.name)) / 2;
    const int baseline = (h - caps.height()) / 2 - caps.top();
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPoint(x, baseline), style.name);

    // Cut corners: the two outermost pixels along each edge at every corner.
    p.setCompositionMode(QPainter::CompositionMode_Clear);
    const QPoint corners[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    for (const QPoint &c : corners) {
        const int dx = c.x() == 0 ? 1 : -1;
        const int dy = c.y() == 0 ? 1 : -1;
        p.fillRect(QRect(c, QSize(1, 1)), Qt::transparent);
        p.fillRect(QRect(c + QPoint(dx, 0), QSize(1, 1)), Qt::transparent);
        p.fillRect(QRect(c + QPoint(0, dy), QSize(1, 1)), Qt::transparent);
    }
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

QImage drawUtilityBlock()
{
    return drawBlock({QSize(100, 34), kWarningRed, QStringLiteral("UTILITY"), 2, 1});
}

QImage drawEtpBlock()
{
    return drawBlock({QSize(83, 35), kHealthyGreen, QStringLiteral("E.T.P."), 2, 1});
}

QImage drawCompressorBlock()
{
    return drawBlock({QSize(148, 42), kWarningRed, QStringLiteral("COMPRESSOR"), 2, 1});
}

QImage drawGensetBlock()
{
    return drawBlock({QSize(127, 42), kHealthyGreen, QStringLiteral("GENSET"), 1, 3});
}

} // namespace picturegen
