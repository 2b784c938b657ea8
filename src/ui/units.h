#pragma once
// Layouts are stored in twips; at 1:1 the show draws at 15 twips per logical
// pixel (96 dpi), rounding to the nearest pixel. ui/scale.h enlarges that
// for displays larger than 800 x 600.
#include <QRect>
#include <cmath>

namespace ui {

constexpr int twipsPerPixel = 15;

constexpr int px(int twips)
{
    // Round half away from zero, so negative offsets mirror positive ones.
    return twips >= 0 ? (twips + twipsPerPixel / 2) / twipsPerPixel
                      : -((-twips + twipsPerPixel / 2) / twipsPerPixel);
}

// A place and size in twips: Left, Top, Width, Height.
struct TwipsRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

// A point in twips, as a Line's end points X1, Y1 and X2, Y2.
struct TwipsPoint {
    int x = 0;
    int y = 0;
};

inline QRect pxRect(const TwipsRect &box)
{
    return QRect(px(box.left), px(box.top), px(box.width), px(box.height));
}

inline QPoint pxPoint(const TwipsPoint &point) { return QPoint(px(point.x), px(point.y)); }

} // namespace ui
