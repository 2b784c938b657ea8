// The six screens after Form_Load: what their content steps leave behind,
// the blink steps, failing picture files, captions that must fit their boxes,
// and the few stacking details only a rendered screen shows.
#include "drawntext.h"
#include "pictures/picturefile.h"
#include "screens/sequence.h"
#include "screens/webactlog.h"
#include "screens/webdept.h"
#include "screens/webhistorypg.h"
#include "screens/webmcly.h"
#include "screens/websplash.h"
#include "screens/webutil.h"
#include "show/show.h"
#include "ui/caption.h"
#include "ui/commandbutton.h"
#include "ui/frame.h"
#include "ui/label.h"
#include "ui/look.h"
#include "ui/shape.h"
#include "ui/textbox.h"
#include "ui/units.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using ui::px;
using ui::visible;

namespace {

// Picture sizes of the fixture files; none matches a stored element size, so
// a step that forgets to set a picture shows up in the geometry.
const QHash<QString, QSize> fixtureSizes{
    {"utilr.ico", {32, 32}},
    {"Etpnop.ico", {40, 20}},
    {"compr.ico", {48, 24}},
    {"gena.ico", {30, 16}},
    {"compressor.ico", {700, 300}},
};

// PNG content under an .ico name: the loader goes by content.
void writePicture(const QString &fileName, QSize size)
{
    QImage picture(size, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 160));
    QVERIFY(picture.save(fileName, "PNG"));
}

// Runs the screen's blink procedure once, as a tick of its blink timer would.
void blinkOnce(show::Screen *screen, const QString &procedure)
{
    if (procedure == "TimerImg_Timer")
        qobject_cast<screens::WebDept *>(screen)->TimerImg_Timer();
    else if (procedure == "TimerPltBlk_Timer")
        qobject_cast<screens::WebUTIL *>(screen)->TimerPltBlk_Timer();
    else if (procedure == "TimerRed_Timer")
        qobject_cast<screens::WebMcLy *>(screen)->TimerRed_Timer();
    else if (procedure == "TimerAct_Timer")
        qobject_cast<screens::WebMcLy *>(screen)->TimerAct_Timer();
    else
        QFAIL(qPrintable("no blink procedure " + procedure));
}

QRect imageRect(int left, int top, QSize size)
{
    return QRect(QPoint(px(left), px(top)), size);
}

// Records the order in which watched elements are shown and hidden.
class VisibilityLog : public QObject {
public:
    QStringList steps;

    void watch(QWidget *element) { element->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ShowToParent)
            steps << "show " + watched->objectName();
        else if (event->type() == QEvent::HideToParent)
            steps << "hide " + watched->objectName();
        return false;
    }
};

bool isColour(const QImage &image, QPoint at, QColor expected)
{
    return image.pixelColor(at).rgb() == expected.rgb();
}

QString describePixel(const QImage &image, QPoint at)
{
    return QStringLiteral("(%1, %2) is %3").arg(at.x()).arg(at.y()).arg(image.pixelColor(at).name());
}

const QColor black(0, 0, 0);
const QColor white(255, 255, 255);
const QColor silver(192, 192, 192);
const QColor red(255, 0, 0);
const QColor green(0, 255, 0);

} // namespace

class tst_Screens : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void formLoadGeometry_data();
    void formLoadGeometry();
    void formLoadTexts_data();
    void formLoadTexts();
    void historyRowsByLocation();
    void machineNameSetByFormLoad();
    void timersAfterFormLoad_data();
    void timersAfterFormLoad();

    void blinkSteps_data();
    void blinkSteps();
    void indicatorMovesAsOne_data();
    void indicatorMovesAsOne();
    void pauseLeavesBlinkAlone_data();
    void pauseLeavesBlinkAlone();

    void missingPicture_data();
    void missingPicture();

    void pictureFilesNamesEveryFileRead();
    void captionsFit_data();
    void captionsFit();
    void intendedWraps_data();
    void intendedWraps();
    void splashContentLiesOnPanel();

    void chimneyOverSmoke();
    void framedLegendSquare();
    void roofLinesMeetAtTheirEnds();
    void indicatorCirclesHaveCrispOutlines();
    void textBoxRowsStepEvenly_data();
    void textBoxRowsStepEvenly();
    void redLetterIsTransparent();

