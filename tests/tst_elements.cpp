// Element behaviour: timer semantics, the caption wrap rule, and drawing
// rules checked on rendered pixels.
#include "drawntext.h"
#include "timing/countdown.h"
#include "ui/builtinpicture.h"
#include "ui/caption.h"
#include "ui/commandbutton.h"
#include "ui/countdown.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/label.h"
#include "ui/line.h"
#include "ui/look.h"
#include "ui/scaledpicture.h"
#include "ui/shape.h"
#include "ui/textbox.h"
#include "ui/timer.h"
#include "ui/units.h"

#include <QApplication>
#include <algorithm>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QScrollBar>
#include <QWheelEvent>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

using namespace ui;

namespace {

QImage renderAt(Form &form, QSize window)
{
    form.resize(window);
    return form.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage render(Form &form) { return renderAt(form, {800, 600}); }

QColor pixel(const QImage &image, int x, int y) { return image.pixelColor(x, y); }

template <class Test>
int countWhere(const QImage &image, const QRect &area, Test test)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            count += test(image.pixelColor(x, y));
    return count;
}

int countPixels(const QImage &image, const QRect &area, const QColor &color)
{
    return countWhere(image, area, [&](QColor c) { return c == color; });
}

} // namespace

class ElementsTest : public QObject {
    Q_OBJECT
public:
    // Before the application and the test object: every timer counts the
    // test's share of its time.
    static void initMain() { testtiming::installCountdown(); }

private slots:
    void initTestCase() { applyClassicLook(); }

    void timerSemantics_data();
    void timerSemantics();
    void timerDeliversOneExpiryForSeveralMissed();

    void wrapRule_data();
    void wrapRule();
    void longTextBreaksWhereEachRowIsMeasured_data();
    void longTextBreaksWhereEachRowIsMeasured();

    void earlierStoredElementLiesAbove();
    void circleIsCentredInItsBox();
    void lineDrawsBothEndPoints_data();
    void lineDrawsBothEndPoints();
    void transparentLabelShowsCircleBeneath();
    void disabledLabelDrawsGreyText();
    void buttonBackColorDoesNotShow();
    void autoSizeLabelFitsCaptionKeepingCorner_data();
    void autoSizeLabelFitsCaptionKeepingCorner();
    void textBoxKeepsTextAndSplitsCrLf();
    void disabledTextBoxTakesNoInput();
    void textBoxWrapsOnlyAtBlanks_data();
    void textBoxWrapsOnlyAtBlanks();

    void tableFaultStopsTheProgram_data();
    void tableFaultStopsTheProgram();

    void layoutFillsWindowCentredNeverShrunk_data();
    void layoutFillsWindowCentredNeverShrunk();
    void lineHasOneThicknessAllAlong_data();
    void lineHasOneThicknessAllAlong();
    void textBreaksAsAtOneToOne_data();
    void textBreaksAsAtOneToOne();
    void enlargedIconKeepsTransparency();
    void builtinPicturesDecode();
    void autoSizeLabelHoldsEnlargedCaption();
    void scaledCornerEqualsWholePictureScaled_data();
    void scaledCornerEqualsWholePictureScaled();
    void focusFrameDrawnBeforeWindowIsActive_data();
    void focusFrameDrawnBeforeWindowIsActive();
};

// Each case: steps applied to a stopped timer at time 0 (interval 150 ms),
// then how long until the first expiry at the earliest (-1: none in 600 ms).
// Waits and times go through countdownFor, as the timer's own countdown
// does: the unit run takes them at a tenth, timer_realtime in real time.
void ElementsTest::timerSemantics_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("earliestExpiry");
    QTest::newRow("enable counts a full interval") << "enable" << 150;
    QTest::newRow("stored stopped never expires") << "" << -1;
    QTest::newRow("interval 0 never counts") << "interval0 enable" << -1;
    QTest::newRow("disable drops the countdown") << "enable wait100 disable" << -1;
    QTest::newRow("disable and enable restart in full") << "enable wait100 disable enable" << 250;
    QTest::newRow("interval set while stopped applies at start") << "interval300 wait50 enable" << 350;
    QTest::newRow("enable twice does not restart") << "enable wait100 enable" << 150;
}

void ElementsTest::timerSemantics()
{
    QFETCH(QString, steps);
    QFETCH(int, earliestExpiry);
    Timer timer;
    timer.setInterval(150);
    QSignalSpy expiries(&timer, &Timer::expired);
    QElapsedTimer clock;
    clock.start();
    for (const QString &step : steps.split(u' ', Qt::SkipEmptyParts)) {
        if (step == u"enable")
            timer.setEnabled(true);
        else if (step == u"disable")
            timer.setEnabled(false);
        else if (step.startsWith(u"interval"))
            timer.setInterval(step.mid(8).toInt());
        else if (step.startsWith(u"wait"))
            QThread::msleep(countdownFor(step.mid(4).toInt()));
    }
    if (earliestExpiry < 0) {
        QVERIFY(!expiries.wait(countdownFor(600)));
        return;
    }
    QVERIFY(expiries.wait(5000));
    QVERIFY2(clock.elapsed() >= countdownFor(earliestExpiry), qPrintable(QString::number(clock.elapsed())));
}

