#pragma once
// A stored colour: 0x00BBGGRR for RGB, 0x800000NN for system colour NN.
// System colours always resolve to the standard values, whatever the
// desktop's theme, so the show looks the same everywhere.
#include <QColor>
#include <cstdint>

namespace ui {

struct Colour {
    std::uint32_t stored = 0;

    bool operator==(const Colour &) const = default;
    bool isSystem() const { return stored & 0x80000000u; }
    QColor toQColor() const;
};

constexpr Colour rgb(int r, int g, int b)
{
    return Colour{std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16};
}

constexpr Colour systemColour(int index) { return Colour{0x80000000u | std::uint32_t(index)}; }

// RGB colours the screens share.
constexpr Colour red = rgb(255, 0, 0);
constexpr Colour green = rgb(0, 255, 0);
constexpr Colour blue = rgb(0, 0, 255);
constexpr Colour cyan = rgb(0, 255, 255);
constexpr Colour lightYellow = rgb(255, 255, 128);
constexpr Colour darkRed = rgb(128, 0, 0);

namespace sys {
constexpr Colour menu = systemColour(4);
constexpr Colour window = systemColour(5);
constexpr Colour windowText = systemColour(8);
constexpr Colour titleText = systemColour(9);
constexpr Colour highlight = systemColour(13);
constexpr Colour highlightText = systemColour(14);
constexpr Colour buttonFace = systemColour(15);
constexpr Colour buttonShadow = systemColour(16);
constexpr Colour grayText = systemColour(17);
constexpr Colour buttonText = systemColour(18);
constexpr Colour buttonHighlight = systemColour(20);
} // namespace sys

} // namespace ui
