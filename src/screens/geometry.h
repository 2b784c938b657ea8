#pragma once
// Small steps the screens' procedures share: setting one geometry value of
// an element in twips, and the line break inside a text.
#include "ui/units.h"

#include <QString>
#include <QWidget>

namespace screens {

// A place and size in twips, as a procedure sets them.
struct TwipsBox {
    int left;
    int top;
    int width;
    int height;
};

// Each changes one setting and keeps the others, so a sequence of them
// passes through the same intermediate geometries as the design's steps.
inline void setTop(QWidget *element, int twips) { element->move(element->x(), ui::px(twips)); }
inline void setLeft(QWidget *element, int twips) { element->move(ui::px(twips), element->y()); }
inline void setHeight(QWidget *element, int twips) { element->resize(element->width(), ui::px(twips)); }
inline void setWidth(QWidget *element, int twips) { element->resize(ui::px(twips), element->height()); }

inline const QString lineBreak = QStringLiteral("\r\n");

} // namespace screens