void ElementsTest::timerDeliversOneExpiryForSeveralMissed()
{
    Timer timer;
    timer.setInterval(50);
    QSignalSpy expiries(&timer, &Timer::expired);
    timer.setEnabled(true);
    QThread::msleep(countdownFor(300));  // six countdowns run out while the thread is busy
    QCoreApplication::processEvents();
    QCOMPARE(expiries.count(), 1);
}

void ElementsTest::wrapRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fitsExactly");  // the width is this text's advance
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("fits on one line") << "Help" << "Help" << QStringList{"Help"};
    QTest::newRow("breaks at the last blank") << "one two three" << "one two thr"
                                              << QStringList{"one two", "three"};
    QTest::newRow("blanks at a break are dropped") << "Print      Report" << "Report  "
                                                   << QStringList{"Print", "Report"};
    QTest::newRow("edge inside a run of blanks") << "ab     cd" << "ab  " << QStringList{"ab", "cd"};
    QTest::newRow("leading blank is drawn") << " to" << " to" << QStringList{" to"};
    QTest::newRow("long word is cut at the edge") << "abcdef" << "abc" << QStringList{"abc", "def"};
    QTest::newRow("several breaks") << "a b c" << "a" << QStringList{"a", "b", "c"};
    QTest::newRow("trailing blanks stay on a line that fits") << "ok  " << "ok  " << QStringList{"ok  "};
}

void ElementsTest::wrapRule()
{
    QFETCH(QString, text);
    QFETCH(QString, fitsExactly);
    QFETCH(QStringList, lines);
    const QFontMetrics metrics(arial(12).toQFont());
    QCOMPARE(wrapCaption(text, metrics, metrics.horizontalAdvance(fitsExactly)), lines);
}

// Each case: a paragraph many rows long and the row width. Every row must
// end exactly where the rule puts it when each piece of the row is measured
// whole, in the font's own shaping: the longest piece that fits, broken at
// its last blank (a caption), or run on to the next blank (a text box).
// Kerned pairs ("AV", "To", "Wa") make a row narrower than its letters'
// own advances summed, so an end found from those sums alone is caught.
void ElementsTest::longTextBreaksWhereEachRowIsMeasured_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QString kerned, words;
    for (int i = 0; i < 60; ++i) {
        kerned += QString("AVAWAY To Wa LTAVYA ").repeated(i % 3 + 1) + QString(i % 9 + 1, 'V') + ' ';
        words += QString(i % 11 + 1, i % 2 ? 'm' : 'i') + (i % 5 ? " " : "  ");
    }
    QTest::newRow("kerned pairs, narrow") << kerned << 61;
    QTest::newRow("kerned pairs, wide") << kerned << 333;
    QTest::newRow("wide and narrow letters") << words << 97;
    QTest::newRow("one long word") << QString("WAVY").repeated(80) << 50;
}

void ElementsTest::longTextBreaksWhereEachRowIsMeasured()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    const QFontMetrics metrics(arial(12).toQFont());
    auto skipBlanks = [&](qsizetype i) {
        while (i < text.size() && text[i] == ' ')
            ++i;
        return i;
    };
    for (const WrapStyle style : {WrapStyle::Caption, WrapStyle::TextBox}) {
        QStringList expected;
        qsizetype start = 0;
        while (start < text.size()) {
            qsizetype overflow = start;  // the first character that ends past the width
            while (overflow < text.size() && metrics.horizontalAdvance(text.mid(start, overflow + 1 - start)) <= width)
                ++overflow;
            if (overflow == text.size()) {
                expected << text.mid(start);
                break;
            }
            qsizetype blank = text.lastIndexOf(' ', overflow);
            if (blank <= start && style == WrapStyle::TextBox) {
                blank = text.indexOf(' ', overflow);
                if (blank < 0) {
                    expected << text.mid(start);
                    break;
                }
            }
            if (blank <= start) {
                const qsizetype cut = qMax(overflow, start + 1);
                expected << text.mid(start, cut - start);
                start = cut;
                continue;
            }
            const qsizetype next = skipBlanks(blank);
            if (style == WrapStyle::TextBox) {
                expected << text.mid(start, next - start);
            } else {
                QString row = text.mid(start, blank - start);
                while (row.endsWith(' '))
                    row.chop(1);
                expected << row;
            }
            start = next;
        }
        QCOMPARE(wrapCaption(text, metrics, width, style), expected);
    }
}

void ElementsTest::earlierStoredElementLiesAbove()
{
    Form form("stack", {}, {
        label("Red", {150, 150, 1500, 1500}).BackColor(rgb(255, 0, 0)),
        label("Blue", {750, 750, 1500, 1500}).BackColor(rgb(0, 0, 255)),
        label("Hidden", {300, 300, 300, 300}).BackColor(rgb(0, 255, 0)).Visible(false),
    });
    const QImage image = render(form);
    QCOMPARE(pixel(image, 80, 80), QColor(255, 0, 0));    // overlap: the first stored wins
    QCOMPARE(pixel(image, 140, 140), QColor(0, 0, 255));  // only the second
    QCOMPARE(pixel(image, 25, 25), QColor(255, 0, 0));    // the invisible one is not drawn

    form.element<Label>("Red")->setVisible(false);
    const QImage uncovered = render(form);
    QCOMPARE(pixel(uncovered, 80, 80), QColor(0, 0, 255));
    QCOMPARE(pixel(uncovered, 20, 20), QColor(192, 192, 192));  // the screen's background
}

