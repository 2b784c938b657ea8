#pragma once
#include "ui/scale.h"
#include "ui/settingvalues.h"

#include <QPlainTextEdit>

namespace ui {

// The line break inside a text box's text.
inline const QString lineBreak = QStringLiteral("\r\n");

// A box of text with a sunken border. CR LF starts a new line. With both
// scroll bars lines are never wrapped; with the vertical one only they wrap
// at blanks. Text() returns exactly what was set. Enlarged, the rows are
// those of 1:1, drawn in the font enlarged by the screen's scale.
class TextBox : public QPlainTextEdit, public Scalable {
    Q_OBJECT
public:
    explicit TextBox(QWidget *parent = nullptr);

    QString text() const { return m_text; }
    void setText(const QString &text);
    void setMultiLine(bool multiLine);
    void setScrollBars(ScrollBars scrollBars);
    void setLocked(bool locked) { setReadOnly(locked); }

    // True when long lines break at the box's width.
    bool wrapsLines() const;
    // The lines as shown (after CR LF splitting, before wrapping).
    QStringList shownLines() const;
    // The rows as laid out, wrapped at the box's width once it has one.
    QStringList wrappedLines() const;

    void applyScale(double scale) override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void applyLayout();
    void showText();
    int wrapWidth() const;
    void fitEnlargedRows();

    QString m_text;
    bool m_multiLine = false;
    ScrollBars m_scrollBars = ScrollBars::None;
    int m_wrappedAt = -1;  // the width the rows were wrapped at
};

} // namespace ui