private:
    QTemporaryDir m_dir;
};

void tst_Screens::initTestCase()
{
    ui::applyClassicLook();
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

// Every test starts from the full set of picture files.
void tst_Screens::init()
{
    for (auto it = fixtureSizes.cbegin(); it != fixtureSizes.cend(); ++it)
        writePicture(it.key(), it.value());
}

void tst_Screens::formLoadGeometry_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QRect>("expected");

    // Images without Stretch take their picture's size at a fixed corner.
    QTest::newRow("webDept Image1") << "webDept" << "Image1" << "utilr.ico" << QSize(32, 32)
                                    << imageRect(3960, 3600, {32, 32});
    QTest::newRow("webDept Image2") << "webDept" << "Image2" << "Etpnop.ico" << QSize(120, 50)
                                    << imageRect(6600, 3600, {120, 50});
    QTest::newRow("webUTIL Image2") << "webUTIL" << "Image2" << "compr.ico" << QSize(60, 30)
                                    << imageRect(6960, 3000, {60, 30});
    QTest::newRow("webUTIL Image3") << "webUTIL" << "Image3" << "gena.ico" << QSize(20, 60)
                                    << imageRect(2520, 3120, {20, 60});

    // Picture boxes are placed by the steps, whatever the picture's size.
    const QRect layout(px(1350), px(300), px(10500), px(4300));
    const QRect history(px(1400), px(10), px(10500), px(4300));
    QTest::newRow("webMcLy Picture1 small") << "webMcLy" << "Picture1" << "compressor.ico" << QSize(32, 32) << layout;
    QTest::newRow("webMcLy Picture1 large") << "webMcLy" << "Picture1" << "compressor.ico" << QSize(900, 400) << layout;
    QTest::newRow("webHistoryPg Picture1 small")
        << "webHistoryPg" << "Picture1" << "compressor.ico" << QSize(32, 32) << history;
    QTest::newRow("webHistoryPg Picture1 large")
        << "webHistoryPg" << "Picture1" << "compressor.ico" << QSize(900, 400) << history;
}

void tst_Screens::formLoadGeometry()
{
    QFETCH(QString, screen);
    QFETCH(QString, element);
    QFETCH(QString, file);
    QFETCH(QSize, pictureSize);
    QFETCH(QRect, expected);

    writePicture(file, pictureSize);
    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    loaded->Form_Load();

    auto *widget = loaded->element<QWidget>(element);
    QCOMPARE(widget->geometry(), expected);
    if (auto *image = qobject_cast<ui::Image *>(widget))
        QCOMPARE(image->picture().size(), pictureSize);
    else
        QCOMPARE(loaded->element<ui::PictureBox>(element)->picture().size(), pictureSize);
}

void tst_Screens::formLoadTexts_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("length");
    QTest::addColumn<QList<int>>("lineLengths");  // between CR LF breaks
    QTest::addColumn<QStringList>("lineStarts");
    QTest::addColumn<bool>("wraps");

    QTest::newRow("webMcLy findings") << "webMcLy" << "Text1" << 535 << QList<int>{113, 420}
                                      << QStringList{"Motor : ", "Compressor : "} << true;
    // Every line ends with a break, so an empty line follows the last.
    QTest::newRow("webHistoryPg table")
        << "webHistoryPg" << "Text2" << 332 << QList<int>{32, 90, 37, 42, 39, 39, 39, 0}
        << QStringList{"Vibration", "Month   Measurement Locations", "With Load", "April 2000", "May 2000",
                       "June 2000", "July 2000", ""}
        << false;
    QTest::newRow("webActLog entries") << "webActLog" << "Text1" << 67 << QList<int>{33, 32}
                                       << QStringList{"Compressor ,Mr. ", "Generator ,Mr. "} << false;
}

