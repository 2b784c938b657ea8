#include "ui/textbox.h"

#include "ui/colour.h"

#include <QEvent>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBoundaryFinder>
#include <QTextLayout>

namespace ui {

TextBox::TextBox(QWidget *parent)
    : QPlainTextEdit(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    document()->setDocumentMargin(1);
    setTabChangesFocus(true);
    setContextMenuPolicy(Qt::NoContextMenu);
    QPalette colours = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Base, sys::window.toQColor());
        colours.setColor(group, QPalette::Text, sys::windowText.toQColor());
    }
    colours.setColor(QPalette::Disabled, QPalette::Text, sys::grayText.toQColor());
    setPalette(colours);
    applyLayout();
}

namespace {

// Invisible, and no line may break at it.
constexpr QChar wordJoiner(0x2060);

// Qt's word wrap follows the Unicode line breaking rules, which also break
// after "/" and "-" ("mm/s", "well-known"). A break the box may take only
// at blanks: every other opportunity gets a word joiner.
QString breakOnlyAtBlanks(const QString &line)
{
    QString joined;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, line);
    qsizetype from = 0;
    for (qsizetype at = breaks.toNextBoundary(); at > 0 && at < line.size(); at = breaks.toNextBoundary()) {
        joined += QStringView(line).mid(from, at - from);
        if (!line.at(at - 1).isSpace())
            joined += wordJoiner;
        from = at;
    }
    joined += QStringView(line).mid(from);
    return joined;
}

} // namespace

void TextBox::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    showText();
}

void TextBox::showText()
{
    QStringList lines = m_text.split(QLatin1String("\r\n"));
    if (!m_multiLine) {
        setPlainText(lines.join(u' '));
        return;
    }
    if (lineWrapMode() != QPlainTextEdit::NoWrap) {
        for (QString &line : lines)
            line = breakOnlyAtBlanks(line);
    }
    setPlainText(lines.join(u'\n'));
}

QStringList TextBox::shownLines() const
{
    return toPlainText().remove(wordJoiner).split(u'\n');
}

QStringList TextBox::wrappedLines() const
{
    QStringList lines;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout *layout = block.layout();
        for (int i = 0; layout && i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines << block.text().mid(line.textStart(), line.textLength()).remove(wordJoiner);
        }
    }
    return lines;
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
    const bool wraps = m_multiLine && !horizontal;
    setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WordWrap);
    showText();
}

void TextBox::changeEvent(QEvent *event)
{
    // A disabled box shows its text from the first line and cannot scroll.
    if (event->type() == QEvent::EnabledChange && !isEnabled()) {
        verticalScrollBar()->setValue(0);
        horizontalScrollBar()->setValue(0);
    }
    QPlainTextEdit::changeEvent(event);
}

} // namespace ui
