#pragma once
// Enlarging a screen laid out for 800 x 600 pixels to fill a larger window.
// Every element keeps its place in twips; its widget is placed and drawn at
// the scale of the stage it lies on, in the display's own pixels. At scale 1
// every rule here gives exactly the 800 x 600 pixels.
#include "ui/units.h"

#include <QColor>
#include <QFont>
#include <QRect>

class QBrush;
class QPainter;
class QWidget;

namespace ui {

constexpr QSize designSize(800, 600);

// The sunken 3D border of text boxes and picture boxes at 1:1: two bands of
// one pixel each.
constexpr int sunkenBorder = 2;

// The factor that enlarges the 800 x 600 layout to the largest 4:3 area that
// fits in a window of this size; 1 (never less) unless the window is larger
// both ways, so a smaller window shows the layout 1:1 from its corner.
double fillScale(QSize window);

// Where a twips coordinate lands at a scale: at 1 exactly px().
int scaledPx(int twips, double scale);
// Each edge is scaled on its own, so boxes that meet at 1:1 still meet.
QRect scaledRect(const TwipsRect &box, double scale);
QPoint scaledPoint(const TwipsPoint &point, double scale);
// A design length in pixels (a box's inside, a picture) at a scale.
int scaledLength(int pixels, double scale);
// The thickness of a line width pixels wide at 1:1: whole pixels, never
// less than one, so a line has one thickness along its length.
int scaledWidth(int width, double scale);
// The same face, weight and stretch, its pixel size times scale.
QFont scaledFont(const QFont &font, double scale);

// The scale the element's screen is drawn at; 1 outside a screen's stage.
double scaleOf(const QWidget *element);

// An element's box in twips inside its container. Its widget follows it at
// its screen's scale; one never given a box reads its pixels back as twips.
TwipsRect twipsGeometry(const QWidget *element);
void setTwipsGeometry(QWidget *element, const TwipsRect &box);
// Places an element given a box in twips again, at its screen's scale now.
void followScale(QWidget *element);
// The element's own box as it is at 1:1, where its text is laid out.
QRect designRect(const QWidget *element);
// A rectangle of 1:1 pixels at a scale, each edge on its own.
QRect scaledBox(const QRect &design, double scale);

// A 3D border of two bands, each band pixels thick, drawn inside rect: each
// band has one colour above and left and one below and right. At band 1 it
// gives the platform's one-pixel bevels; fill covers the inside if given.
struct Bevel {
    QColor outerTopLeft, outerBottomRight, innerTopLeft, innerBottomRight;
};
void drawBevel(QPainter &painter, const QRect &rect, const Bevel &bevel, int band, const QBrush *fill = nullptr);

// Elements that keep more than a box (a line's end points, a text box's
// font) redo their layout when their screen's scale changes.
class Scalable {
public:
    virtual ~Scalable() = default;
    virtual void applyScale(double scale) = 0;
};

} // namespace ui
