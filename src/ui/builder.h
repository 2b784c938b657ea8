#pragma once
// Turns element table rows into live elements.
#include "ui/elementspec.h"

class QObject;
class QWidget;

namespace ui {

// Creates the element of one row inside container, applying every setting.
// A timer becomes a child of owner instead (it has no place on the screen).
// font is the container's font, used when the row sets none.
QObject *buildElement(const ElementSpec &row, QWidget *container, QObject *owner, const FontSpec &font);

} // namespace ui
