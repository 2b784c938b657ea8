#pragma once
// Geometry steps of the screens' procedures: each sets one of an element's
// Left, Top, Width or Height in twips and keeps the others, so a sequence of
// them passes through the same intermediate geometries one by one.
#include "ui/units.h"

#include <QWidget>

namespace screens {

inline void setTop(QWidget *element, int twips) { element->move(element->x(), ui::px(twips)); }
inline void setLeft(QWidget *element, int twips) { element->move(ui::px(twips), element->y()); }
inline void setHeight(QWidget *element, int twips) { element->resize(element->width(), ui::px(twips)); }
inline void setWidth(QWidget *element, int twips) { element->resize(ui::px(twips), element->height()); }

} // namespace screens