void ElementsTest::circleIsCentredInItsBox()
{
    // 615 x 495 twips is 41 x 33 px: a 33 px circle, 4 px in from each side.
    Form form("circle", {sys::titleText}, {
        shape("Circle", {0, 0, 615, 495}).Shape(ShapeStyle::Circle).FillStyle(FillStyle::Solid)
            .FillColor(rgb(255, 0, 0)),
    });
    auto *circle = form.element<Shape>("Circle");
    QCOMPARE(circle->size(), QSize(41, 33));
    QCOMPARE(circle->figureRect(), QRect(4, 0, 33, 33));

    const QImage image = render(form);
    const QColor red(255, 0, 0), white(255, 255, 255);
    QCOMPARE(pixel(image, 20, 16), red);    // centre
    QCOMPARE(pixel(image, 2, 16), white);   // left of the circle
    QCOMPARE(pixel(image, 39, 16), white);  // right of it
    QCOMPARE(pixel(image, 5, 1), white);    // box corner outside the circle
    // A crisp 1-pixel black outline at the figure's four extremes, the red
    // fill inside it, and nothing blended with the background.
    const QColor black(0, 0, 0);
    for (QPoint extreme : {QPoint(4, 16), QPoint(36, 16), QPoint(20, 0), QPoint(20, 32)})
        QCOMPARE(pixel(image, extreme.x(), extreme.y()), black);
    QCOMPARE(pixel(image, 5, 16), red);
    const QRect box(0, 0, 41, 33);
    QCOMPARE(countPixels(image, box, red) + countPixels(image, box, black) + countPixels(image, box, white),
             41 * 33);
    QCOMPARE(countPixels(image, QRect(0, 16, 41, 1), red), 31);
}

// Twips of the element tables: 15 to the pixel.
void ElementsTest::lineDrawsBothEndPoints_data()
{
    QTest::addColumn<QPoint>("from");  // in pixels
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<int>("width");

    QTest::newRow("horizontal") << QPoint(10, 20) << QPoint(50, 20) << 1;
    QTest::newRow("vertical upwards") << QPoint(30, 60) << QPoint(30, 10) << 1;
    QTest::newRow("falling diagonal") << QPoint(10, 10) << QPoint(50, 50) << 1;
    QTest::newRow("rising diagonal") << QPoint(10, 50) << QPoint(50, 10) << 1;
    QTest::newRow("width 2") << QPoint(30, 10) << QPoint(30, 50) << 2;
    QTest::newRow("width 3") << QPoint(10, 20) << QPoint(50, 20) << 3;
}

// A line covers both of its end points, whatever its width; a thin one
// stops there.
void ElementsTest::lineDrawsBothEndPoints()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(int, width);
    Form form("line", {sys::titleText}, {
        line("Line1", {from.x() * 15, from.y() * 15}, {to.x() * 15, to.y() * 15}).BorderWidth(width),
    });
    const QImage image = render(form);
    const QColor black(0, 0, 0), white(255, 255, 255);
    QCOMPARE(pixel(image, from.x(), from.y()), black);
    QCOMPARE(pixel(image, to.x(), to.y()), black);
    if (width > 1)
        return;
    const QPoint step((to.x() > from.x()) - (to.x() < from.x()), (to.y() > from.y()) - (to.y() < from.y()));
    const QPoint beforeStart = from - step, pastEnd = to + step;
    QCOMPARE(pixel(image, beforeStart.x(), beforeStart.y()), white);
    QCOMPARE(pixel(image, pastEnd.x(), pastEnd.y()), white);
}

void ElementsTest::transparentLabelShowsCircleBeneath()
{
    Form form("indicator", {sys::titleText, arial(10.5, true)}, {
        label("Clear", {120, 120, 375, 255}).Caption("  R").BackColor(rgb(0, 0, 255))
            .BackStyle(BackStyle::Transparent),
        label("Opaque", {1020, 120, 375, 255}).Caption("  R").BackColor(rgb(0, 0, 255)),
        shape("Circle1", {0, 0, 615, 495}).Shape(ShapeStyle::Circle).FillStyle(FillStyle::Solid)
            .FillColor(rgb(255, 0, 0)),
        shape("Circle2", {900, 0, 615, 495}).Shape(ShapeStyle::Circle).FillStyle(FillStyle::Solid)
            .FillColor(rgb(255, 0, 0)),
    });
    const QImage image = render(form);
    const QRect clearBox(8, 8, 25, 17), opaqueBox(68, 8, 25, 17);
    const QColor blue(0, 0, 255), red(255, 0, 0);
    QCOMPARE(countPixels(image, clearBox, blue), 0);
    QVERIFY(countPixels(image, clearBox, red) > clearBox.width() * clearBox.height() / 2);
    QVERIFY(countPixels(image, opaqueBox, blue) > opaqueBox.width() * opaqueBox.height() / 2);
    QVERIFY(countPixels(image, clearBox, QColor(0, 0, 0)) > 5);  // the letter itself
}

