#include "ui/fontwarming.h"

#include "ui/caption.h"
#include "ui/scale.h"

#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QList>
#include <QPainter>

namespace ui {

void warmFonts(const WindowSettings &window, const ElementTable &elements, double scale)
{
    // Each font with the captions drawn in it: only glyphs the screen draws.
    QHash<int, QStringList> captions;
    QList<FontSpec> fonts{window.font};
    for (const ElementSpec &row : elements) {
        const FontSpec font = row.settings.font.value_or(window.font);
        qsizetype index = fonts.indexOf(font);
        if (index < 0) {
            index = fonts.size();
            fonts << font;
        }
        if (!row.settings.caption.isEmpty())
            captions[int(index)] << shownCaption(row.settings.caption);
    }
    // The windows' own format, so that the glyphs land in the caches the
    // screens draw from.
    QImage scratch(64, 64, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (qsizetype i = 0; i < fonts.size(); ++i) {
        const QFont font = fonts[i].toQFont();
        QFontMetrics(font).height();
        const QFont drawn = scaledFont(font, scale);
        painter.setFont(drawn);
        const int baseline = QFontMetrics(drawn).ascent();
        for (const QString &caption : captions.value(int(i)))
            painter.drawText(QPoint(0, baseline), caption);
    }
}

} // namespace ui
