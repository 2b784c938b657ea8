#include "ui/textbox.h"

#include "ui/colour.h"

#include <QEvent>
#include <QScrollBar>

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

void TextBox::setText(const QString &text)
{
    if (text == m_text)
        return;
    m_text = text;
    QString shown = text;
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    if (!m_multiLine)
        shown.replace(u'\n', u' ');
    setPlainText(shown);
}

QStringList TextBox::shownLines() const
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

void TextBox::setScrollBars(int scrollBars)
{
    if (scrollBars == m_scrollBars)
        return;
    m_scrollBars = scrollBars;
    applyLayout();
}

void TextBox::applyLayout()
{
    const bool vertical = m_multiLine && (m_scrollBars == 2 || m_scrollBars == 3);
    const bool horizontal = m_multiLine && (m_scrollBars == 1 || m_scrollBars == 3);
    setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
    const bool wraps = m_multiLine && !horizontal;
    setLineWrapMode(wraps ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    setWordWrapMode(QTextOption::WordWrap);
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
