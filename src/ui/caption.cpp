#include "ui/caption.h"

#include "ui/scale.h"

#include <QPainter>

namespace ui {

QString shownCaption(const QString &caption)
{
    QString shown = caption;
    return shown.replace(QLatin1String("&&"), QLatin1String("&"));
}

namespace {

// Index of the first character of text[from..] that ends past width, or -1
// when the rest fits. Measuring the whole rest for every row would make a
// long paragraph cost its length squared, so the end is first estimated
// from the characters' own advances, read up to one row's width, and then
// settled by measuring pieces of about a row: galloping from the estimate
// to a piece that fits and one that passes, then halving between them. A
// longer piece of text is never narrower, so this finds the same end as
// measuring every piece would.
qsizetype firstOverflow(const QString &text, qsizetype from, const QFontMetrics &metrics, int width)
{
    auto passesWidth = [&](qsizetype end) { return metrics.horizontalAdvance(text.mid(from, end - from)) > width; };
    qsizetype estimate = from;
    for (int advance = 0; estimate < text.size() && advance <= width; ++estimate)
        advance += metrics.horizontalAdvance(text[estimate]);

    qsizetype fits = from;  // ends of text[from..end) known to fit, and to pass width
    qsizetype passes = estimate;
    if (!passesWidth(estimate)) {
        fits = estimate;
        for (qsizetype step = 1;; step *= 2) {
            if (fits == text.size())
                return -1;
            passes = qMin(text.size(), fits + step);
            if (passesWidth(passes))
                break;
            fits = passes;
        }
    } else {
        for (qsizetype step = 1; passes - from > 1; step *= 2) {
            const qsizetype shorter = qMax(from + 1, passes - step);
            if (!passesWidth(shorter)) {
                fits = shorter;
                break;
            }
            passes = shorter;
        }
    }
    while (passes - fits > 1) {
        const qsizetype middle = (fits + passes) / 2;
        if (passesWidth(middle))
            passes = middle;
        else
            fits = middle;
    }
    return passes - 1;
}

qsizetype skipBlanks(const QString &text, qsizetype i)
{
    while (i < text.size() && text[i] == u' ')
        ++i;
    return i;
}

QString withoutTrailingBlanks(QString line)
{
    while (line.endsWith(u' '))
        line.chop(1);
    return line;
}

} // namespace

QStringList wrapCaption(const QString &text, const QFontMetrics &metrics, int width, WrapStyle style)
{
    QStringList lines;
    qsizetype start = 0;
    while (start < text.size()) {
        const qsizetype overflow = firstOverflow(text, start, metrics, width);
        if (overflow < 0) {
            lines << text.mid(start);
            break;
        }
        // Only the blanks of this row: the rows before have none to offer.
        qsizetype blank = QStringView(text).mid(start, overflow - start + 1).lastIndexOf(u' ');
        blank = blank < 0 ? -1 : start + blank;
        if (blank <= start && style == WrapStyle::TextBox) {
            // The word runs past the edge, up to the next blank.
            blank = text.indexOf(u' ', overflow);
            if (blank < 0) {
                lines << text.mid(start);
                break;
            }
        }
        if (blank <= start) {
            // No blank to break at: cut the word where it reaches the edge.
            const qsizetype cut = qMax(overflow, start + 1);
            lines << text.mid(start, cut - start);
            start = cut;
            continue;
        }
        const qsizetype next = skipBlanks(text, blank);
        if (style == WrapStyle::TextBox)
            lines << text.mid(start, next - start);
        else
            lines << withoutTrailingBlanks(text.mid(start, blank - start));
        start = next;
    }
    return lines;
}

void drawCaption(QPainter &painter, const QRect &rect, const QStringList &lines, const CaptionStyle &style,
                 double scale)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    int y = rect.top();
    if (style.centreBlock)
        y += (rect.height() - lineHeight * int(lines.size())) / 2;

    painter.setFont(scaledFont(painter.font(), scale));
    const QFontMetrics drawn = painter.fontMetrics();
    const QRect box = scaledBox(rect, scale);
    auto drawAt = [&](QPoint offset, const QColor &color) {
        painter.setPen(color);
        int top = y;
        for (const QString &line : lines) {
            const int advance = drawn.horizontalAdvance(line);
            int x = box.left();
            if (style.alignment == Alignment::Right)
                x = box.right() + 1 - advance;
            else if (style.alignment == Alignment::Center)
                x = box.left() + (box.width() - advance) / 2;
            painter.drawText(QPoint(x, scaledLength(top + metrics.ascent(), scale)) + offset, line);
            top += lineHeight;
        }
    };

    if (style.enabled) {
        drawAt({0, 0}, style.color.toQColor());
    } else {
        const int shift = scaledWidth(1, scale);
        drawAt({shift, shift}, sys::buttonHighlight.toQColor());
        drawAt({0, 0}, sys::buttonShadow.toQColor());
    }
}

} // namespace ui
