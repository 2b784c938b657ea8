#pragma once
// A screen's element table: one row per element, in stored order, written
// with the helper of its kind and the settings that kind has:
//   label("Label1", {3480, 720, 3495, 495}).Caption("FACTORY  OVERVIEW")
//   line("Line20", {8520, 1080}, {9000, 1080})
// A setting the kind does not have does not compile. Settings not given keep
// their defaults.
#include "ui/colour.h"
#include "ui/font.h"
#include "ui/settingvalues.h"
#include "ui/units.h"

#include <QString>
#include <optional>
#include <vector>

namespace ui {

enum class Kind { Label, CommandButton, TextBox, ComboBox, Frame, Image, PictureBox, Shape, Line, Timer };

struct Settings {
    QString caption;
    std::optional<Colour> backColor;
    std::optional<Colour> foreColor;
    Colour fillColor = rgb(0, 0, 0);
    Colour borderColor = sys::windowText;
    ui::BackStyle backStyle = BackStyle::Opaque;
    ui::Alignment alignment = Alignment::Left;
    bool autoSize = false;
    bool enabled = true;
    bool visible = true;
    std::optional<FontSpec> font;
    bool multiLine = false;
    ui::ScrollBars scrollBars = ScrollBars::None;
    bool locked = false;
    ShapeStyle shape = ShapeStyle::Rectangle;
    ui::FillStyle fillStyle = FillStyle::Transparent;
    int borderWidth = 1;
    ui::BorderStyle borderStyle = BorderStyle::FixedSingle;
    int interval = 0;  // a timer is always stored stopped
    bool stretch = false;
    QString picture;  // resource path of a built-in picture
};

struct ElementSpec {
    QString name;
    Kind kind;
    TwipsRect box = {};      // Left, Top, Width, Height; not used by lines and timers
    TwipsPoint from = {};    // a Line's X1, Y1
    TwipsPoint to = {};      // a Line's X2, Y2
    Settings settings = {};
    QString container = {};  // the frame the element lies in; empty: the screen
};

using ElementTable = std::vector<ElementSpec>;

template <Kind K, Kind... Kinds>
concept OneOf = ((K == Kinds) || ...);

// The settings that several kinds have, and those kinds.
template <Kind K>
concept HasCaption = OneOf<K, Kind::Label, Kind::CommandButton>;
template <Kind K>
concept HasBackColor = OneOf<K, Kind::Label, Kind::CommandButton, Kind::Frame, Kind::PictureBox>;
template <Kind K>
concept HasEnabled = OneOf<K, Kind::Label, Kind::CommandButton, Kind::TextBox, Kind::ComboBox, Kind::Image,
                           Kind::PictureBox>;
template <Kind K>
concept HasFont = OneOf<K, Kind::Label, Kind::CommandButton, Kind::TextBox, Kind::ComboBox, Kind::PictureBox>;

// A row being written: chainable setters named after the settings, each
// offered only to the kinds that have it. Timers are always stored stopped,
// so they take no Enabled.
template <Kind K>
struct Row {
    ElementSpec row;

    operator ElementSpec() const { return row; }

    Row &Caption(const QString &v) requires HasCaption<K> { return set(&Settings::caption, v); }
    Row &BackColor(Colour v) requires HasBackColor<K> { return set(&Settings::backColor, v); }
    Row &Enabled(bool v) requires HasEnabled<K> { return set(&Settings::enabled, v); }
    Row &Font(FontSpec v) requires HasFont<K> { return set(&Settings::font, v); }
    Row &Visible(bool v) requires(K != Kind::Timer) { return set(&Settings::visible, v); }

    Row &ForeColor(Colour v) requires(K == Kind::Label) { return set(&Settings::foreColor, v); }
    Row &BackStyle(ui::BackStyle v) requires(K == Kind::Label) { return set(&Settings::backStyle, v); }
    Row &Alignment(ui::Alignment v) requires(K == Kind::Label) { return set(&Settings::alignment, v); }
    Row &AutoSize(bool v) requires(K == Kind::Label) { return set(&Settings::autoSize, v); }

    Row &MultiLine(bool v) requires(K == Kind::TextBox) { return set(&Settings::multiLine, v); }
    Row &ScrollBars(ui::ScrollBars v) requires(K == Kind::TextBox) { return set(&Settings::scrollBars, v); }
    Row &Locked(bool v) requires(K == Kind::TextBox) { return set(&Settings::locked, v); }

    Row &Shape(ShapeStyle v) requires(K == Kind::Shape) { return set(&Settings::shape, v); }
    Row &FillStyle(ui::FillStyle v) requires(K == Kind::Shape) { return set(&Settings::fillStyle, v); }
    Row &FillColor(Colour v) requires(K == Kind::Shape) { return set(&Settings::fillColor, v); }
    Row &BorderColor(Colour v) requires OneOf<K, Kind::Shape, Kind::Line> { return set(&Settings::borderColor, v); }
    Row &BorderWidth(int pixels) requires(K == Kind::Line) { return set(&Settings::borderWidth, pixels); }

    Row &BorderStyle(ui::BorderStyle v) requires(K == Kind::Frame) { return set(&Settings::borderStyle, v); }
    Row &Interval(int milliseconds) requires(K == Kind::Timer) { return set(&Settings::interval, milliseconds); }
    Row &Stretch(bool v) requires(K == Kind::Image) { return set(&Settings::stretch, v); }
    Row &Picture(const QString &builtin) requires(K == Kind::Image) { return set(&Settings::picture, builtin); }

    // The frame the element lies in; its Left and Top count from the frame's inside.
    Row &InFrame(const QString &frame) requires(K != Kind::Timer)
    {
        row.container = frame;
        return *this;
    }

private:
    template <class T, class V>
    Row &set(T Settings::*setting, const V &value)
    {
        row.settings.*setting = value;
        return *this;
    }
};

template <Kind K>
Row<K> placed(const QString &name, TwipsRect box)
{
    return {{name, K, box}};
}

inline Row<Kind::Label> label(const QString &name, TwipsRect box) { return placed<Kind::Label>(name, box); }
inline Row<Kind::CommandButton> button(const QString &name, TwipsRect box)
{
    return placed<Kind::CommandButton>(name, box);
}
inline Row<Kind::TextBox> textBox(const QString &name, TwipsRect box) { return placed<Kind::TextBox>(name, box); }
inline Row<Kind::ComboBox> comboBox(const QString &name, TwipsRect box) { return placed<Kind::ComboBox>(name, box); }
inline Row<Kind::Frame> frame(const QString &name, TwipsRect box) { return placed<Kind::Frame>(name, box); }
inline Row<Kind::Image> image(const QString &name, TwipsRect box) { return placed<Kind::Image>(name, box); }
inline Row<Kind::PictureBox> pictureBox(const QString &name, TwipsRect box)
{
    return placed<Kind::PictureBox>(name, box);
}
inline Row<Kind::Shape> shape(const QString &name, TwipsRect box) { return placed<Kind::Shape>(name, box); }

inline Row<Kind::Line> line(const QString &name, TwipsPoint from, TwipsPoint to)
{
    return {{name, Kind::Line, {}, from, to}};
}

// A timer has no place on the screen.
inline Row<Kind::Timer> timer(const QString &name) { return {{name, Kind::Timer}}; }

// Built-in pictures.
inline const QString logoPicture = QStringLiteral(":/builtin/logo.jpg");
inline const QString smokePicture = QStringLiteral(":/builtin/smoke.bmp");

} // namespace ui