void ElementsTest::disabledLabelDrawsGreyText()
{
    Form form("disabled", {sys::titleText}, {
        label("Off", {0, 0, 1500, 255}).Caption("Mech. Dept.").BackColor(sys::titleText).ForeColor(rgb(0, 0, 255))
            .Enabled(false),
        label("On", {0, 300, 1500, 255}).Caption("Mech. Dept.").BackColor(sys::titleText).ForeColor(rgb(0, 0, 255)),
    });
    const QImage image = render(form);
    const QRect off(0, 0, 100, 17), on(0, 20, 100, 17);
    // Text edges are smoothed, so look for ink by its hue, not exact values.
    auto darkGrey = [](QColor c) { return c.red() == c.green() && c.green() == c.blue() && c.red() < 180; };
    auto blueInk = [](QColor c) { return c.blue() > c.red() + 40; };
    QVERIFY(countWhere(image, off, darkGrey) > 10);
    QCOMPARE(countWhere(image, off, blueInk), 0);
    QVERIFY(countWhere(image, on, blueInk) > 10);
}

void ElementsTest::buttonBackColorDoesNotShow()
{
    auto buttonImage = [](std::optional<Colour> back) {
        auto pause = button("Command1", {0, 0, 1215, 495}).Caption("Pause");
        if (back)
            pause.BackColor(*back);
        Form form("button", {sys::titleText}, {pause});
        return render(form);
    };
    QCOMPARE(buttonImage(sys::highlight), buttonImage(std::nullopt));
    QCOMPARE(buttonImage(sys::titleText), buttonImage(std::nullopt));
    // And the face is the button face colour.
    QCOMPARE(pixel(buttonImage(sys::highlight), 10, 10), QColor(192, 192, 192));
}

// The opening screen's AutoSize labels were stored at the size of their
// captions in Arial, so they check the font stand-in's metrics too. The
// product name is ours, so only its height is the stored one.
void ElementsTest::autoSizeLabelFitsCaptionKeepingCorner_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("storedWidth");
    QTest::addColumn<int>("storedHeight");
    QTest::newRow("version") << "Version 1.0" << 12.0 << 1275 << 285;
    QTest::newRow("product name") << "Quorvane " << 16.5 << -1 << 390;
    QTest::newRow("welcome") << " Welcome    " << 18.0 << 2070 << 420;
}

void ElementsTest::autoSizeLabelFitsCaptionKeepingCorner()
{
    QFETCH(QString, caption);
    QFETCH(double, points);
    QFETCH(int, storedWidth);
    QFETCH(int, storedHeight);
    Form form("auto", {sys::titleText}, {
        label("Name", {4200, 3120, 100, 100}).Caption(caption).AutoSize(true).Font(arial(points, true)),
    });
    auto *label = form.element<Label>("Name");
    QCOMPARE(label->pos(), QPoint(px(4200), px(3120)));
    QCOMPARE(label->height(), px(storedHeight));
    if (storedWidth > 0)
        QVERIFY2(qAbs(label->width() - px(storedWidth)) <= 1, qPrintable(QString::number(label->width())));

    const int oneLine = label->width();
    label->setCaption(caption + caption);
    QCOMPARE(label->pos(), QPoint(px(4200), px(3120)));
    QVERIFY(label->width() > oneLine);
    QCOMPARE(label->height(), px(storedHeight));
}

void ElementsTest::textBoxKeepsTextAndSplitsCrLf()
{
    Form form("text", {sys::titleText}, {
        textBox("Text1", {0, 0, 3000, 1500}).MultiLine(true).ScrollBars(ScrollBars::Both).Enabled(false),
    });
    auto *box = form.element<TextBox>("Text1");
    const QString text = "first & line\r\nsecond\r\n";
    box->setText(text);
    QCOMPARE(box->text(), text);
    QCOMPARE(box->shownLines(), (QStringList{"first & line", "second", ""}));
    QVERIFY(!box->wrapsLines());
}

