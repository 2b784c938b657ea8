#include "ui/label.h"

#include "ui/caption.h"
#include "ui/scale.h"

#include <QEvent>
#include <QPainter>
#include <QtMath>

namespace ui {

Label::Label(QWidget *parent)
    : QWidget(parent)
{
}

void Label::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    fitToCaption();
    update();
}

void Label::setBackColor(Colour color)
{
    if (color == m_backColor)
        return;
    m_backColor = color;
    update();
}

void Label::setForeColor(Colour color)
{
    if (color == m_foreColor)
        return;
    m_foreColor = color;
    update();
}

void Label::setBackStyle(BackStyle backStyle)
{
    if (backStyle == m_backStyle)
        return;
    m_backStyle = backStyle;
    update();
}

void Label::setAlignment(Alignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void Label::setAutoSize(bool autoSize)
{
    if (autoSize == m_autoSize)
        return;
    m_autoSize = autoSize;
    fitToCaption();
    update();
}

QStringList Label::lines() const
{
    const QString shown = shownCaption(m_caption);
    if (m_autoSize)
        return {shown};
    return wrapCaption(shown, fontMetrics(), designRect(this).width());
}

void Label::fitToCaption()
{
    if (!m_autoSize)
        return;
    // One line's full height, its leading included and rounded up, as the
    // stored sizes of the opening screen's labels were measured.
    const QFontMetricsF metrics(font());
    TwipsRect box = twipsGeometry(this);
    box.width = fontMetrics().horizontalAdvance(shownCaption(m_caption)) * twipsPerPixel;
    box.height = qCeil(metrics.lineSpacing()) * twipsPerPixel;
    setTwipsGeometry(this, box);
    // Enlarged, the caption in its enlarged font can run a pixel or two
    // past the enlarged box: the box takes the caption's size, as at 1:1.
    const double scale = scaleOf(this);
    if (scale != 1.0) {
        const QFontMetrics drawn(scaledFont(font(), scale));
        resize(qMax(width(), drawn.horizontalAdvance(shownCaption(m_caption))), height());
    }
}

void Label::applyScale(double)
{
    followScale(this);
    fitToCaption();
}

void Label::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        fitToCaption();
    QWidget::changeEvent(event);
}

void Label::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (m_backStyle == BackStyle::Opaque)
        painter.fillRect(rect(), m_backColor.toQColor());
    painter.setFont(font());
    // A box sized to its caption holds it whatever the alignment; enlarged,
    // it may be a little wider than the caption's scaled 1:1 box.
    const Alignment alignment = m_autoSize ? Alignment::Left : m_alignment;
    drawCaption(painter, designRect(this), lines(), {alignment, false, isEnabled(), m_foreColor}, scaleOf(this));
}

} // namespace ui
