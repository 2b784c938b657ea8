#pragma once
#include "ui/colour.h"

#include <QFrame>
#include <QImage>

namespace ui {

// A box with a sunken 3D border. Its inside shows BackColor and the picture
// at natural size from the inner top-left corner, cut off at the border; the
// box never resizes to its picture.
class PictureBox : public QFrame {
    Q_OBJECT
public:
    explicit PictureBox(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void setBackColor(Colour color);

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QImage m_picture;
    Colour m_backColor = sys::buttonFace;
};

} // namespace ui