// A disabled box shows its text from the first line and nothing moves it:
// no focus, no selection, no scrolling by wheel, keys or drag.
void ElementsTest::disabledTextBoxTakesNoInput()
{
    Form form("text", {sys::titleText}, {
        textBox("Text1", {0, 0, 3000, 1500}).MultiLine(true).ScrollBars(ScrollBars::Both),
    });
    auto *box = form.element<TextBox>("Text1");
    QStringList lines;
    for (int i = 1; i <= 40; ++i)
        lines << QString("line %1 of a text far longer than the box is wide").arg(i);
    box->setText(lines.join("\r\n"));
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QScrollBar *vertical = box->verticalScrollBar();
    QVERIFY(vertical->maximum() > 0);

    // Disabling a box that was scrolled brings its first line back.
    vertical->setValue(vertical->maximum());
    box->setEnabled(false);
    QCOMPARE(vertical->value(), 0);

    box->setFocus();
    QVERIFY(!box->hasFocus());
    QWheelEvent wheel(QPointF(20, 20), box->viewport()->mapToGlobal(QPointF(20, 20)), {}, QPoint(0, -240),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(box->viewport(), &wheel);
    QTest::keyClick(box, Qt::Key_PageDown);
    QTest::keyClick(box, Qt::Key_End, Qt::ControlModifier);
    QTest::mousePress(box->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseMove(box->viewport(), QPoint(150, 90));
    QTest::mouseRelease(box->viewport(), Qt::LeftButton, {}, QPoint(150, 90));
    QCOMPARE(vertical->value(), 0);
    QCOMPARE(box->horizontalScrollBar()->value(), 0);
    QVERIFY(!box->textCursor().hasSelection());
}

// A box with only the vertical scroll bar wraps at its width, and only at
// blanks; one with both never wraps. Each line of a wrapping box must end
// at a blank, whatever the font's measures.
void ElementsTest::textBoxWrapsOnlyAtBlanks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<ScrollBars>("scrollBars");
    QTest::addColumn<int>("lineCount"); // 0: more than one line each

    // Words of many lengths, so that some line's end falls inside one.
    QString slashes, hyphens;
    for (int i = 1; i <= 40; ++i) {
        slashes += QString(i % 7 + 1, 'k') + '/' + QString(i * 5 % 11 + 1, 's') + ' ';
        hyphens += QString(i % 5 + 1, 'w') + '-' + QString(i * 3 % 13 + 1, 'n') + ' ';
    }
    QTest::newRow("slashes") << slashes << ScrollBars::Vertical << 0;
    QTest::newRow("hyphens") << hyphens << ScrollBars::Vertical << 0;
    QTest::newRow("two paragraphs") << hyphens + "\r\n" + slashes << ScrollBars::Vertical << 0;
    QTest::newRow("both scroll bars") << hyphens + "\r\n" + slashes << ScrollBars::Both << 2;
}

void ElementsTest::textBoxWrapsOnlyAtBlanks()
{
    QFETCH(QString, text);
    QFETCH(ScrollBars, scrollBars);
    QFETCH(int, lineCount);
    Form form("text", {sys::titleText}, {
        textBox("Text1", {0, 0, 3000, 4000}).MultiLine(true).ScrollBars(scrollBars).Enabled(false)
            .Font(arial(12, true)),
    });
    auto *box = form.element<TextBox>("Text1");
    box->setText(text);
    render(form);

    const QStringList lines = box->wrappedLines();
    QCOMPARE(lines.join(QString()), QString(text).remove("\r\n"));
    if (lineCount > 0) {
        QCOMPARE(lines.size(), lineCount);
        return;
    }
    QVERIFY(lines.size() > text.count("\r\n") + 1);
    for (const QString &line : lines.first(lines.size() - 1))
        QVERIFY2(line.endsWith(' ') || text.contains(line + "\r\n"), qPrintable(line));
}

// Each case: a table fault, and what the program says before it stops. The
// check must hold in release builds, so it runs in a child process (this
// test program again, told which fault to build) that has to die of it.
void ElementsTest::tableFaultStopsTheProgram_data()
{
    QTest::addColumn<QString>("message");
    QTest::newRow("name stored twice") << "screen broken, element Label1: stored twice";
    QTest::newRow("frame not stored") << "screen broken, element Label1: no frame Frame1 stored before it";
    QTest::newRow("element missing") << "screen broken, element Label2: no such element";
    QTest::newRow("element of another kind") << "screen broken, element Timer1: not a ui::Label";
}

void ElementsTest::tableFaultStopsTheProgram()
{
    QFETCH(QString, message);
    const QString fault = QTest::currentDataTag();
    if (qEnvironmentVariable("QUORVANE_TABLE_FAULT") == fault) {
        const auto label1 = label("Label1", {0, 0, 1500, 255});
        if (fault == "name stored twice")
            Form("broken", {}, {label1, label1});
        else if (fault == "frame not stored")
            Form("broken", {}, {label("Label1", {0, 0, 1500, 255}).InFrame("Frame1")});
        else if (fault == "element missing")
            Form("broken", {}, {label1}).element<Label>("Label2");
        else
            Form("broken", {}, {timer("Timer1")}).element<Label>("Timer1");
        return;  // the parent sees a child that did not die
    }

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QUORVANE_TABLE_FAULT", fault);
    environment.insert("QTEST_DISABLE_STACK_DUMP", "1");
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(), {"tableFaultStopsTheProgram:" + fault});
    QVERIFY(child.waitForFinished(60000));
    const QString output = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::CrashExit, qPrintable(output));
    QVERIFY2(output.contains(message), qPrintable(output));
}

