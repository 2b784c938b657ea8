/*
 * Draws the classic 3D look at a screen's enlarged scale by overriding a proxy style. Each entry
 * point asks scaleOf for the widget's scale, and at scale 1, or for an element it does not handle,
 * passes the call to the base style unchanged. On an enlarged screen it derives a band thickness
 * with scaledWidth(1, scale) and draws bevels through drawBevel, with four helpers mapping palette
 * roles to bevel colours. Combo-box drawing asks the proxy's subControlRect for the arrow button,
 * so layout and painting share the same scaled measures. Scroll-bar and combo arrows are drawn
 * through the proxy's drawPrimitive, which reaches drawArrow.
 */
#include "ui/scaledstyle.h"

#include "ui/scale.h"

#include <QPainter>
#include <QStyleOption>
#include <QTransform>

namespace ui {

namespace {

// The scale of the widget being drawn; 1 for anything not on a screen.
double scaleFor(const QWidget *widget)
{
    // Style calls may pass no widget, and scaleOf walks parents from the element, so a null widget
    // is treated as 1:1 here.
    return widget ? scaleOf(widget) : 1.0;
}

// Colours follow Bevel's order: outer top-left, outer bottom-right, inner top-left, inner
// bottom-right. Raised puts light above and left and shadow below and right on the outside.
Bevel raisedButton(const QPalette &palette)
{
    return {palette.light().color(), palette.shadow().color(), palette.button().color(), palette.dark().color()};
}

// The raised button's colours reversed band by band, so the button looks pressed in.
Bevel sunkenButton(const QPalette &palette)
{
    return {palette.shadow().color(), palette.light().color(), palette.dark().color(), palette.button().color()};
}

// Used for WinPanel frames, and as the base of the combo box's frame with its inner lower edge
// changed.
Bevel sunkenPanel(const QPalette &palette)
{
    return {palette.dark().color(), palette.light().color(), palette.shadow().color(), palette.midlight().color()};
}

Bevel raisedPanel(const QPalette &palette)
{
    return {palette.light().color(), palette.shadow().color(), palette.midlight().color(), palette.dark().color()};
}

// The dotted focus rectangle: a checker of band-sized squares in the
// inverse of the background, band pixels thick.
void drawFocusRect(QPainter &painter, const QStyleOptionFocusRect &option, int band)
{
    QColor background = option.backgroundColor;
    // An option without a background colour falls back to the painter's background.
    if (!background.isValid())
        background = painter.background().color();
    // Each channel is inverted, so a grey of 192 gives dots of 63 and white gives black.
    const QColor dots(background.red() ^ 0xff, background.green() ^ 0xff, background.blue() ^ 0xff);
    // The tile is 2 * band square with two band-sized squares on one diagonal. For band 2 it is 4
    // x 4, and its transparent rest lets the widget show between dots.
    QImage checker(2 * band, 2 * band, QImage::Format_ARGB32_Premultiplied);
    checker.fill(Qt::transparent);
    {
        QPainter squares(&checker);
        squares.fillRect(0, 0, band, band, dots);
        squares.fillRect(band, band, band, band, dots);
    }
    const QRect r = option.rect;
    painter.save();
    // With the origin at the rectangle's corner, the pattern starts with a dot at its top-left
    // wherever the rectangle lies.
    painter.setBrushOrigin(r.topLeft());
    const QBrush brush(checker);
    // The four strips overlap at the corners. There the same opaque dots are painted twice, which
    // changes nothing.
    painter.fillRect(QRect(r.left(), r.top(), r.width(), band), brush);
    painter.fillRect(QRect(r.left(), r.bottom() + 1 - band, r.width(), band), brush);
    painter.fillRect(QRect(r.left(), r.top(), band, r.height()), brush);
    painter.fillRect(QRect(r.right() + 1 - band, r.top(), band, r.height()), brush);
    painter.restore();
}

// A solid triangle pointing one way, seven eighths of the rectangle wide and
// half as deep, centred in it, as the 1:1 arrows are; disabled, grey over a
// light copy one band down and to the right.
void drawArrow(QPainter &painter, QStyle::PrimitiveElement direction, const QStyleOption &option, int band)
{
    const QRect r = option.rect;
    const bool vertical = direction == QStyle::PE_IndicatorArrowUp || direction == QStyle::PE_IndicatorArrowDown;
    // For a 16-pixel-wide up arrow the base is 14, made 13 by the next line, with a depth of 7. A
    // base of 21 is already odd and stays 21.
    int base = (vertical ? r.width() : r.height()) * 7 / 8;
    base -= 1 - base % 2;  // odd, so that the tip is one pixel column or row
    const int depth = (base + 1) / 2;
    // Pointing down about its centre, then turned the way it points.
    const QPolygon down{QPoint(-base / 2, -depth / 2), QPoint(base / 2, -depth / 2),
                        QPoint(0, depth - 1 - depth / 2)};
    // The polygon is built around (0, 0), so each rotation happens before the move to the
    // rectangle's centre. For base 13 its points are (-6,-3), (6,-3) and (0,3).
    QTransform turn = QTransform::fromTranslate(r.center().x(), r.center().y());
    if (direction == QStyle::PE_IndicatorArrowUp)
        turn.rotate(180);
    else if (direction == QStyle::PE_IndicatorArrowLeft)
        turn.rotate(90);
    else if (direction == QStyle::PE_IndicatorArrowRight)
        turn.rotate(270);
    const QPolygon triangle = turn.map(down);
    painter.save();
    // Without smoothing, and with the pen in the fill's colour, every edge pixel is fully one
    // colour.
    painter.setRenderHint(QPainter::Antialiasing, false);
    auto fill = [&](const QPolygon &shape, const QColor &colour) {
        painter.setPen(colour);
        painter.setBrush(colour);
        painter.drawPolygon(shape);
    };
    // The disabled arrow draws the light copy first, so the dark triangle covers all of it except
    // a band-wide edge below and to the right.
    if (option.state & QStyle::State_Enabled) {
        fill(triangle, option.palette.buttonText().color());
    } else {
        fill(triangle.translated(band, band), option.palette.light().color());
        fill(triangle, option.palette.dark().color());
    }
    painter.restore();
}

// The sub-line button is the up or left end of the bar, the add-line button the down or right end.
QStyle::PrimitiveElement scrollArrow(QStyle::ControlElement element, const QStyleOption &option)
{
    const bool horizontal = option.state & QStyle::State_Horizontal;
    if (element == QStyle::CE_ScrollBarSubLine)
        return horizontal ? QStyle::PE_IndicatorArrowLeft : QStyle::PE_IndicatorArrowUp;
    return horizontal ? QStyle::PE_IndicatorArrowRight : QStyle::PE_IndicatorArrowDown;
}

} // namespace

ScaledStyle::ScaledStyle(QStyle *base)
    : QProxyStyle(base)
{
}

int ScaledStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    // Only the listed metrics grow with the scale. For example, a base extent of 16 at scale 1.5
    // becomes 24, and every other metric stays the base style's.
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    const double scale = scaleFor(widget);
    if (scale == 1.0)
        return base;
    switch (metric) {
    case PM_ScrollBarExtent:
    case PM_ScrollBarSliderMin:
    case PM_DefaultFrameWidth:
    case PM_ComboBoxFrameWidth:
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return scaledLength(base, scale);
    default:
        return base;
    }
}

