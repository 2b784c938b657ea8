#pragma once
#include "ui/colour.h"
#include "ui/scale.h"
#include "ui/settingvalues.h"

#include <QWidget>

namespace ui {

// Text on its container, no border. Wraps its caption at blanks within its
// width; lines past the height are cut off.
class Label : public QWidget, public Scalable {
    Q_OBJECT
public:
    explicit Label(QWidget *parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString &caption);
    void setBackColor(Colour color);
    void setForeColor(Colour color);
    void setBackStyle(BackStyle backStyle);
    void setAlignment(Alignment alignment);
    void setAutoSize(bool autoSize);

    void applyScale(double scale) override;

protected:
    void paintEvent(QPaintEvent *) override;
    void changeEvent(QEvent *event) override;

private:
    QStringList lines() const;  // the caption as drawn, line by line
    void fitToCaption();

    QString m_caption;
    Colour m_backColor = sys::buttonFace;
    Colour m_foreColor = sys::buttonText;
    BackStyle m_backStyle = BackStyle::Opaque;
    Alignment m_alignment = Alignment::Left;
    bool m_autoSize = false;
};

} // namespace ui