// A broken or unregistered built-in picture stops the show, so check them all.
void ElementsTest::builtinPicturesDecode()
{
    // Resources are registered by the first call, so one comes before the listing.
    QCOMPARE(ui::builtinPicture(QStringLiteral(":/icons/app-32.png")).size(), QSize(32, 32));
    int count = 0;
    for (const QString &folder : {QStringLiteral(":/builtin"), QStringLiteral(":/icons")}) {
        QDirIterator it(folder, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QImage picture = ui::builtinPicture(it.next());
            QCOMPARE(picture.format(), QImage::Format_ARGB32);
            ++count;
        }
    }
    QVERIFY(count > 0);
}

QTEST_MAIN(ElementsTest)
#include "tst_elements.moc"

// Each case: a window size, the scale the layout is drawn at and where the
// 800 x 600 layout lies in it. Smaller than 800 x 600 either way: 1:1 from
// the top-left corner, the stage covering the window as before any scaling.
void ElementsTest::layoutFillsWindowCentredNeverShrunk_data()
{
    QTest::addColumn<QSize>("window");
    QTest::addColumn<double>("scale");
    QTest::addColumn<QRect>("stage");
    QTest::newRow("800x600") << QSize(800, 600) << 1.0 << QRect(0, 0, 800, 600);
    QTest::newRow("16:9, margins left and right") << QSize(1920, 1080) << 1.8 << QRect(240, 0, 1440, 1080);
    QTest::newRow("5:4, margins above and below") << QSize(1280, 1024) << 1.6 << QRect(0, 32, 1280, 960);
    QTest::newRow("4K") << QSize(3840, 2160) << 3.6 << QRect(480, 0, 2880, 2160);
    QTest::newRow("odd margin") << QSize(1001, 600) << 1.0 << QRect(0, 0, 1001, 600);
    QTest::newRow("wide but short: panel") << QSize(1024, 568) << 1.0 << QRect(0, 0, 1024, 568);
    QTest::newRow("tall but narrow") << QSize(700, 1200) << 1.0 << QRect(0, 0, 700, 1200);
    QTest::newRow("fractional scale") << QSize(1397, 1048) << 1397 / 800.0 << QRect(0, 0, 1397, 1048);
}

void ElementsTest::layoutFillsWindowCentredNeverShrunk()
{
    QFETCH(QSize, window);
    QFETCH(double, scale);
    QFETCH(QRect, stage);
    Form form("stage", {rgb(255, 255, 0)}, {
        shape("Corner", {11880, 8880, 120, 120}).FillStyle(FillStyle::Solid).FillColor(rgb(255, 0, 0))
            .BorderColor(rgb(255, 0, 0)),
    });
    const QImage image = renderAt(form, window);
    QCOMPARE(form.scale(), scale);
    QCOMPARE(form.stageRect(), stage);

    const QColor yellow(255, 255, 0), black(0, 0, 0);
    QCOMPARE(pixel(image, stage.left(), stage.top()), yellow);
    QCOMPARE(countWhere(image, image.rect(), [&](QColor c) { return c != black; }),
             stage.width() * stage.height());
    // The element in the layout's bottom-right corner: 1:1 where it always
    // was, enlarged in the stage's corner.
    const QRect corner = form.element<Shape>("Corner")->geometry().translated(stage.topLeft());
    if (scale == 1.0) {
        QCOMPARE(corner, QRect(792, 592, 8, 8));
    } else {
        QCOMPARE(corner.bottomRight(), stage.bottomRight());
        QCOMPARE(corner.width(), qRound(800 * scale) - qRound(792 * scale));
    }
}

// Each case: a line's width at 1:1 and the window it is drawn in. Drawn
// enlarged, a line is whole pixels thick, the same all along, in its colour
// only: no smoothing grey at its edges.
void ElementsTest::lineHasOneThicknessAllAlong_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QSize>("window");
    QTest::newRow("1 px at 1.8") << 1 << QSize(1920, 1080);
    QTest::newRow("2 px at 1.8") << 2 << QSize(1920, 1080);
    QTest::newRow("3 px at 1.6") << 3 << QSize(1280, 1024);
    QTest::newRow("1 px at 3.6") << 1 << QSize(3840, 2160);
    QTest::newRow("1 px at 1.2") << 1 << QSize(960, 720);
    QTest::newRow("3 px at 1:1") << 3 << QSize(800, 600);
}

void ElementsTest::lineHasOneThicknessAllAlong()
{
    QFETCH(int, width);
    QFETCH(QSize, window);
    // Ends at twips that fall between pixels at most scales.
    Form form("lines", {sys::titleText}, {
        line("Across", {1007, 1003}, {9007, 1003}).BorderWidth(width),
        line("Down", {10007, 1007}, {10007, 7007}).BorderWidth(width),
    });
    const QImage image = renderAt(form, window);
    const int thickness = qMax(1, qRound(width * form.scale()));
    const QColor black(0, 0, 0), white(255, 255, 255);
    const QRect stage = form.stageRect();
    for (const char *name : {"Across", "Down"}) {
        const QRect box = form.element<Line>(name)->geometry().translated(stage.topLeft());
        const bool across = box.width() > box.height();
        // The middle half, away from the end caps.
        const int from = across ? box.left() + box.width() / 4 : box.top() + box.height() / 4;
        const int to = across ? box.right() - box.width() / 4 : box.bottom() - box.height() / 4;
        QSet<int> counts;
        for (int along = from; along <= to; ++along) {
            const QRect slice =
                across ? QRect(along, box.top(), 1, box.height()) : QRect(box.left(), along, box.width(), 1);
            counts << countPixels(image, slice, black);
            QCOMPARE(countWhere(image, slice, [&](QColor c) { return c != black && c != white; }), 0);
        }
        QCOMPARE(counts, QSet<int>{thickness});
    }
}