QRect ScaledStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const double scale = scaleFor(widget);
    // The WinPanel contents are inset by the two bevel bands drawControl paints. At scale 1.5 a
    // band is lround(1.5) = 2, so the border is 4.
    if (scale != 1.0 && element == SE_ShapedFrameContents) {
        const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
        if (frame && frame->frameShape == QFrame::WinPanel) {
            const int border = sunkenBorder * scaledWidth(1, scale);
            return option->rect.adjusted(border, border, -border, -border);
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect ScaledStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                                  const QWidget *widget) const
{
    const double scale = scaleFor(widget);
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    // Only combo boxes get scaled sub-control rectangles.
    if (scale == 1.0 || control != CC_ComboBox || !combo)
        return QProxyStyle::subControlRect(control, option, part, widget);
    // The base style's measures (a 16-pixel button, 2 and 3 pixels of
    // border), scaled.
    const QRect r = combo->rect;
    // Without a frame, both margin and border are zero, so the arrow button and edit field reach
    // the box's edges.
    const int margin = combo->frame ? scaledLength(3, scale) : 0;
    const int border = combo->frame ? sunkenBorder * scaledWidth(1, scale) : 0;
    const int button = scaledLength(16, scale);
    switch (part) {
    case SC_ComboBoxArrow:
        // The button sits flush against the right border, for the full inside height. visualRect
        // mirrors it for right-to-left layouts.
        return visualRect(combo->direction, r,
                          QRect(r.right() + 1 - border - button, r.top() + border, button, r.height() - 2 * border));
    case SC_ComboBoxEditField:
        return visualRect(combo->direction, r,
                          QRect(r.left() + margin, r.top() + margin, r.width() - 2 * margin - button,
                                r.height() - 2 * margin));
    default:
        // Any other part is given the whole box.
        return r;
    }
}

void ScaledStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                const QWidget *widget) const
{
    const double scale = scaleFor(widget);
    if (scale == 1.0) {
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
    // At scale 1.5 the band is 2 pixels, at scale 1.2 it is 1.
    const int band = scaledWidth(1, scale);
    switch (element) {
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel: {
        // A checked button (State_On) is drawn pressed as well.
        const bool sunken = option->state & (State_Sunken | State_On);
        const QBrush fill = option->palette.brush(QPalette::Button);
        // A button that is neither raised, sunken nor on is drawn flat: face colour only, no
        // bevel.
        if (option->state & (State_Raised | State_Sunken | State_On)) {
            const Bevel bevel = sunken ? sunkenButton(option->palette) : raisedButton(option->palette);
            drawBevel(*painter, option->rect, bevel, band, &fill);
        } else {
            painter->fillRect(option->rect, fill);
        }
        return;
    }
    case PE_IndicatorArrowUp:
    case PE_IndicatorArrowDown:
    case PE_IndicatorArrowLeft:
    case PE_IndicatorArrowRight:
        drawArrow(*painter, element, *option, band);
        return;
    case PE_FrameFocusRect:
        // If the option is not a focus-rect option, the cast fails and the base style draws it.
        if (const auto *focus = qstyleoption_cast<const QStyleOptionFocusRect *>(option)) {
            drawFocusRect(*painter, *focus, band);
            return;
        }
        break;
    default:
        break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ScaledStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                              const QWidget *widget) const
{
    const double scale = scaleFor(widget);
    if (scale == 1.0) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    const int band = scaledWidth(1, scale);
    switch (element) {
    case CE_ShapedFrame:
        // Only WinPanel frames get scaled bevels; every other frame shape is left to the base
        // style.
        if (const auto *frame = qstyleoption_cast<const QStyleOptionFrame *>(option);
            frame && frame->frameShape == QFrame::WinPanel) {
            const bool sunken = frame->state & State_Sunken;
            drawBevel(*painter, frame->rect, sunken ? sunkenPanel(frame->palette) : raisedPanel(frame->palette), band);
            return;
        }
        break;
    case CE_ScrollBarSubLine:
    case CE_ScrollBarAddLine: {
        const QPalette &palette = option->palette;
        const QBrush fill = palette.brush(QPalette::Button);
        // Pressed, the outer band is dark on all sides and the inner band is face-coloured, so the
        // button looks flat and pushed in.
        if (option->state & State_Sunken) {
            drawBevel(*painter, option->rect,
                      {palette.dark().color(), palette.dark().color(), fill.color(), fill.color()}, band, &fill);
        } else {
            // The arrow buttons swap the button's light and face colours.
            drawBevel(*painter, option->rect,
                      {palette.button().color(), palette.shadow().color(), palette.light().color(),
                       palette.dark().color()},
                      band, &fill);
        }
        // The arrow is drawn through the proxy, inset 4 design pixels scaled, so it reaches this
        // style's drawArrow.
        QStyleOption arrow = *option;
        const int inset = scaledLength(4, scale);
        arrow.rect = option->rect.adjusted(inset, inset, -inset, -inset);
        proxy()->drawPrimitive(scrollArrow(element, *option), &arrow, painter, widget);
        return;
    }
    default:
        break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void ScaledStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                     const QWidget *widget) const
{
    const double scale = scaleFor(widget);
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (scale == 1.0 || control != CC_ComboBox || !combo) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    const int band = scaledWidth(1, scale);
    const QPalette &palette = combo->palette;
    // The frame is painted only when the option asks for it among its sub-controls.
    if (combo->subControls & SC_ComboBoxFrame) {
        const QBrush face = palette.brush(QPalette::Button);
        if (combo->frame) {
            Bevel bevel = sunkenPanel(palette);
            // The inner lower and right edges take the button face colour instead of midlight.
            bevel.innerBottomRight = palette.button().color();
            drawBevel(*painter, combo->rect, bevel, band, &face);
        } else {
            painter->fillRect(combo->rect, face);
        }
    }
    if (combo->subControls & SC_ComboBoxArrow) {
        // The button comes from subControlRect, so the painted button and its scaled layout agree.
        const QRect button = proxy()->subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
        const QBrush face = palette.brush(QPalette::Button);
        drawBevel(*painter, button, raisedButton(palette), band, &face);
        QStyleOption arrow = *option;
        const int inset = scaledLength(2, scale);
        arrow.rect = button.adjusted(inset, inset, -inset, -inset);
        // Only the enabled flag is kept, and it decides between a solid arrow and a greyed one.
        arrow.state &= State_Enabled;
        proxy()->drawPrimitive(PE_IndicatorArrowDown, &arrow, painter, widget);
    }
}

} // namespace ui
