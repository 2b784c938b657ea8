/*
 * Builds one live element from an element-table row. A timer becomes a Timer owned by owner and
 * gets only its name and interval. Every other kind is made by buildWidget inside the container.
 * It then gets its name, the row's font or else the container's, its geometry in twips, and its
 * enabled and visible state. The builders for each kind apply their own settings, and unset
 * colours fall back to the system button colours.
 */
#include "ui/builder.h"

#include "ui/builtinpicture.h"
#include "ui/combobox.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/line.h"
#include "ui/picturebox.h"
#include "ui/scale.h"
#include "ui/shape.h"
#include "ui/textbox.h"
#include "ui/timer.h"
#include "ui/units.h"

namespace ui {

namespace {

QWidget *buildLabel(const Settings &s, QWidget *container, const QFont &font)
{
    auto *label = new Label(container);
    // Its own font first: a label sized to its caption measures it, and on
    // an enlarged screen each font measured costs a font engine.
    label->setFont(font);
    label->setBackColor(s.backColor.value_or(sys::buttonFace));
    label->setForeColor(s.foreColor.value_or(sys::buttonText));
    label->setBackStyle(s.backStyle);
    label->setAlignment(s.alignment);
    label->setCaption(s.caption);
    label->setAutoSize(s.autoSize);
    return label;
}

QWidget *buildButton(const Settings &s, QWidget *container)
{
    auto *button = new CommandButton(container);
    button->setCaption(s.caption);
    button->setBackColor(s.backColor.value_or(sys::buttonFace));
    return button;
}

QWidget *buildTextBox(const Settings &s, QWidget *container)
{
    auto *box = new TextBox(container);
    box->setMultiLine(s.multiLine);
    box->setScrollBars(s.scrollBars);
    box->setLocked(s.locked);
    return box;
}

QWidget *buildFrame(const ElementSpec &row, QWidget *container)
{
    const Settings &s = row.settings;
    // Only frames without a border are built; any other border style stops the program, naming the
    // screen and the element.
    if (s.borderStyle != BorderStyle::None)
        qFatal("screen %s, element %s: only borderless frames are drawn", qPrintable(container->window()->objectName()),
               qPrintable(row.name));
    auto *frame = new Frame(container);
    frame->setBackColor(s.backColor.value_or(sys::buttonFace));
    return frame;
}

QWidget *buildImage(const Settings &s, QWidget *container)
{
    auto *image = new Image(container);
    image->setStretch(s.stretch);
    // An empty picture setting leaves the image without a picture; otherwise it shows the built-in
    // picture, decoded once and shared.
    if (!s.picture.isEmpty())
        image->setPicture(builtinPicture(s.picture));
    return image;
}

QWidget *buildPictureBox(const Settings &s, QWidget *container)
{
    auto *box = new PictureBox(container);
    box->setBackColor(s.backColor.value_or(sys::buttonFace));
    return box;
}

QWidget *buildShape(const Settings &s, QWidget *container)
{
    auto *shape = new Shape(container);
    shape->setShape(s.shape);
    shape->setFillStyle(s.fillStyle);
    shape->setFillColor(s.fillColor);
    shape->setBorderColor(s.borderColor);
    return shape;
}

QWidget *buildLine(const ElementSpec &row, QWidget *container)
{
    auto *line = new Line(container);
    line->setBorderColor(row.settings.borderColor);
    line->setBorderWidth(row.settings.borderWidth);
    // A line is placed by its two end points rather than by a box, so buildElement sets no
    // geometry for it.
    line->setPoints(row.from, row.to);
    return line;
}

QWidget *buildWidget(const ElementSpec &row, QWidget *container, const QFont &font)
{
    switch (row.kind) {
    case Kind::Label: return buildLabel(row.settings, container, font);
    case Kind::CommandButton: return buildButton(row.settings, container);
    case Kind::TextBox: return buildTextBox(row.settings, container);
    case Kind::ComboBox: return new ComboBox(container);
    case Kind::Frame: return buildFrame(row, container);
    case Kind::Image: return buildImage(row.settings, container);
    case Kind::PictureBox: return buildPictureBox(row.settings, container);
    case Kind::Shape: return buildShape(row.settings, container);
    case Kind::Line: return buildLine(row, container);
    // Timers are handled in buildElement before this is called, so a Timer row or an unlisted kind
    // reaching here aborts.
    case Kind::Timer: break;
    }
    qFatal("element %s is not a widget", qPrintable(row.name));
}

// Elements whose size follows their content keep only their stored corner.
bool sizesItself(const ElementSpec &row)
{
    const Settings &s = row.settings;
    // An unstretched Image with a picture, or a Label with autoSize, keeps the size it gave
    // itself; a stretched Image, an Image without a picture or a plain Label takes the stored box.
    return (row.kind == Kind::Image && !s.stretch && !s.picture.isEmpty())
        || (row.kind == Kind::Label && s.autoSize);
}

} // namespace

QObject *buildElement(const ElementSpec &row, QWidget *container, QObject *owner, const FontSpec &font)
{
    if (row.kind == Kind::Timer) {
        auto *timer = new Timer(owner);
        timer->setObjectName(row.name);
        timer->setInterval(row.settings.interval);
        return timer;
    }
    // The row's own font wins over the container's; the same QFont goes to the label builder and
    // then to the widget itself.
    const QFont elementFont = row.settings.font.value_or(font).toQFont();
    QWidget *widget = buildWidget(row, container, elementFont);
    widget->setObjectName(row.name);
    widget->setFont(elementFont);
    if (sizesItself(row)) {
        // The widget's current twips box already holds the size it gave itself; only its left and
        // top are replaced from the row.
        TwipsRect box = twipsGeometry(widget);
        box.left = row.box.left;
        box.top = row.box.top;
        setTwipsGeometry(widget, box);
    } else if (row.kind != Kind::Line) {
        setTwipsGeometry(widget, row.box);
    }
    widget->setEnabled(row.settings.enabled);
    widget->setVisible(row.settings.visible);
    return widget;
}

} // namespace ui