// Each case: a window size. Captions of labels and buttons and the rows of
// a wrapping text box break into the same lines as at 1:1, even where the
// enlarged font is relatively wider than the enlarged box: the boxes are
// exactly as wide as their 1:1 text.
void ElementsTest::textBreaksAsAtOneToOne_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1.8") << QSize(1920, 1080);
    QTest::newRow("1.6") << QSize(1280, 1024);
    QTest::newRow("3.6") << QSize(3840, 2160);
    QTest::newRow("fractional") << QSize(1397, 1048);
}

void ElementsTest::textBreaksAsAtOneToOne()
{
    QFETCH(QSize, window);
    const QString caption = "Machine Condition Monitoring Software for the plant";
    const QFontMetrics labelFont(msSansSerif(8.25).toQFont());
    const QString firstLine = "Machine Condition Monitoring";
    const int labelWidth = labelFont.horizontalAdvance(firstLine) * twipsPerPixel;
    // A button's caption has three pixels of margin on each side.
    const int buttonWidth = (labelFont.horizontalAdvance(firstLine) + 6) * twipsPerPixel;
    const QString text = "Vibrations at C have increased since last measurements from 13 to 15 mm/s.";
    // A row that just fits its box at 1:1: the border, the scroll bar and
    // the margins take 22 pixels.
    const QString fullRow = "measurements from 13 to 15 mm/s. Please check Pulley lock nut for looseness.";
    const int fullRowWidth = (QFontMetrics(arial(12, true).toQFont()).horizontalAdvance(fullRow) + 22) * twipsPerPixel;
    Form form("text", {sys::titleText}, {
        label("Label1", {0, 0, labelWidth, 1200}).Caption(caption),
        button("Command1", {0, 1500, buttonWidth, 900}).Caption(caption),
        textBox("Text1", {0, 3000, 4500, 3000}).MultiLine(true).ScrollBars(ScrollBars::Vertical).Enabled(false)
            .Font(arial(12, true)),
        textBox("Text2", {0, 6000, fullRowWidth, 900}).MultiLine(true).ScrollBars(ScrollBars::Vertical)
            .Enabled(false).Font(arial(12, true)),
    });
    auto *box = form.element<TextBox>("Text1");
    box->setText(text);
    auto *fullBox = form.element<TextBox>("Text2");
    fullBox->setText(fullRow);
    auto *label = form.element<Label>("Label1");
    auto *button = form.element<CommandButton>("Command1");
    render(form);
    const QStringList labelLines = drawntext::lines(label), buttonLines = drawntext::lines(button),
                      rows = box->wrappedLines();
    QCOMPARE(labelLines.first(), firstLine);
    QVERIFY(rows.size() > 1);
    QCOMPARE(fullBox->wrappedLines(), QStringList{fullRow});

    renderAt(form, window);
    QVERIFY(form.scale() > 1.0);
    QCOMPARE(drawntext::lines(label), labelLines);
    QCOMPARE(drawntext::lines(button), buttonLines);
    QCOMPARE(box->wrappedLines(), rows);
    QVERIFY(box->width() > qRound(300 * form.scale()) - 2);
    // Drawn enlarged, the full row still fits: its last letters are not cut
    // at the edge or hidden under the scroll bar.
    QCOMPARE(fullBox->wrappedLines(), QStringList{fullRow});
    const QFontMetricsF drawn(fullBox->document()->defaultFont());
    const qreal room = fullBox->viewport()->width() - 2 * fullBox->document()->documentMargin();
    QVERIFY2(drawn.horizontalAdvance(fullRow) <= room,
             qPrintable(QString("row %1 px, room %2 px").arg(drawn.horizontalAdvance(fullRow)).arg(room)));
}

