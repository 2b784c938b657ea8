#pragma once
#include <QImage>
#include <QWidget>

namespace ui {

// A picture on its container, no border. With Stretch the picture is scaled
// to the box; without, the box takes the picture's natural size, keeping its
// top-left corner. Transparent pixels show what lies beneath.
class Image : public QWidget {
    Q_OBJECT
public:
    explicit Image(QWidget *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    void setPicture(const QImage &picture);
    void setStretch(bool stretch);

protected:
    void paintEvent(QPaintEvent *) override;

private:
    void fitToPicture();

    QImage m_picture;
    bool m_stretch = false;
};

} // namespace ui
