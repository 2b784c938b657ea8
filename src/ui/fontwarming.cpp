#include "ui/fontwarming.h"

#include "ui/scale.h"

#include <QFontMetrics>
#include <QImage>
#include <QList>
#include <QPainter>

namespace ui {

namespace {

// What the screens' texts are made of; the glyph caches are per font.
const QString &printableLetters()
{
    static const QString letters = [] {
        QString all;
        for (char c = ' '; c <= '~'; ++c)
            all += QLatin1Char(c);
        return all;
    }();
    return letters;
}

} // namespace

void warmFonts(const WindowSettings &window, const ElementTable &elements, double scale)
{
    QList<FontSpec> fonts{window.font};
    for (const ElementSpec &row : elements) {
        if (row.settings.font && !fonts.contains(*row.settings.font))
            fonts << *row.settings.font;
    }
    // The windows' own format, so that the glyphs land in the caches the
    // screens draw from.
    QImage scratch(64, 64, QImage::Format_RGB32);
    QPainter painter(&scratch);
    for (const FontSpec &spec : fonts) {
        const QFont font = spec.toQFont();
        QFontMetrics(font).horizontalAdvance(printableLetters());
        const QFont drawn = scaledFont(font, scale);
        painter.setFont(drawn);
        const int baseline = QFontMetrics(drawn).ascent();
        for (const QChar letter : printableLetters())
            painter.drawText(QPoint(0, baseline), QString(letter));
    }
}

} // namespace ui
