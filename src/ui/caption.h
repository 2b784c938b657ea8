#pragma once
// Caption text shared by labels and buttons: the "&&" escape, the wrap rule
// and the enabled and disabled ways of drawing the lines.
#include "ui/colour.h"
#include "ui/settingvalues.h"

#include <QFontMetrics>
#include <QStringList>

class QPainter;

namespace ui {

// What a caption shows: "&&" stands for one "&".
QString shownCaption(const QString &caption);

// Breaks text into lines no wider than width: a line that would pass the
// right edge breaks at the last blank before that point, and the blanks at
// the break are dropped. A word wider than the whole line breaks where it
// reaches the edge. A text box breaks only at blanks, so there such a word
// runs past the edge; and the blanks at a break stay at the end of the line
// before it, so that the lines join back to the text.
enum class WrapStyle { Caption, TextBox };
QStringList wrapCaption(const QString &text, const QFontMetrics &metrics, int width,
                        WrapStyle style = WrapStyle::Caption);

// Draws lines from the top of rect (or centred as a block when centreBlock),
// each aligned by alignment. Disabled captions are grey over a white copy
// one pixel down and to the right. rect and the painter's font are those of
// 1:1, where the lines were broken; at a larger scale the lines keep their
// places, scaled, and are drawn in the font enlarged by the same factor.
struct CaptionStyle {
    Alignment alignment = Alignment::Left;
    bool centreBlock = false;
    bool enabled = true;
    Colour color = sys::buttonText;
};
void drawCaption(QPainter &painter, const QRect &rect, const QStringList &lines, const CaptionStyle &style,
                 double scale = 1.0);

} // namespace ui
