#pragma once
// Geometry steps of the screens' procedures: each sets one of an element's
// Left, Top, Width or Height in twips and keeps the others, so a sequence of
// them passes through the same intermediate geometries one by one.
#include "ui/scale.h"

#include <QWidget>

namespace screens {

// Sets one side of the element's box in twips; it follows at its screen's scale.
inline void setSide(QWidget *element, int ui::TwipsRect::*side, int twips)
{
    ui::TwipsRect box = ui::twipsGeometry(element);
    box.*side = twips;
    ui::setTwipsGeometry(element, box);
}

inline void setTop(QWidget *element, int twips) { setSide(element, &ui::TwipsRect::top, twips); }
inline void setLeft(QWidget *element, int twips) { setSide(element, &ui::TwipsRect::left, twips); }
inline void setHeight(QWidget *element, int twips) { setSide(element, &ui::TwipsRect::height, twips); }
inline void setWidth(QWidget *element, int twips) { setSide(element, &ui::TwipsRect::width, twips); }

} // namespace screens