// Texts are set by Form_Load alone, lines joined by CR LF; boxes with both
// scroll bars never wrap.
void tst_Screens::formLoadTexts()
{
    QFETCH(QString, screen);
    QFETCH(QString, box);
    QFETCH(int, length);
    QFETCH(QList<int>, lineLengths);
    QFETCH(QStringList, lineStarts);
    QFETCH(bool, wraps);

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    auto *textBox = loaded->element<ui::TextBox>(box);
    QVERIFY(textBox->text().isEmpty());
    loaded->Form_Load();

    const QString text = textBox->text();
    QCOMPARE(text.size(), length);
    // Every CR is followed by LF and every LF follows a CR.
    QCOMPARE(text.count(u'\r'), text.count(QStringLiteral("\r\n")));
    QCOMPARE(text.count(u'\n'), text.count(u'\r'));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    QList<int> lengths;
    for (const QString &line : lines)
        lengths << int(line.size());
    QCOMPARE(lengths, lineLengths);
    for (int i = 0; i < lines.size(); ++i)
        QVERIFY2(lines[i].startsWith(lineStarts[i]), qPrintable(lines[i]));
    QCOMPARE(textBox->shownLines().size(), lines.size());
    QCOMPARE(textBox->wrapsLines(), wraps);
}

// Line 2 names the locations A to G; the month rows hold one value per
// location from the thirteenth character on.
void tst_Screens::historyRowsByLocation()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    auto *screen = show.screen<screens::WebHistoryPg>();
    screen->Form_Load();
    const QStringList lines = screen->Text2->text().split(QStringLiteral("\r\n"));

    QVERIFY(lines[1].contains("A   B   C   D   E   F   G    Maintenance Limit  RMS  mm/s"));
    QCOMPARE(lines[2], QStringLiteral("With Load   11    Measured RMS   mm/s"));
    for (int row = 3; row <= 6; ++row) {
        const QString line = lines[row];
        QVERIFY2(line[11] == u' ' && line[12] != u' ', qPrintable(line));
        const QStringList values = line.mid(12).split(u' ', Qt::SkipEmptyParts);
        if (row == 3) {
            QCOMPARE(values, (QStringList{"Inop.", "--", "--", "--", "--", "--", "--"}));
            continue;
        }
        QCOMPARE(values.size(), 7);
        for (const QString &value : values) {
            bool isNumber = false;
            value.toDouble(&isNumber);
            QVERIFY2(isNumber && value.size() == 3, qPrintable(line));
        }
    }
}

void tst_Screens::machineNameSetByFormLoad()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    auto *screen = show.screen<screens::WebActLog>();
    QVERIFY(screen->Label16->caption().isEmpty());
    screen->Form_Load();
    QCOMPARE(screen->Label16->caption(), QStringLiteral("compressor"));
}

void tst_Screens::timersAfterFormLoad_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("started");
    QTest::addColumn<QStringList>("blinkTimers");

    QTest::newRow("webSplash") << "webSplash" << QStringList{"TimerSpl"} << QStringList{};
    QTest::newRow("webDept") << "webDept" << QStringList{"TimerDept", "TimerImg"} << QStringList{"TimerImg"};
    QTest::newRow("webUTIL") << "webUTIL" << QStringList{"TimerPltBlk", "TimerUtil"} << QStringList{"TimerPltBlk"};
    QTest::newRow("webMcLy") << "webMcLy" << QStringList{"TimerRed", "TimerMcly"}
                             << QStringList{"TimerRed", "TimerAct"};
    QTest::newRow("webHistoryPg") << "webHistoryPg" << QStringList{"TimerHisPg"} << QStringList{};
    QTest::newRow("webActLog") << "webActLog" << QStringList{"TimerActlog"} << QStringList{};
}

// Every timer is stored stopped; Form_Load starts the tail's timers and no
// other (TimerAct never runs). Blink timers tick every 750 ms.
void tst_Screens::timersAfterFormLoad()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, started);
    QFETCH(QStringList, blinkTimers);

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    const QList<ui::Timer *> timers = loaded->findChildren<ui::Timer *>();
    for (ui::Timer *timer : timers)
        QVERIFY2(!timer->enabled(), qPrintable(timer->objectName() + " runs before Form_Load"));

    loaded->Form_Load();
    for (ui::Timer *timer : timers) {
        const bool shouldRun = started.contains(timer->objectName());
        QVERIFY2(timer->enabled() == shouldRun && timer->isCounting() == shouldRun,
                 qPrintable(timer->objectName() + (shouldRun ? " is not running" : " runs")));
    }
    for (const QString &name : blinkTimers)
        QCOMPARE(loaded->element<ui::Timer>(name)->interval(), 750);
}

