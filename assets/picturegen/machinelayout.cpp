// The machine layout the compressor findings refer to: a plan view of an
// electric motor driving a two-cylinder compressor through a belt, with the
// bearings and the measuring points A..G marked, and a key on the right.
#include "fonts.h"
#include "pictures.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace picturegen {

namespace {

const QColor kBearingFill(0xBF, 0xD8, 0xF2);
const QColor kMarkerFill(0xFF, 0xD4, 0x00);
const QColor kBeltFill(0x5A, 0x5A, 0x5A);
const QColor kPulleyFill(0xD6, 0xD6, 0xD6);
const QColor kDetail(0x70, 0x70, 0x70);

QPen outline(double width = 2.0)
{
    return QPen(Qt::black, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
}

// Conventional bearing symbol: a box with its diagonals, centred on the shaft.
void drawBearing(QPainter &p, QPointF centre)
{
    const QRectF box(centre.x() - 11, centre.y() - 7, 22, 14);
    p.setPen(outline(1.5));
    p.setBrush(kBearingFill);
    p.drawRect(box);
    p.drawLine(box.topLeft(), box.bottomRight());
    p.drawLine(box.topRight(), box.bottomLeft());
}

// Dash-dot centre line of a shaft.
void drawCentreLine(QPainter &p, QPointF from, QPointF to)
{
    QPen pen(Qt::black, 1.0);
    pen.setDashPattern({10, 3, 2, 3});
    p.setPen(pen);
    p.drawLine(from, to);
}

// Letter in a yellow disc with an arrow whose tip touches the measuring point.
void drawMarker(QPainter &p, QPointF disc, QPointF tip, QChar letter)
{
    const double radius = 10.5;
    const QLineF line(disc, tip);
    const QPointF unit = (tip - disc) / line.length();
    const QPointF normal(-unit.y(), unit.x());
    const double headLength = 10.0, headHalfWidth = 4.5;

    p.setPen(QPen(Qt::black, 2.0, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(disc + unit * radius, tip - unit * (headLength - 1));
    QPolygonF head;
    head << tip << tip - unit * headLength + normal * headHalfWidth
         << tip - unit * headLength - normal * headHalfWidth;
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    p.drawPolygon(head);

    p.setPen(outline(2.0));
    p.setBrush(kMarkerFill);
    p.drawEllipse(disc, radius, radius);
    p.setFont(sansFont(15, true));
    p.setPen(Qt::black);
    p.drawText(QRectF(disc.x() - radius, disc.y() - radius, 2 * radius, 2 * radius + 1),
               Qt::AlignCenter, QString(letter));
}

// Pulley seen from above: a strip as long as its diameter, with groove lines.
void drawPulley(QPainter &p, const QRectF &r)
{
    p.setPen(outline(1.5));
    p.setBrush(kPulleyFill);
    p.drawRect(r);
    p.setPen(QPen(kDetail, 1.0));
    for (double y = r.top() + 4; y < r.bottom() - 2; y += 4)
        p.drawLine(QPointF(r.left() + 1, y), QPointF(r.right() - 1, y));
}

void drawMotor(QPainter &p, double cx)
{
    const QRectF body(cx - 55, 45, 110, 120);
    const QRectF fanCover(cx - 45, 24, 90, 21);

    // Feet with their bolt holes, under the body at both sides.
    p.setPen(outline(1.5));
    p.setBrush(Qt::white);
    for (double y : {62.0, 122.0}) {
        for (double side : {-1.0, 1.0}) {
            const double x = side < 0 ? body.left() - 16 : body.right();
            p.drawRect(QRectF(x, y, 16, 16));
            p.drawEllipse(QPointF(x + 8, y + 8), 3.5, 3.5);
        }
    }

    // Fan cover at the non-drive end, with its grille.
    QPainterPath cover;
    cover.addRoundedRect(fanCover.adjusted(0, 0, 0, 8), 8, 8);
    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawPath(cover);
    p.setPen(QPen(kDetail, 1.0));
    for (double y = fanCover.top() + 5; y < fanCover.bottom(); y += 4)
        p.drawLine(QPointF(fanCover.left() + 6, y), QPointF(fanCover.right() - 6, y));

    // Body with cooling fins running along the shaft.
    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawRect(body);
    p.setPen(QPen(kDetail, 1.0));
    for (double x = body.left() + 10; x < body.right() - 4; x += 10)
        p.drawLine(QPointF(x, body.top() + 4), QPointF(x, body.bottom() - 4));

    // Terminal box on top of the body.
    const QRectF terminal(cx - 32, 88, 30, 30);
    p.setPen(outline(1.5));
    p.setBrush(Qt::white);
    p.drawRect(terminal);
    p.drawEllipse(QPointF(terminal.left() - 4, terminal.center().y()), 4, 4);

    // Shaft out of the drive end, down to the pulley.
    p.setPen(outline(1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(cx - 6, body.bottom(), 12, 30));
}

void drawCompressor(QPainter &p, double cx)
{
    const QRectF crankcase(cx - 60, 30, 120, 148);

    p.setPen(outline());
    p.setBrush(Qt::white);
    p.drawRoundedRect(crankcase, 10, 10);

    // Two cylinders standing up out of the crankcase, seen end on: finned
    // barrels with the head and its bolts on top.
    for (double cy : {80.0, 132.0}) {
        const QPointF c(cx, cy);
        p.setPen(outline(1.5));
        p.setBrush(Qt::white);
        p.drawEllipse(c, 24, 24);
        p.setPen(QPen(kDetail, 1.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(c, 20, 20);
        p.drawEllipse(c, 16, 16);
        p.setPen(outline(1.5));
        p.setBrush(kPulleyFill);
        p.drawEllipse(c, 11, 11);
        p.setBrush(Qt::black);
        p.setPen(Qt::NoPen);
        for (int i = 0; i < 4; ++i) {
            const double a = M_PI / 4 + i * M_PI / 2;
            p.drawEllipse(c + QPointF(7 * qCos(a), 7 * qSin(a)), 1.6, 1.6);
        }
    }

    // Crankshaft out of the drive end to the flywheel pulley.
    p.setPen(outline(1.5));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(cx - 6, crankcase.bottom(), 12, 16));
}

void drawKey(QPainter &p, double left)
{
    struct Row { QChar letter; const char *text; };
    const Row rows[] = {
        {'A', "Motor, drive end"},
        {'B', "Motor, non-drive end"},
        {'C', "Compressor, drive end"},
        {'D', "Compressor, non-drive end"},
        {'E', "Motor foot"},
        {'F', "Compressor casing"},
        {'G', "Compressor head"},
    };

    p.setPen(Qt::black);
    p.setFont(sansFont(14, true));
    p.drawText(QPointF(left, 30), QStringLiteral("Measuring points"));

    double y = 44;
    for (const Row &row : rows) {
        const QPointF disc(left + 9, y + 9);
        p.setPen(outline(1.5));
        p.setBrush(kMarkerFill);
        p.drawEllipse(disc, 9, 9);
        p.setFont(sansFont(13, true));
        p.setPen(Qt::black);
        p.drawText(QRectF(disc.x() - 9, disc.y() - 9, 18, 19), Qt::AlignCenter, QString(row.letter));
        p.setFont(sansFont(13, false));
        p.drawText(QPointF(left + 25, y + 14), QString::fromLatin1(row.text));
        y += 23;
    }

    // Bearing symbol explained under the letters.
    drawBearing(p, QPointF(left + 11, y + 9));
    p.setPen(Qt::black);
    p.setFont(sansFont(13, false));
    p.drawText(QPointF(left + 25, y + 14), QStringLiteral("Bearing"));
}

} // namespace

QImage drawCompressorLayout()
{
    QImage image(692, 279, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.translate(0, 6); // the drawing below is laid out for a 267-pixel-high box; centre it

    const double motorX = 120;       // shaft line of the motor
    const double compressorX = 375;  // shaft line of the compressor
    const QRectF motorPulley(motorX - 35, 195, 70, 20);
    const QRectF flywheel(compressorX - 75, 191, 150, 28);

    drawMotor(p, motorX);
    drawCompressor(p, compressorX);

    // Belt over both pulleys; the pulleys show at its edges.
    drawPulley(p, motorPulley);
    drawPulley(p, flywheel);
    p.setPen(outline(1.5));
    p.setBrush(kBeltFill);
    p.drawRect(QRectF(motorPulley.left(), 199, flywheel.right() - motorPulley.left(), 12));

    drawCentreLine(p, QPointF(motorX, 14), QPointF(motorX, 226));
    drawCentreLine(p, QPointF(compressorX, 20), QPointF(compressorX, 230));

    // Bearings: A/B drive and non-drive end of the motor, C/D of the compressor.
    const QPointF bearingA(motorX, 153), bearingB(motorX, 56);
    const QPointF bearingC(compressorX, 167), bearingD(compressorX, 43);
    for (QPointF b : {bearingA, bearingB, bearingC, bearingD})
        drawBearing(p, b);

    // Measuring points. A..D sit on the housings level with their bearings.
    drawMarker(p, QPointF(24, bearingB.y()), QPointF(motorX - 56, bearingB.y()), 'B');
    drawMarker(p, QPointF(24, bearingA.y()), QPointF(motorX - 56, bearingA.y()), 'A');
    drawMarker(p, QPointF(470, bearingD.y()), QPointF(compressorX + 61, bearingD.y()), 'D');
    drawMarker(p, QPointF(470, bearingC.y()), QPointF(compressorX + 61, bearingC.y()), 'C');
    drawMarker(p, QPointF(232, 130), QPointF(motorX + 72, 130), 'E');          // right rear foot
    drawMarker(p, QPointF(272, 100), QPointF(compressorX - 61, 100), 'F');     // crankcase side
    drawMarker(p, QPointF(470, 105), QPointF(compressorX + 13, 84), 'G');      // cylinder head

    // Names under the drive.
    p.setPen(Qt::black);
    p.setFont(sansFont(15, true));
    const QFontMetrics names(p.font());
    auto centred = [&](const QString &text, double x, double baseline) {
        p.drawText(QPointF(x - names.horizontalAdvance(text) / 2.0, baseline), text);
    };
    centred(QStringLiteral("MOTOR"), motorX, 248);
    centred(QStringLiteral("COMPRESSOR"), compressorX, 248);
    p.setFont(sansFont(13, false));
    const QFontMetrics small(p.font());
    const QString belt = QStringLiteral("belt drive");
    p.drawText(QPointF((motorX + compressorX) / 2 - small.horizontalAdvance(belt) / 2.0, 232), belt);

    drawKey(p, 503);
    return image;
}

} // namespace picturegen
