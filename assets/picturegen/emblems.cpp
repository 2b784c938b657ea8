// The pictures built into the show: logo, smoke puff and application icon.
#include "pictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>
#include <cmath>
#include <vector>

namespace picturegen {

namespace {

const QColor kDeepBlue(0x16, 0x3F, 0x6E);
const QColor kBrightBlue(0x2A, 0x6F, 0xC0);
const QColor kSignalOrange(0xF0, 0x86, 0x1E);

// Small linear congruential generator (Numerical Recipes constants). Used
// instead of std::rand so the smoke comes out identical on every platform.
class Lcg {
public:
    explicit Lcg(quint32 seed) : m_state(seed) {}
    quint32 next()
    {
        m_state = m_state * 1664525u + 1013904223u;
        return m_state >> 8; // low bits of an LCG are poor; drop them
    }
    int below(int n) { return int(next() % quint32(n)); }
    double unit() { return double(next()) / double(1u << 24); }

private:
    quint32 m_state;
};

} // namespace

// A ring with gear teeth, crossed by an orange tail so it reads as a "Q",
// holding a decaying vibration trace.
QImage drawLogo()
{
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    const QPointF centre(38.0, 38.0);
    const double ringRadius = 24.0;   // middle of the ring stroke
    const double ringWidth = 8.0;
    const double tailAngle = 135.0;   // clockwise from straight up: lower right

    // Gear teeth: ten short blocks standing on the outside of the ring,
    // spaced so the tail of the Q passes between two of them.
    p.setPen(Qt::NoPen);
    p.setBrush(kDeepBlue);
    for (int i = 0; i < 10; ++i) {
        p.save();
        p.translate(centre);
        p.rotate(tailAngle + 18.0 + i * 36.0);
        p.drawRoundedRect(QRectF(-3.5, -(ringRadius + ringWidth / 2 + 4.0), 7.0, 6.0), 1.2, 1.2);
        p.restore();
    }

    // The ring, shaded slightly from top to bottom.
    QLinearGradient shade(centre.x(), centre.y() - 30, centre.x(), centre.y() + 30);
    shade.setColorAt(0.0, kBrightBlue);
    shade.setColorAt(1.0, kDeepBlue);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QBrush(shade), ringWidth));
    p.drawEllipse(centre, ringRadius, ringRadius);

    // The tail of the Q: a short bar across the ring, widening as it leaves
    // it, set off from the ring by a white cut.
    p.save();
    p.translate(centre);
    p.rotate(tailAngle);
    QPolygonF tail;
    tail << QPointF(-2.6, -14.0) << QPointF(2.6, -14.0) << QPointF(4.6, -37.0)
         << QPointF(-4.6, -37.0);
    p.setPen(QPen(Qt::white, 4.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPolygon(tail);
    p.setPen(QPen(kSignalOrange, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kSignalOrange);
    p.drawPolygon(tail);
    p.restore();

    // Vibration trace: a burst that dies away, across the middle of the ring.
    QPainterPath trace;
    const double left = centre.x() - 16.0;
    const double span = 32.0;
    trace.moveTo(left, centre.y());
    for (int i = 1; i <= 64; ++i) {
        const double t = i / 64.0;
        const double envelope = t < 0.18 ? t / 0.18 : qExp(-(t - 0.18) * 3.2);
        const double y = centre.y() - 9.0 * envelope * qSin(t * 2.0 * M_PI * 4.5);
        trace.lineTo(left + t * span, y);
    }
    p.setPen(QPen(kDeepBlue, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(trace);
    return image;
}

// A dense black scribble on white, wide at the top and narrowing to the
// chimney mouth at the bottom, with a few white flecks left in it. The
// scribble stays inside rows 7..45 and columns 2..56.
QImage drawSmoke()
{
    const int width = 68;
    const int height = 60;
    const int top = 7, bottom = 45, left = 2, right = 56;

    // Outline of the puff: round billows, big at the top and smaller down
    // towards the chimney mouth, over a stem that widens upwards. Each edge
    // pixel is nudged in or out by a fixed hash so the outline looks ragged.
    struct Billow { double x, y, r; };
    const Billow billows[] = {
        {13.0, 19.0, 11.2}, {27.5, 16.5, 9.6}, {42.0, 17.5, 10.0}, {47.5, 23.0, 9.2},
        {24.0, 26.0, 10.0}, {37.0, 28.0, 9.5}, {16.0, 29.0, 7.0}, {22.5, 35.0, 6.0},
        {33.5, 35.5, 6.0}, {26.5, 40.5, 4.5},
    };
    auto ragged = [](int x, int y) {
        quint32 h = quint32(x) * 73856093u ^ quint32(y) * 19349663u;
        h = (h ^ (h >> 13)) * 1274126177u;
        return double((h >> 8) & 0xFF) / 255.0 * 2.0 - 1.0; // -1 .. 1
    };
    auto inPuff = [&](int x, int y) {
        if (x < left || x > right || y < top || y > bottom)
            return false;
        const double nudge = 1.1 * ragged(x, y);
        for (const Billow &b : billows) {
            const double dx = x - b.x, dy = y - b.y;
            const double r = b.r + nudge;
            if (dx * dx + dy * dy <= r * r)
                return true;
        }
        // Stem: five pixels either side of its centre at the bottom, wider above.
        const double rise = bottom - y;
        const double centreX = 27.0 + rise * 0.1;
        const double halfWidth = 5.0 + rise * 0.18 + rise * rise * 0.012 + 0.6 * nudge;
        return y >= 30 && qAbs(x - centreX) <= halfWidth;
    };

    std::vector<bool> black(width * height, false);
    auto at = [&](int x, int y) { return black[y * width + x]; };
    auto set = [&](int x, int y, bool on) { black[y * width + x] = on; };
    int puffArea = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            puffArea += inPuff(x, y) ? 1 : 0;

    // Scribble: wandering pen strokes, turned back whenever they leave the
    // puff, until nearly all of it is inked.
    Lcg rng(0x51A7E5u);
    int inked = 0;
    while (inked < puffArea * 93 / 100) {
        double x = left + rng.below(right - left + 1);
        double y = top + rng.below(bottom - top + 1);
        if (!inPuff(int(x), int(y)))
            continue;
        double heading = rng.unit() * 2.0 * M_PI;
        const int steps = 25 + rng.below(50);
        for (int s = 0; s < steps; ++s) {
            heading += (rng.unit() - 0.5) * 1.1;
            const double nx = x + qCos(heading);
            const double ny = y + qSin(heading);
            if (!inPuff(qRound(nx), qRound(ny))) {
                heading += M_PI * (0.75 + 0.5 * rng.unit());
                continue;
            }
            x = nx;
            y = ny;
            if (!at(qRound(x), qRound(y))) {
                set(qRound(x), qRound(y), true);
                ++inked;
            }
        }
    }

    // White flecks: single pixels or short dashes, only where ink surrounds them.
    int flecks = 0;
    while (flecks < 22) {
        const int x = left + 2 + rng.below(right - left - 3);
        const int y = top + 2 + rng.below(bottom - top - 3);
        const bool dash = rng.below(3) == 0;
        const int x2 = dash ? x + 1 : x;
        if (!at(x - 1, y) || !at(x, y) || !at(x2, y) || !at(x2 + 1, y) || !at(x, y - 1)
            || !at(x, y + 1))
            continue;
        set(x, y, false);
        set(x2, y, false);
        ++flecks;
    }

    // Make sure the ink reaches the four sides of its box: a small nub at the
    // outermost point of the top, left and right billows, and the full
    // width of the stem along the bottom row (the chimney mouth).
    for (const QPoint nub : {QPoint(27, top), QPoint(left, 18), QPoint(right - 1, 22)}) {
        set(nub.x(), nub.y(), true);
        set(nub.x() + 1, nub.y(), true);
        set(nub.x(), nub.y() + 1, true);
        set(nub.x() + 1, nub.y() + 1, true);
    }
    for (int x = 22; x <= 32; ++x)
        set(x, bottom, true);

    // A full 256-entry grey palette: with 16 colours or fewer Qt would
    // write a 4-bit BMP, and the show expects 8 bits per pixel.
    QImage image(width, height, QImage::Format_Indexed8);
    QList<QRgb> greys;
    for (int i = 0; i < 256; ++i)
        greys.append(qRgb(i, i, i));
    image.setColorTable(greys);
    for (int y = 0; y < height; ++y) {
        uchar *row = image.scanLine(y);
        for (int x = 0; x < width; ++x)
            row[x] = at(x, y) ? 0 : 255;
    }
    return image;
}

namespace {

// A flat "window": dark frame, blue title bar with three caption buttons,
// white body with a couple of content lines. Drawn on whole pixels so every
// size stays sharp.
struct WindowIconMetrics {
    int size;
    QRect frame;       // outer edge of the window, inclusive of the frame
    int titleHeight;   // rows of title bar inside the frame
    int buttonSize;
};

struct FilledRect {
    QRect rect;
    QColor colour;
};

// The icon as filled rectangles, later ones on top, in pixels of m.size.
std::vector<FilledRect> windowIconRects(const WindowIconMetrics &m)
{
    const QColor frame(0x26, 0x33, 0x40);
    const QColor title(0x2F, 0x6F, 0xD0);
    const QColor button(0xDC, 0xE8, 0xF8);
    const QColor close(0xF0, 0x86, 0x1E);
    const QColor content(0xB8, 0xC6, 0xD6);

    std::vector<FilledRect> rects{{m.frame, frame}};
    const QRect inner = m.frame.adjusted(1, 1, -1, -1);
    const QRect bar(inner.left(), inner.top(), inner.width(), m.titleHeight);
    rects.push_back({bar, title});
    const QRect body(inner.left(), bar.bottom() + 2, inner.width(),
                     inner.bottom() - bar.bottom() - 1); // one frame row between bar and body
    rects.push_back({body, Qt::white});

    // Caption buttons at the right of the title bar, one pixel apart, the
    // close one orange. The small icon has room for the close button only.
    const bool large = m.size >= 32;
    const int by = bar.top() + (bar.height() - m.buttonSize) / 2;
    int bx = bar.right() - m.buttonSize + 1 - (large ? 1 : 0);
    for (int i = 0; i < (large ? 3 : 1); ++i) {
        rects.push_back({QRect(bx, by, m.buttonSize, m.buttonSize), i == 0 ? close : button});
        bx -= m.buttonSize + 1;
    }

    // Content lines in the body.
    if (large) {
        rects.push_back({QRect(body.left() + 3, body.top() + 3, 16, 2), content});
        rects.push_back({QRect(body.left() + 3, body.top() + 7, 22, 2), content});
        rects.push_back({QRect(body.left() + 3, body.top() + 11, 12, 2), content});
        rects.push_back({QRect(body.left() + 3, body.top() + 15, 19, 2), content});
    } else {
        rects.push_back({QRect(body.left() + 2, body.top() + 2, 8, 1), content});
        rects.push_back({QRect(body.left() + 2, body.top() + 4, 10, 1), content});
        rects.push_back({QRect(body.left() + 2, body.top() + 6, 6, 1), content});
    }
    return rects;
}

const WindowIconMetrics kIcon32{32, QRect(1, 2, 30, 28), 6, 4};
const WindowIconMetrics kIcon16{16, QRect(0, 1, 16, 14), 3, 2};

QImage paintRects(int size, const std::vector<FilledRect> &rects)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    for (const FilledRect &r : rects)
        p.fillRect(r.rect, r.colour);
    return image;
}

// The 32 px drawing scaled, each edge rounded to a whole pixel, so a large
// icon is as crisp as the small ones.
std::vector<FilledRect> scaledIcon32Rects(int size)
{
    const double k = size / 32.0;
    const auto at = [k](int v) { return int(std::lround(v * k)); };
    std::vector<FilledRect> rects = windowIconRects(kIcon32);
    for (FilledRect &r : rects) {
        const QRect &o = r.rect;
        r.rect = QRect(QPoint(at(o.left()), at(o.top())),
                       QPoint(at(o.left() + o.width()) - 1, at(o.top() + o.height()) - 1));
    }
    return rects;
}

} // namespace

QImage drawAppIcon(int size)
{
    if (size == 16)
        return paintRects(16, windowIconRects(kIcon16));
    return paintRects(size, scaledIcon32Rects(size));
}

QByteArray appIconSvg()
{
    QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                     "viewBox=\"0 0 32 32\" shape-rendering=\"crispEdges\">\n";
    for (const FilledRect &r : windowIconRects(kIcon32))
        svg += QStringLiteral("  <rect x=\"%1\" y=\"%2\" width=\"%3\" height=\"%4\" fill=\"%5\"/>\n")
                   .arg(r.rect.x())
                   .arg(r.rect.y())
                   .arg(r.rect.width())
                   .arg(r.rect.height())
                   .arg(r.colour.name())
                   .toUtf8();
    return svg + "</svg>\n";
}

} // namespace picturegen