void tst_Screens::blinkSteps_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("blinking");
    QTest::addColumn<QStringList>("steady");

    QTest::newRow("webDept UTILITY block") << "webDept" << "TimerImg_Timer" << "Image1" << QStringList{"Image2"};
    QTest::newRow("webUTIL Compressor block") << "webUTIL" << "TimerPltBlk_Timer" << "Image2" << QStringList{"Image3"};
    QTest::newRow("webMcLy red indicator") << "webMcLy" << "TimerRed_Timer" << "Shape1"
                                           << QStringList{"Shape3", "Label5", "Shape4", "Label3"};
}

// Visible before the first tick, hidden after odd numbers of ticks, visible
// after even ones; nothing else on the screen changes.
void tst_Screens::blinkSteps()
{
    QFETCH(QString, screen);
    QFETCH(QString, procedure);
    QFETCH(QString, blinking);
    QFETCH(QStringList, steady);

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    loaded->Form_Load();
    auto *element = loaded->element<QWidget>(blinking);
    QVERIFY(visible(element));

    for (int tick = 1; tick <= 5; ++tick) {
        blinkOnce(loaded, procedure);
        QVERIFY2(visible(element) == (tick % 2 == 0), qPrintable(QString("after tick %1").arg(tick)));
        for (const QString &name : steady)
            QVERIFY2(visible(loaded->element<QWidget>(name)), qPrintable(name + " changed"));
    }
}

void tst_Screens::indicatorMovesAsOne_data()
{
    QTest::addColumn<QString>("procedure");
    QTest::addColumn<QString>("circle");
    QTest::addColumn<QString>("letter");

    QTest::newRow("TimerRed_Timer") << "TimerRed_Timer" << "Shape1" << "Label6";
    QTest::newRow("TimerAct_Timer") << "TimerAct_Timer" << "Shape4" << "Label3";
}

// Only the circle is read; the letter follows it, hidden after the circle
// and shown before it, even when it was out of step.
void tst_Screens::indicatorMovesAsOne()
{
    QFETCH(QString, procedure);
    QFETCH(QString, circle);
    QFETCH(QString, letter);

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *screen = show.screen("webMcLy");
    screen->Form_Load();
    auto *shape = screen->element<QWidget>(circle);
    auto *label = screen->element<QWidget>(letter);
    VisibilityLog log;
    log.watch(shape);
    log.watch(label);

    blinkOnce(screen, procedure);
    blinkOnce(screen, procedure);
    QCOMPARE(log.steps, (QStringList{"hide " + circle, "hide " + letter, "show " + letter, "show " + circle}));
    for (int tick = 1; tick <= 3; ++tick) {
        blinkOnce(screen, procedure);
        QCOMPARE(visible(label), visible(shape));
    }

    // Out of step: fixed values by branch bring the letter back in line.
    QVERIFY(!visible(shape));
    label->setVisible(true);
    blinkOnce(screen, procedure);
    QVERIFY(visible(shape) && visible(label));
    label->setVisible(false);
    blinkOnce(screen, procedure);
    QVERIFY(!visible(shape) && !visible(label));
}

void tst_Screens::pauseLeavesBlinkAlone_data()
{
    blinkSteps_data();
}

// Pause restarts the page timer only: the blink keeps its phase and its
// timer.
void tst_Screens::pauseLeavesBlinkAlone()
{
    QFETCH(QString, screen);
    QFETCH(QString, procedure);
    QFETCH(QString, blinking);

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    loaded->Form_Load();
    auto *element = loaded->element<QWidget>(blinking);
    const QString blinkTimer = procedure.chopped(QStringLiteral("_Timer").size());

    blinkOnce(loaded, procedure);
    loaded->Command1_Click();
    QVERIFY(!visible(element));
    QVERIFY(loaded->element<ui::Timer>(blinkTimer)->isCounting());
    QCOMPARE(loaded->element<ui::Timer>(blinkTimer)->interval(), 750);
    QVERIFY(loaded->pageTimer()->isCounting());

    blinkOnce(loaded, procedure);
    loaded->Command1_Click();
    QVERIFY(visible(element));
}

