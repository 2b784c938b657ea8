#pragma once
// Layouts are stored in twips; the show draws at 15 twips per logical pixel
// (96 dpi), rounding to the nearest pixel.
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

constexpr int twips(int pixels) { return pixels * twipsPerPixel; }

inline QRect pxRect(int left, int top, int width, int height)
{
    return QRect(px(left), px(top), px(width), px(height));
}

} // namespace ui
