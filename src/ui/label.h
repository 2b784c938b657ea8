#pragma once
#include "ui/colour.h"

#include <QWidget>

namespace ui {

// Text on its container, no border. Wraps its caption at blanks within its
// width; lines past the height are cut off.
class Label : public QWidget {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setBackColor(Colour color);
    void setForeColor(Colour color);
    void setBackStyle(int backStyle);  // 1 opaque, 0 transparent
    void setAlignment(int alignment);  // 0 left, 1 right, 2 centre
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

    QStringList lines() const;  // the caption as drawn, line by line

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    void fitToCaption();

    QString m_caption;
    Colour m_backColor = sys::buttonFace;
    Colour m_foreColor = sys::buttonText;
    int m_backStyle = 1;
    int m_alignment = 0;
    bool m_autoSize = false;
};

} // namespace ui