void tst_Screens::missingPicture_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QStringList>("removed");
    QTest::addColumn<QString>("brokenFile");  // written with content that is no picture
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("untouched");   // an element a later step would have set

    QTest::newRow("webDept utilr.ico") << "webDept" << QStringList{"utilr.ico"} << "" << "utilr.ico" << "Image2";
    QTest::newRow("webDept Etpnop.ico") << "webDept" << QStringList{"Etpnop.ico"} << "" << "Etpnop.ico" << "";
    QTest::newRow("webDept utilr.ico not a picture") << "webDept" << QStringList{} << "utilr.ico" << "utilr.ico"
                                                     << "Image2";
    QTest::newRow("webUTIL compr.ico, gena.ico present")
        << "webUTIL" << QStringList{"compr.ico"} << "" << "compr.ico" << "Image3";
    QTest::newRow("webUTIL compr.ico and gena.ico") << "webUTIL" << QStringList{"compr.ico", "gena.ico"} << ""
                                                    << "compr.ico" << "Image3";
    QTest::newRow("webUTIL gena.ico") << "webUTIL" << QStringList{"gena.ico"} << "" << "gena.ico" << "";
    QTest::newRow("webMcLy compressor.ico") << "webMcLy" << QStringList{"compressor.ico"} << "" << "compressor.ico"
                                            << "Text1";
    QTest::newRow("webHistoryPg compressor.ico")
        << "webHistoryPg" << QStringList{"compressor.ico"} << "" << "compressor.ico" << "Text2";
}

// A picture that cannot be read ends Form_Load at once: the error names the
// file, later steps do not run and no timer starts.
void tst_Screens::missingPicture()
{
    QFETCH(QString, screen);
    QFETCH(QStringList, removed);
    QFETCH(QString, brokenFile);
    QFETCH(QString, failing);
    QFETCH(QString, untouched);

    for (const QString &file : removed)
        QVERIFY(QFile::remove(file));
    if (!brokenFile.isEmpty()) {
        QFile file(brokenFile);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write("this is no picture");
    }

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    const bool hasPictureBox = untouched.startsWith("Text");
    const QRect storedPictureBox = hasPictureBox ? loaded->element<QWidget>("Picture1")->geometry() : QRect();
    try {
        loaded->Form_Load();
        QFAIL("Form_Load did not throw");
    } catch (const pictures::PictureError &error) {
        QCOMPARE(error.fileName(), failing);
        QCOMPARE(error.reason(),
                 brokenFile.isEmpty() ? pictures::PictureError::Reason::NotFound : pictures::PictureError::Reason::NotAPicture);
    }

    for (ui::Timer *timer : loaded->findChildren<ui::Timer *>())
        QVERIFY2(!timer->enabled(), qPrintable(timer->objectName() + " started"));
    if (untouched.startsWith("Image"))
        QVERIFY(loaded->element<ui::Image>(untouched)->picture().isNull());
    if (hasPictureBox) {
        QVERIFY(loaded->element<ui::TextBox>(untouched)->text().isEmpty());
        QCOMPARE(loaded->element<QWidget>("Picture1")->geometry(), storedPictureBox);
    }
}

// The files the show decodes ahead are exactly those the screens read, in
// the order they first read them: each screen's Form_Load runs in a folder
// holding only the files found so far, and names the one it misses next.
void tst_Screens::pictureFilesNamesEveryFileRead()
{
    for (const QString &file : fixtureSizes.keys())
        QVERIFY(QFile::remove(file));
    QStringList read;
    show::Show show(screens::sequence(), show::Show::silentHooks());
    for (const show::ScreenEntry &entry : screens::sequence().screens) {
        for (;;) {
            try {
                show.screen(entry.name)->Form_Load();
                break;
            } catch (const pictures::PictureError &error) {
                QVERIFY2(!read.contains(error.fileName()), qPrintable(error.fileName()));
                read << error.fileName();
                writePicture(error.fileName(), fixtureSizes.value(error.fileName(), {16, 16}));
            }
        }
    }
    QCOMPARE(read, screens::sequence().pictureFiles);
}

