#include "ui/font.h"

#include <cmath>

namespace ui {

namespace {

// Liberation Sans has Arial's metrics. It also stands in for MS Sans Serif,
// narrowed: at full width it runs about 6 % wider than MS Sans Serif, and
// captions sized for that face would wrap and lose their last word.
constexpr const char *family = "Liberation Sans";
constexpr int msSansSerifStretch = 94;

} // namespace

int FontSpec::pixelSize() const
{
    return int(std::lround(points * 96.0 / 72.0));
}

QFont FontSpec::toQFont() const
{
    QFont font(family);
    font.setPixelSize(pixelSize());
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    // Set the stretch either way: a widget's font inherits every property
    // it leaves unset from its parent's.
    font.setStretch(face == Face::MsSansSerif ? msSansSerifStretch : QFont::Unstretched);
    return font;
}

} // namespace ui
