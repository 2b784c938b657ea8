#include "ui/stage.h"

#include "ui/scale.h"

#include <QCoreApplication>
#include <QPainter>

namespace ui {

Stage::Stage(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);  // it fills itself
}

void Stage::setBackColor(Colour color)
{
    if (color == m_backColor)
        return;
    m_backColor = color;
    update();
}

void Stage::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    const QList<QWidget *> elements = findChildren<QWidget *>();
    // Borders and scroll bars take their widths from the style, which reads
    // the scale; a style change makes each widget ask again.
    QEvent styleChange(QEvent::StyleChange);
    for (QWidget *element : elements)
        QCoreApplication::sendEvent(element, &styleChange);
    for (QWidget *element : elements) {
        element->updateGeometry();
        if (auto *scalable = dynamic_cast<Scalable *>(element))
            scalable->applyScale(scale);
        else
            followScale(element);
    }
    // Parts laid out by Qt (the scroll bars in their corners) take their new
    // sizes now, not when the event loop next runs: a screen can be drawn
    // before that.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    update();
}

void Stage::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), m_backColor.toQColor());
}

} // namespace ui