void tst_Screens::captionsFit_data()
{
    QTest::addColumn<QString>("screen");
    for (const show::ScreenEntry &entry : screens::sequence().screens)
        QTest::newRow(qPrintable(entry.name)) << entry.name;
}

// Lines above the last need their full height; of the last only the ink
// counts, since a box may end inside the empty descent of a line ("to" in
// 18 pt stands in a box 25 pixels high).
static bool labelLinesFit(const QStringList &lines, const QFontMetrics &metrics, int height)
{
    if (lines.isEmpty())
        return true;
    const int lastInkBottom = metrics.ascent() + metrics.tightBoundingRect(lines.last()).bottom();
    return int(lines.size() - 1) * metrics.height() + lastInkBottom < height;
}

static bool linesFitWidth(const QStringList &lines, const QFontMetrics &metrics, int width)
{
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) > width)
            return false;
    }
    return true;
}

// Where a button's caption has to fit: its face inside the two-pixel bevel,
// one pixel clear of it.
static QRect captionArea(const QWidget *button)
{
    return button->rect().adjusted(3, 3, -3, -3);
}

static QString describeLines(const QWidget *element, const QStringList &lines)
{
    return QStringLiteral("%1 (%2 lines: %3)").arg(element->objectName()).arg(lines.size()).arg(lines.join('|'));
}

// Every caption shows whole: the lines it is drawn in fit the box (a
// button's caption area, where the lines are centred as a block), and no
// line runs past it. AutoSize labels fit themselves to their one line.
void tst_Screens::captionsFit()
{
    QFETCH(QString, screen);

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    loaded->Form_Load();

    QStringList cutOff;
    for (ui::Label *label : loaded->findChildren<ui::Label *>()) {
        const QFontMetrics metrics = label->fontMetrics();
        const QStringList lines = drawntext::lines(label);
        const QSize oneLine(metrics.horizontalAdvance(ui::shownCaption(label->caption())), metrics.height());
        if (lines.size() == 1 && label->size() == oneLine)
            continue;
        if (!labelLinesFit(lines, metrics, label->height()) || !linesFitWidth(lines, metrics, label->width()))
            cutOff << describeLines(label, lines);
    }
    for (ui::CommandButton *button : loaded->findChildren<ui::CommandButton *>()) {
        const QFontMetrics metrics = button->fontMetrics();
        const QRect area = captionArea(button);
        const QStringList lines = drawntext::lines(button);
        if (int(lines.size()) * metrics.height() > area.height() || !linesFitWidth(lines, metrics, area.width()))
            cutOff << describeLines(button, lines);
    }
    QVERIFY2(cutOff.isEmpty(), qPrintable("cut off: " + cutOff.join(", ")));
}

void tst_Screens::intendedWraps_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QStringList>("firstWords");  // what each line begins with

    QTest::newRow("webHistoryPg heading") << "webHistoryPg" << "Label2" << QStringList{"HISTORY", "OF", "MACHINE"};
    QTest::newRow("webMcLy cmdPrint") << "webMcLy" << "cmdPrint" << QStringList{"Print", "Report"};
    QTest::newRow("webMcLy cmdNext") << "webMcLy" << "cmdNext" << QStringList{"History of", "Machine"};
    QTest::newRow("webActLog cmdPrint") << "webActLog" << "cmdPrint" << QStringList{"Print", "Action Logbook"};
}

// Runs of blanks in these narrow captions put their words on lines of their
// own; captionsFit checks the lines still fit.
void tst_Screens::intendedWraps()
{
    QFETCH(QString, screen);
    QFETCH(QString, element);
    QFETCH(QStringList, firstWords);

    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    loaded->Form_Load();
    const QStringList lines = drawntext::lines(loaded->element<QWidget>(element));

    QVERIFY2(lines.size() >= firstWords.size(), qPrintable(lines.join('|')));
    for (int i = 0; i < firstWords.size(); ++i)
        QVERIFY2(lines[i].trimmed().startsWith(firstWords[i]), qPrintable(lines.join('|')));
}

