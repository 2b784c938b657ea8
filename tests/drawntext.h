#pragma once
// What an element draws as text, seen from outside: the element is rendered
// onto a paint device that keeps each piece of text drawn, where and in
// which colour, and draws nothing else.
#include <QColor>
#include <QList>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPointF>
#include <QStringList>
#include <QWidget>

namespace drawntext {

struct Piece {
    QString text;
    QPointF baseline;  // where the text starts on its baseline
    QColor color;
};

class Recorder : public QPaintEngine {
public:
    Recorder()
        : QPaintEngine(QPaintEngine::AllFeatures)
    {
    }
    QList<Piece> pieces;

    bool begin(QPaintDevice *) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState &state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            m_color = state.pen().color();
    }
    void drawTextItem(const QPointF &at, const QTextItem &item) override { pieces << Piece{item.text(), at, m_color}; }
    // Everything else leaves no trace.
    void drawPixmap(const QRectF &, const QPixmap &, const QRectF &) override {}
    void drawImage(const QRectF &, const QImage &, const QRectF &, Qt::ImageConversionFlags) override {}
    void drawTiledPixmap(const QRectF &, const QPixmap &, const QPointF &) override {}
    void drawPath(const QPainterPath &) override {}
    void drawPolygon(const QPointF *, int, PolygonDrawMode) override {}
    void drawPolygon(const QPoint *, int, PolygonDrawMode) override {}
    void drawRects(const QRectF *, int) override {}
    void drawRects(const QRect *, int) override {}
    void drawLines(const QLineF *, int) override {}
    void drawLines(const QLine *, int) override {}
    void drawEllipse(const QRectF &) override {}
    void drawPoints(const QPointF *, int) override {}
    Type type() const override { return QPaintEngine::User; }

private:
    QColor m_color;
};

// The size and resolution of the element it records.
class Device : public QPaintDevice {
public:
    explicit Device(const QWidget *element)
        : m_element(element)
    {
    }
    Recorder recorder;
    QPaintEngine *paintEngine() const override { return const_cast<Recorder *>(&recorder); }

protected:
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return m_element->width();
        case PdmHeight: return m_element->height();
        case PdmWidthMM: return m_element->widthMM();
        case PdmHeightMM: return m_element->heightMM();
        case PdmNumColors: return 0;
        case PdmDepth: return 32;
        case PdmDpiX: return m_element->logicalDpiX();
        case PdmDpiY: return m_element->logicalDpiY();
        case PdmPhysicalDpiX: return m_element->physicalDpiX();
        case PdmPhysicalDpiY: return m_element->physicalDpiY();
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    const QWidget *m_element;
};

// Every piece of text the element draws, children aside, in drawing order.
inline QList<Piece> pieces(QWidget *element)
{
    Device device(element);
    element->render(&device, {}, {}, QWidget::DrawWindowBackground);
    return device.recorder.pieces;
}

// The element's caption as the viewer reads it, line by line: the pieces
// drawn in the colour drawn last (a disabled caption's grey, not the white
// copy beneath it), those on one baseline joined into one line.
inline QStringList lines(QWidget *element)
{
    const QList<Piece> drawn = pieces(element);
    QStringList lines;
    if (drawn.isEmpty())
        return lines;
    const QColor top = drawn.last().color;
    qreal baseline = 0;
    for (const Piece &piece : drawn) {
        if (piece.color != top)
            continue;
        if (!lines.isEmpty() && piece.baseline.y() == baseline)
            lines.last() += piece.text;
        else
            lines << piece.text;
        baseline = piece.baseline.y();
    }
    return lines;
}

} // namespace drawntext
