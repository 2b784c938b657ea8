#pragma once
// A screen's element table: one row per element, in stored order, with the
// design's own setting names. Settings not given keep their defaults.
#include "ui/colour.h"
#include "ui/font.h"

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
    int backStyle = 1;
    int alignment = 0;
    bool autoSize = false;
    bool enabled = true;
    bool visible = true;
    std::optional<FontSpec> font;
    bool multiLine = false;
    int scrollBars = 0;
    bool locked = false;
    int shape = 0;
    int fillStyle = 1;
    int borderWidth = 1;
    int borderStyle = 1;
    int interval = 0;
    bool stretch = false;
    QString picture;  // resource path of a built-in picture
};

// Chainable setters named after the settings, so a table row reads like the
// design: Set().Caption("Help").Enabled(false).
struct Set : Settings {
    Set &Caption(const QString &v) { caption = v; return *this; }
    Set &BackColor(Colour v) { backColor = v; return *this; }
    Set &ForeColor(Colour v) { foreColor = v; return *this; }
    Set &FillColor(Colour v) { fillColor = v; return *this; }
    Set &BorderColor(Colour v) { borderColor = v; return *this; }
    Set &BackStyle(int v) { backStyle = v; return *this; }
    Set &Alignment(int v) { alignment = v; return *this; }
    Set &AutoSize(bool v) { autoSize = v; return *this; }
    Set &Enabled(bool v) { enabled = v; return *this; }
    Set &Visible(bool v) { visible = v; return *this; }
    Set &Font(FontSpec v) { font = v; return *this; }
    Set &MultiLine(bool v) { multiLine = v; return *this; }
    Set &ScrollBars(int v) { scrollBars = v; return *this; }
    Set &Locked(bool v) { locked = v; return *this; }
    Set &Shape(int v) { shape = v; return *this; }
    Set &FillStyle(int v) { fillStyle = v; return *this; }
    Set &BorderWidth(int v) { borderWidth = v; return *this; }
    Set &BorderStyle(int v) { borderStyle = v; return *this; }
    Set &Interval(int v) { interval = v; return *this; }
    Set &Stretch(bool v) { stretch = v; return *this; }
    Set &Picture(const QString &v) { picture = v; return *this; }
};

struct ElementSpec {
    QString name;
    Kind kind;
    int left = 0;    // a Line's X1
    int top = 0;     // a Line's Y1
    int width = 0;   // a Line's X2
    int height = 0;  // a Line's Y2
    Settings settings = {};
    QString container = {};  // the frame the element lies in; empty: the screen
};

using ElementTable = std::vector<ElementSpec>;

// Built-in pictures.
inline const QString logoPicture = QStringLiteral(":/builtin/logo.jpg");
inline const QString smokePicture = QStringLiteral(":/builtin/smoke.bmp");

} // namespace ui
