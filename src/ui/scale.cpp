#include "ui/scale.h"

#include "ui/stage.h"

#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QVariant>
#include <cmath>

namespace ui {

namespace {
constexpr const char *twipsProperty = "twipsGeometry";
}

double fillScale(QSize window)
{
    const double scale = qMin(double(window.width()) / designSize.width(),
                              double(window.height()) / designSize.height());
    return scale > 1.0 ? scale : 1.0;
}

int scaledPx(int twips, double scale)
{
    if (scale == 1.0)
        return px(twips);
    return int(std::lround(twips * scale / twipsPerPixel));
}

QRect scaledRect(const TwipsRect &box, double scale)
{
    if (scale == 1.0)
        return pxRect(box);
    const int left = scaledPx(box.left, scale);
    const int top = scaledPx(box.top, scale);
    return QRect(left, top, scaledPx(box.left + box.width, scale) - left,
                 scaledPx(box.top + box.height, scale) - top);
}

QPoint scaledPoint(const TwipsPoint &point, double scale)
{
    return QPoint(scaledPx(point.x, scale), scaledPx(point.y, scale));
}

int scaledLength(int pixels, double scale)
{
    return int(std::lround(pixels * scale));
}

int scaledWidth(int width, double scale)
{
    return qMax(1, scaledLength(width, scale));
}

namespace {

// Hinted glyph advances do not grow exactly with the size: enlarged, a text
// comes out up to a few per cent wider or narrower than its 1:1 width times
// the scale, and a line that just fits its box at 1:1 would be cut at the
// edge. Spacing the letters by the difference, measured on a sample of the
// characters the screens use, keeps every line as long, for its box, as at
// 1:1. Kept per font and scale: captions are drawn with it at every paint.
qreal proportionalSpacing(const QFont &font, const QFont &scaled, double scale)
{
    static QHash<QPair<QString, double>, qreal> spacing;
    const QPair<QString, double> key(font.key(), scale);
    const auto found = spacing.constFind(key);
    if (found != spacing.constEnd())
        return *found;
    static const QString sample = QStringLiteral("abcdefghijklmnopqrstuvwxyz ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789.,:&/-");
    const qreal designWidth = QFontMetricsF(font).horizontalAdvance(sample) * scale;
    const qreal scaledWidth = QFontMetricsF(scaled).horizontalAdvance(sample);
    return *spacing.insert(key, scaledWidth > 0 ? 100 * designWidth / scaledWidth : 100);
}

} // namespace

QFont scaledFont(const QFont &font, double scale)
{
    if (scale == 1.0)
        return font;
    QFont scaled = font;
    if (font.pixelSize() > 0)
        scaled.setPixelSize(qMax(1, scaledLength(font.pixelSize(), scale)));
    else
        scaled.setPointSizeF(font.pointSizeF() * scale);
    scaled.setLetterSpacing(QFont::PercentageSpacing, proportionalSpacing(font, scaled, scale));
    return scaled;
}

double scaleOf(const QWidget *element)
{
    for (const QWidget *w = element; w; w = w->parentWidget()) {
        if (auto *stage = qobject_cast<const Stage *>(w))
            return stage->scale();
        if (w->isWindow())
            break;
    }
    return 1.0;
}

TwipsRect twipsGeometry(const QWidget *element)
{
    const QVariant stored = element->property(twipsProperty);
    if (stored.isValid()) {
        const QRect box = stored.toRect();
        return {box.x(), box.y(), box.width(), box.height()};
    }
    const QRect at = element->geometry();
    return {at.x() * twipsPerPixel, at.y() * twipsPerPixel, at.width() * twipsPerPixel,
            at.height() * twipsPerPixel};
}

void setTwipsGeometry(QWidget *element, const TwipsRect &box)
{
    element->setProperty(twipsProperty, QRect(box.left, box.top, box.width, box.height));
    element->setGeometry(scaledRect(box, scaleOf(element)));
}

void followScale(QWidget *element)
{
    if (element->property(twipsProperty).isValid())
        element->setGeometry(scaledRect(twipsGeometry(element), scaleOf(element)));
}

QRect designRect(const QWidget *element)
{
    const double scale = scaleOf(element);
    if (scale == 1.0)
        return element->rect();
    const TwipsRect box = twipsGeometry(element);
    return QRect(0, 0, px(box.width), px(box.height));
}

QRect scaledBox(const QRect &design, double scale)
{
    if (scale == 1.0)
        return design;
    const int left = scaledLength(design.left(), scale);
    const int top = scaledLength(design.top(), scale);
    return QRect(left, top, scaledLength(design.left() + design.width(), scale) - left,
                 scaledLength(design.top() + design.height(), scale) - top);
}

void drawBevel(QPainter &painter, const QRect &rect, const Bevel &bevel, int band, const QBrush *fill)
{
    // Each band: its top and left edges, then its bottom and right edges,
    // which own the two corners where the colours meet.
    auto drawBand = [&](const QRect &r, const QColor &topLeft, const QColor &bottomRight) {
        painter.fillRect(QRect(r.left(), r.top(), r.width() - band, band), topLeft);
        painter.fillRect(QRect(r.left(), r.top(), band, r.height() - band), topLeft);
        painter.fillRect(QRect(r.left(), r.bottom() + 1 - band, r.width(), band), bottomRight);
        painter.fillRect(QRect(r.right() + 1 - band, r.top(), band, r.height()), bottomRight);
    };
    if (rect.width() < 2 * band || rect.height() < 2 * band)
        return;
    drawBand(rect, bevel.outerTopLeft, bevel.outerBottomRight);
    const QRect inner = rect.adjusted(band, band, -band, -band);
    if (inner.width() < 2 * band || inner.height() < 2 * band)
        return;
    drawBand(inner, bevel.innerTopLeft, bevel.innerBottomRight);
    if (fill)
        painter.fillRect(inner.adjusted(band, band, -band, -band), *fill);
}

} // namespace ui