// Everything but the buttons lies on the opaque full-window panel; an element
// left on the screen itself would be buried beneath it.
void tst_Screens::splashContentLiesOnPanel()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *splash = show.screen("webSplash");
    auto *panel = splash->element<ui::Frame>("Frame1");
    QVERIFY(panel->geometry().contains(splash->rect()));

    // The panel's container is the area the screen's elements lie on.
    for (QWidget *child : panel->parentWidget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (child == panel)
            continue;
        QVERIFY2(qobject_cast<ui::CommandButton *>(child), qPrintable(child->objectName() + " lies under Frame1"));
    }
    QVERIFY(!panel->findChildren<QWidget *>().isEmpty());
    QVERIFY(panel->findChildren<ui::CommandButton *>().isEmpty());
}

// The chimney and the roof line lie above the smoke picture, which is an
// opaque bitmap covering their tops.
void tst_Screens::chimneyOverSmoke()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *dept = show.screen("webDept");
    dept->Form_Load();
    const QImage shot = dept->grab().toImage();

    const int left = px(8520);   // Shape6 and Line19
    const int right = px(8760);  // Line13
    // Across the chimney, at a height where the scribble is solid black.
    const int inScribble = px(495);
    for (int x = left + 1; x < right; ++x)
        QVERIFY2(isColour(shot, {x, inScribble}, silver), qPrintable(describePixel(shot, {x, inScribble})));
    // Below the scribble the picture is white; the side lines show on it and
    // on the chimney's silver outline.
    for (int y : {px(720), px(1000)}) {
        QVERIFY2(isColour(shot, {left, y}, black), qPrintable(describePixel(shot, {left, y})));
        QVERIFY2(isColour(shot, {right, y}, black), qPrintable(describePixel(shot, {right, y})));
    }
    // Line11 crosses the picture's white lower part.
    const QPoint onRoof(px(8250), px(810));
    QVERIFY2(isColour(shot, onRoof, black), qPrintable(describePixel(shot, onRoof)));
}

// The framed green square: the left side, above the square, is 2 pixels wide;
// the 3-pixel top, right and bottom sides lie below it, covered where they
// overlap it.
void tst_Screens::framedLegendSquare()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *dept = show.screen("webDept");
    dept->Form_Load();
    const QImage shot = dept->grab().toImage();

    const QRect square(px(2760), px(7440), px(255), px(255));  // outline included
    const int middleX = square.center().x();
    const int middleY = square.center().y();
    const QList<std::pair<QPoint, QColor>> expected{
        {{square.left() - 1, middleY}, black},    // Line18 reaches out of the square
        {{square.left() - 2, middleY}, white},
        {{square.left() + 1, middleY}, green},    // ... but not as far in as 3 pixels would
        {{middleX, square.top() - 1}, black},     // Line17 shows above the square
        {{middleX, square.top() + 1}, green},     // ... and is covered inside it
        {{square.right() - 1, middleY}, green},   // Line16 covered
        {{square.right() + 1, middleY}, black},   // Line16 shows right of it
        {{middleX, square.bottom() - 1}, green},  // Line15 covered
        {{middleX, square.bottom() + 1}, black},  // Line15 shows below it
    };
    for (const auto &[at, colour] : expected)
        QVERIFY2(isColour(shot, at, colour), qPrintable(describePixel(shot, at)));
}

// Every line reaches both of its end points: the bay corners of the roof are
// closed, and the slope and the chimney's foot line end where they should.
void tst_Screens::roofLinesMeetAtTheirEnds()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *dept = show.screen("webDept");
    dept->Form_Load();
    const QImage shot = dept->grab().toImage();

    const QList<std::pair<QPoint, QColor>> expected{
        {{px(2280), px(1440)}, black},  // Line1 starts ...
        {{px(2280) - 1, px(1440)}, white},
        {{px(3240), px(1440)}, black},  // ... and meets Line2
        {{px(4920), px(1440)}, black},  // Line4 and Line5
        {{px(6600), px(1440)}, black},  // Line7 and Line8
        {{px(7800), px(1560)}, black},  // Line9 ends below the base
        {{px(7800) + 1, px(1560) + 1}, white},
        {{px(9000), px(1080)}, black},  // Line20 ends right of the chimney
        {{px(9000) + 1, px(1080)}, white},
    };
    for (const auto &[at, colour] : expected)
        QVERIFY2(isColour(shot, at, colour), qPrintable(describePixel(shot, at)));
}

