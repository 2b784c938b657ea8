#pragma once
// The values of the element settings that are a choice, each carrying the
// number it is stored as.

namespace ui {

// Label: whether its box is filled with BackColor.
enum class BackStyle { Transparent = 0, Opaque = 1 };

// Label: where each line of the caption lies in the box.
enum class Alignment { Left = 0, Right = 1, Center = 2 };

// TextBox: the scroll bars a multi-line box shows.
enum class ScrollBars { None = 0, Horizontal = 1, Vertical = 2, Both = 3 };

// Shape: the figure drawn. A circle's diameter is the box's smaller side.
enum class ShapeStyle { Rectangle = 0, Circle = 3 };

// Shape: whether the inside is filled with FillColor.
enum class FillStyle { Solid = 0, Transparent = 1 };

// Frame: no border, or a border line with a caption.
enum class BorderStyle { None = 0, FixedSingle = 1 };

} // namespace ui
