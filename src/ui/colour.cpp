#include "ui/colour.h"

#include <QtGlobal>

namespace ui {

namespace {

QColor standardSystemColour(int index)
{
    switch (index) {
    case 4: return QColor(192, 192, 192);   // menu background
    case 5: return QColor(255, 255, 255);   // window background
    case 8: return QColor(0, 0, 0);         // window text
    case 9: return QColor(255, 255, 255);   // title-bar text
    case 13: return QColor(0, 0, 128);      // highlight
    case 14: return QColor(255, 255, 255);  // highlight text
    case 15: return QColor(192, 192, 192);  // button face
    case 16: return QColor(128, 128, 128);  // button shadow
    case 17: return QColor(128, 128, 128);  // disabled text
    case 18: return QColor(0, 0, 0);        // button text
    case 20: return QColor(255, 255, 255);  // button highlight
    }
    qFatal("unknown system colour %d", index);
}

} // namespace

QColor Colour::toQColor() const
{
    if (isSystem())
        return standardSystemColour(int(stored & 0xff));
    return QColor(int(stored & 0xff), int(stored >> 8 & 0xff), int(stored >> 16 & 0xff));
}

} // namespace ui