// The three indicator circles: a black outline at their left, right, top and
// bottom, the fill just inside.
void tst_Screens::indicatorCirclesHaveCrispOutlines()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *layout = show.screen("webMcLy");
    layout->Form_Load();
    const QImage shot = layout->grab().toImage();

    const QList<std::pair<QString, QColor>> circles{{"Shape1", red}, {"Shape3", green}, {"Shape4", white}};
    for (const auto &[name, fill] : circles) {
        auto *shape = layout->element<ui::Shape>(name);
        const QRect figure = shape->figureRect().translated(shape->pos());
        QCOMPARE(figure.size(), QSize(33, 33));
        const QPoint centre = figure.center();
        for (QPoint at : {QPoint(figure.left(), centre.y()), QPoint(figure.right(), centre.y()),
                          QPoint(centre.x(), figure.top()), QPoint(centre.x(), figure.bottom())})
            QVERIFY2(isColour(shot, at, black), qPrintable(name + ": " + describePixel(shot, at)));
        const QPoint inside(figure.left() + 1, centre.y());
        QVERIFY2(isColour(shot, inside, fill), qPrintable(name + ": " + describePixel(shot, inside)));
    }
}

void tst_Screens::textBoxRowsStepEvenly_data()
{
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("box");
    QTest::newRow("webMcLy Text1, wrapping") << "webMcLy" << "Text1";
    QTest::newRow("webHistoryPg Text2") << "webHistoryPg" << "Text2";
    QTest::newRow("webActLog Text1") << "webActLog" << "Text1";
}

// Every row of a text box is as high as a line of its font (Arial 12 pt
// bold: 19 pixels), wrapped or not: the row starts found down the box's left
// edge step by exactly that much.
void tst_Screens::textBoxRowsStepEvenly()
{
    QFETCH(QString, screen);
    QFETCH(QString, box);
    show::Show show(screens::sequence(), show::Show::silentHooks());
    show::Screen *loaded = show.screen(screen);
    loaded->Form_Load();
    loaded->grab();
    auto *textBox = loaded->element<ui::TextBox>(box);

    // The first row's top lies at the document's margin, so count from the
    // second.
    QList<int> rowTops;
    int lastPosition = textBox->cursorForPosition(QPoint(2, 0)).position();
    for (int y = 1; y < textBox->viewport()->height(); ++y) {
        const int position = textBox->cursorForPosition(QPoint(2, y)).position();
        if (position != lastPosition)
            rowTops << y;
        lastPosition = position;
    }
    QString tops;
    for (int top : rowTops)
        tops += QString::number(top) + ' ';
    QVERIFY2(rowTops.size() >= 2, qPrintable(tops));
    for (int i = 1; i < rowTops.size(); ++i)
        QVERIFY2(rowTops[i] - rowTops[i - 1] == 19, qPrintable(tops));
}

// The "R" label is transparent: around its letter the red circle shows, and
// the letter itself is drawn.
void tst_Screens::redLetterIsTransparent()
{
    show::Show show(screens::sequence(), show::Show::silentHooks());
    auto *screen = show.screen<screens::WebMcLy>();
    screen->Form_Load();
    const QImage shot = screen->grab().toImage();

    // The letter, after two blanks, keeps clear of the box's edges; the
    // label's box lies wholly inside the circle.
    const QRect box = screen->Label6->geometry();
    QList<QPoint> edge;
    for (int x = box.left(); x <= box.right(); ++x)
        edge << QPoint(x, box.top()) << QPoint(x, box.bottom());
    for (int y = box.top(); y <= box.bottom(); ++y)
        edge << QPoint(box.left(), y) << QPoint(box.right(), y);
    for (QPoint at : edge)
        QVERIFY2(isColour(shot, at, red), qPrintable(describePixel(shot, at)));

    int letterPixels = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (isColour(shot, {x, y}, QColor(128, 128, 128)))
                ++letterPixels;
        }
    }
    QVERIFY2(letterPixels > 10, "the grey letter is not drawn over the circle");
}

QTEST_MAIN(tst_Screens)
#include "tst_screens.moc"