// An icon's transparent pixels show what lies beneath when it is enlarged,
// and the enlarged picture fills the element, which keeps its place.
void ElementsTest::enlargedIconKeepsTransparency()
{
    QImage icon(10, 10, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    for (int y = 0; y < 10; ++y)
        for (int x = 5; x < 10; ++x)
            icon.setPixelColor(x, y, QColor(255, 0, 0));
    Form form("icon", {rgb(0, 0, 255)}, {image("Image1", {1500, 1500, 150, 150})});
    auto *picture = form.element<Image>("Image1");
    picture->setPicture(icon);
    const QImage image = renderAt(form, {1600, 1200});
    QCOMPARE(form.scale(), 2.0);
    QCOMPARE(picture->geometry(), QRect(200, 200, 20, 20));
    QCOMPARE(countPixels(image, QRect(200, 200, 8, 20), QColor(0, 0, 255)), 8 * 20);
    QCOMPARE(countPixels(image, QRect(212, 200, 8, 20), QColor(255, 0, 0)), 8 * 20);
}

// A label sized to its caption at 1:1 holds the caption drawn in the
// enlarged font, which may run past its scaled box, whatever its alignment.
void ElementsTest::autoSizeLabelHoldsEnlargedCaption()
{
    Form form("version", {sys::titleText}, {
        label("lblVersion", {360, 8040, 1275, 285}).Caption("Version 1.0").BackColor(sys::titleText)
            .Alignment(Alignment::Right)
            .AutoSize(true).Font(arial(12, true)),
    });
    auto *label = form.element<Label>("lblVersion");
    for (const QSize window : {QSize(1280, 1024), QSize(1397, 1048), QSize(1920, 1080), QSize(3840, 2160)}) {
        renderAt(form, window);
        const QFontMetrics drawn(scaledFont(label->font(), form.scale()));
        QVERIFY2(label->width() >= drawn.horizontalAdvance(label->caption()), qPrintable(QString::number(form.scale())));
        QCOMPARE(label->geometry().topLeft(), QPoint(qRound(360 * form.scale() / 15), qRound(8040 * form.scale() / 15)));
    }
}

// Each case: a window size. A screen's first frame reaches the display
// before the window manager activates its window; the focused button's dotted
// frame must be in that frame already, exactly as it is drawn once the
// window is active, and not appear a few frames later.
void ElementsTest::focusFrameDrawnBeforeWindowIsActive_data()
{
    QTest::addColumn<QSize>("window");
    QTest::newRow("1:1") << QSize(800, 600);
    QTest::newRow("enlarged") << QSize(1920, 1080);
}

void ElementsTest::focusFrameDrawnBeforeWindowIsActive()
{
    QFETCH(QSize, window);
    const ElementTable table{
        button("Command1", {1200, 1200, 1215, 495}).Caption("Pause").Font(msSansSerif(8.25)),
        button("cmdHlp", {1200, 2400, 1215, 495}).Caption("Help").Enabled(false).Font(msSansSerif(8.25)),
    };
    Form unfocused("unfocused", {}, table);
    Form form("focused", {}, table);
    form.element<CommandButton>("Command1")->setFocus(Qt::ActiveWindowFocusReason);
    QVERIFY(!form.isActiveWindow());
    const QImage inactive = renderAt(form, window);
    QVERIFY(inactive != renderAt(unfocused, window));

    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));
    QVERIFY(form.element<CommandButton>("Command1")->hasFocus());
    QCOMPARE(renderAt(form, window), inactive);
}

// Each case: a picture size, the size it is enlarged to and the corner a
// box shows. Enlarging only the corner must give the pixels of the whole
// picture enlarged there, transparency included, right up to the corner's
// edges: a few of them a rounding step off at most, never a shifted or
// blurred picture. A second box asking the same gets the same copy.
void ElementsTest::scaledCornerEqualsWholePictureScaled_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("corner");
    QTest::newRow("compressor in its small box, 4K") << QSize(692, 279) << QSize(2491, 1004) << QSize(233, 89);
    QTest::newRow("compressor in its small box, 1080p") << QSize(692, 279) << QSize(1246, 502) << QSize(117, 45);
    QTest::newRow("compressor in a large box") << QSize(692, 279) << QSize(1246, 502) << QSize(1246, 502);
    QTest::newRow("fractional scale") << QSize(127, 42) << QSize(222, 73) << QSize(31, 70);
    QTest::newRow("corner wider than the picture") << QSize(100, 34) << QSize(360, 122) << QSize(500, 20);
    QTest::newRow("one pixel") << QSize(83, 35) << QSize(299, 126) << QSize(1, 1);
}

void ElementsTest::scaledCornerEqualsWholePictureScaled()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, size);
    QFETCH(QSize, corner);
    QImage source(picture, QImage::Format_ARGB32);
    for (int y = 0; y < source.height(); ++y)
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, qRgba(x * 37 % 256, y * 59 % 256, x * y % 256, (x + 3 * y) % 5 ? 255 : x % 256));
    const QImage whole = source.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                             .copy(QRect(QPoint(), corner.boundedTo(size)));
    const QImage part = scaledPicture(source, size, corner);
    QCOMPARE(part.size(), whole.size());
    QCOMPARE(part.format(), whole.format());
    int furthest = 0, differing = 0;
    for (int y = 0; y < part.height(); ++y)
        for (int x = 0; x < part.width(); ++x) {
            const QRgb a = part.pixel(x, y), b = whole.pixel(x, y);
            differing += a != b;
            furthest = std::max({furthest, qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)),
                                 qAbs(qBlue(a) - qBlue(b)), qAbs(qAlpha(a) - qAlpha(b))});
        }
    QVERIFY2(furthest <= 1, qPrintable(QString("a channel %1 steps off").arg(furthest)));
    QVERIFY2(differing * 20 <= part.width() * part.height(), qPrintable(QString("%1 pixels differ").arg(differing)));
    QCOMPARE(scaledPicture(source, size, corner).cacheKey(), part.cacheKey());
    releaseScaledPictures();
}
