#pragma once
// Element fonts: a face, a size in points and a weight. Sizes become
// pixel sizes at 96 dpi, so the X server's DPI setting changes nothing.
#include <QFont>

namespace ui {

enum class Face { Arial, MsSansSerif };

struct FontSpec {
    Face face = Face::MsSansSerif;
    double points = 8.25;
    bool bold = false;

    bool operator==(const FontSpec &) const = default;
    int pixelSize() const;
    QFont toQFont() const;
};

constexpr FontSpec arial(double points, bool bold = false) { return {Face::Arial, points, bold}; }
constexpr FontSpec msSansSerif(double points, bool bold = false) { return {Face::MsSansSerif, points, bold}; }

// The font of a screen that sets none.
constexpr FontSpec defaultFont = msSansSerif(8.25);

} // namespace ui
