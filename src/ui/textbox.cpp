#include "ui/textbox.h"

#include "ui/caption.h"
#include "ui/colour.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QStyle>

namespace ui {

namespace {
constexpr int designMargin = 1;
}

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    document()->setDocumentMargin(designMargin);
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    // showText() breaks the rows itself.
    setLineWrapMode(QPlainTextEdit::NoWrap);
    QPalette colours = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, sys::window.toQColor());
        colours.setColor(group, QPalette::Text, sys::windowText.toQColor());
    }
    colours.setColor(QPalette::Disabled, QPalette::Text, sys::grayText.toQColor());
    setPalette(colours);
    applyLayout();
}

void TextBox::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    showText();
}

bool TextBox::wrapsLines() const
{
    return m_multiLine && m_scrollBars != ScrollBars::Horizontal && m_scrollBars != ScrollBars::Both;
}

QStringList TextBox::shownLines() const
{
    const QStringList lines = m_text.split(lineBreak);
    return m_multiLine ? lines : QStringList{lines.join(u' ')};
}

// Qt's own word wrap follows the Unicode line breaking rules, which also
// break after "/" and "-" ("mm/s"). The box breaks only at blanks, by the
// labels' rule, and hands Qt one unwrapped line per row, so every row keeps
// the font's own height.
void TextBox::showText()
{
    if (!wrapsLines()) {
        setPlainText(shownLines().join(u'\n'));
        return;
    }
    m_wrappedAt = wrapWidth();
    QStringList rows;
    for (const QString &line : shownLines()) {
        const QStringList wrapped = wrapCaption(line, fontMetrics(), m_wrappedAt, WrapStyle::TextBox);
        rows << (wrapped.isEmpty() ? QStringList{QString()} : wrapped);
    }
    setPlainText(rows.join(u'\n'));
    fitEnlargedRows();
}

QStringList TextBox::wrappedLines() const
{
    return toPlainText().split(u'\n');
}

void TextBox::setMultiLine(bool multiLine)
{
    if (multiLine == m_multiLine)
        return;
    m_multiLine = multiLine;
    applyLayout();
}

void TextBox::setScrollBars(ScrollBars scrollBars)
{
    if (scrollBars == m_scrollBars)
        return;
    m_scrollBars = scrollBars;
    applyLayout();
}

void TextBox::applyLayout()
{
    const bool vertical = m_multiLine && (m_scrollBars == ScrollBars::Vertical || m_scrollBars == ScrollBars::Both);
    const bool horizontal = m_multiLine && (m_scrollBars == ScrollBars::Horizontal || m_scrollBars == ScrollBars::Both);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    showText();
}

// The room for a row at 1:1: inside the sunken border, beside the vertical
// scroll bar, less the margin on both sides.
int TextBox::wrapWidth() const
{
    if (scaleOf(this) == 1.0)
        return viewport()->width() - 2 * int(document()->documentMargin());
    const int scrollBar = verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn
        ? style()->pixelMetric(QStyle::PM_ScrollBarExtent)
        : 0;
    return designRect(this).width() - 2 * sunkenBorder - scrollBar - 2 * designMargin;
}

void TextBox::applyScale(double scale)
{
    followScale(this);
    document()->setDocumentMargin(scale == 1.0 ? designMargin : scaledWidth(designMargin, scale));
    if (wrapsLines() && wrapWidth() != m_wrappedAt)
        showText();
    fitEnlargedRows();
}

// Enlarged, the rows are drawn in the enlarged font, spaced so that a row
// that fits the box at 1:1 fits it enlarged: the last letters of a full row
// are never cut at the edge or under the scroll bar.
void TextBox::fitEnlargedRows()
{
    const double scale = scaleOf(this);
    if (scale == 1.0) {
        if (document()->defaultFont() != font())
            document()->setDefaultFont(font());
        return;
    }
    QFont enlarged = scaledFont(font(), scale);
    if (wrapsLines()) {
        const qreal room = viewport()->width() - 2 * document()->documentMargin();
        const QFontMetricsF metrics(enlarged);
        qreal widest = 0;
        for (const QString &row : wrappedLines())
            widest = qMax(widest, metrics.horizontalAdvance(row));
        if (widest > room && room > 0)
            enlarged.setLetterSpacing(QFont::PercentageSpacing, enlarged.letterSpacing() * (room - 0.5) / widest);
    }
    document()->setDefaultFont(enlarged);
}

void TextBox::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // A box built on an enlarged screen gets its scale with its first size.
    const double scale = scaleOf(this);
    const int margin = scale == 1.0 ? designMargin : scaledWidth(designMargin, scale);
    if (document()->documentMargin() != margin)
        document()->setDocumentMargin(margin);
    // Only when the room for the rows changed: showing a screen resizes its
    // boxes to the size they already have.
    if (wrapsLines() && wrapWidth() != m_wrappedAt)
        showText();
    fitEnlargedRows();
}

void TextBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange && wrapsLines())
        showText();
    // A disabled box shows its text from the first line and cannot scroll.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    QPlainTextEdit::changeEvent(event);
    // Qt sets the widget's font on the text; enlarged, it is drawn larger.
    if (event->type() == QEvent::FontChange)
        fitEnlargedRows();
}

} // namespace ui
