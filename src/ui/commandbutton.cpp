#include "ui/commandbutton.h"

#include "ui/caption.h"
#include "ui/scale.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace ui {

namespace {
// The bevel takes two pixels on each side; keep one more clear of it.
constexpr int captionMargin = 3;
}

CommandButton::CommandButton(QWidget *parent)
    : QPushButton(parent)
{
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, &CommandButton::Click);
}

void CommandButton::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    setAccessibleName(shownCaption(caption));
    update();
}

QRect CommandButton::captionRect() const
{
    return designRect(this).adjusted(captionMargin, captionMargin, -captionMargin, -captionMargin);
}

QStringList CommandButton::lines() const
{
    return wrapCaption(shownCaption(m_caption), fontMetrics(), captionRect().width());
}

void CommandButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    painter.drawControl(QStyle::CE_PushButtonBevel, option);

    QRect textRect = captionRect();
    if (isDown())
        textRect.translate(1, 1);
    const double scale = scaleOf(this);
    drawCaption(painter, textRect, lines(), {Alignment::Center, true, isEnabled(), sys::buttonText}, scale);

    // The focus frame shows from the window's first frame: its window may
    // not be active yet (the window manager activates it a little later),
    // but the button is already the one the focus goes to.
    if (window()->focusWidget() == this) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        const int inset = scaledLength(4, scale);
        focus.rect = rect().adjusted(inset, inset, -inset, -inset);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

} // namespace ui
