#pragma once
// Geometry steps of the screens' procedures: each sets one of an element's
// Left, Top, Width or Height in twips and keeps the others, so a sequence of
// them passes through the same intermediate geometries one by one.
#include "ui/scale.h"

#include <QWidget>

namespace screens {

inline void setTop(QWidget *element, int twips)
{
    ui::TwipsRect box = ui::twipsGeometry(element);
    box.top = twips;
    ui::setTwipsGeometry(element, box);
}

inline void setLeft(QWidget *element, int twips)
{
    ui::TwipsRect box = ui::twipsGeometry(element);
    box.left = twips;
    ui::setTwipsGeometry(element, box);
}

inline void setHeight(QWidget *element, int twips)
{
    ui::TwipsRect box = ui::twipsGeometry(element);
    box.height = twips;
    ui::setTwipsGeometry(element, box);
}

inline void setWidth(QWidget *element, int twips)
{
    ui::TwipsRect box = ui::twipsGeometry(element);
    box.width = twips;
    ui::setTwipsGeometry(element, box);
}

} // namespace screens
