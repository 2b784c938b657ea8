#pragma once
#include "ui/colour.h"

#include <QPushButton>

namespace ui {

// A push button in the standard button look. Its caption wraps like a
// label's and is centred as a block both ways. BackColor is kept but never
// drawn: the face is always the button face colour.
class CommandButton : public QPushButton {
    Q_OBJECT
public:
    explicit CommandButton(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setBackColor(Colour color) { m_backColor = color; }
    Colour backColor() const { return m_backColor; }

signals:
    void Click();

protected:
    void paintEvent(QPaintEvent *) override;

private:
    QStringList lines() const;  // the caption as drawn, line by line
    QRect captionRect() const;  // where the lines wrap and are centred, at 1:1

    QString m_caption;
    Colour m_backColor = sys::buttonFace;
};

} // namespace ui
