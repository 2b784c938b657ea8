#pragma once
#include "ui/elementspec.h"

#include <QHash>
#include <QWidget>

namespace ui {

class Stage;

// Window settings that show on a maximised screen without a title bar; the
// others (border, title-bar buttons, start-up position) change nothing seen.
struct WindowSettings {
    Colour backColor = sys::buttonFace;
    FontSpec font = defaultFont;
    bool showInTaskbar = true;
};

// One screen: a frameless top-level window holding the elements of its table
// in stored order, the first stored on top. A table that names an element
// twice, or a frame it does not hold, stops the program, as does asking for
// an element that is missing or of another kind.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const QString &name, const WindowSettings &window, const ElementTable &elements);

    // The named element, which must exist and be of kind T.
    template <class T>
    T *element(const QString &name) const
    {
        QObject *found = m_elements.value(name);
        if (!found)
            tableError(name, "no such element");
        T *typed = qobject_cast<T *>(found);
        if (!typed)
            tableError(name, QByteArray("not a ") + T::staticMetaObject.className());
        return typed;
    }

    // Makes the screen visible filling the available screen area, active,
    // with the focus on its first element that can take it. Emits
    // firstFrameShown once its window's first frame is on the display.
    void showScreen();

    // Hides the screen: from now on its Visible is false and nothing the
    // user does on its window reaches it. The window itself stays on the
    // display, under the next screen, until withdrawWindow, so that the
    // viewer never sees the desktop between two screens.
    void hideScreen();

    // The screen's Visible setting: true from showScreen to hideScreen.
    // Its window may still be on the display after that (isVisible()).
    bool screenVisible() const { return m_screenVisible; }

    // Takes a hidden screen's window off the display; once it returns the
    // display server has done so.
    void withdrawWindow();

    // Gives back the native window and its drawing buffer of a hidden
    // screen; the elements and their settings stay.
    void releaseWindow();

    // The factor the screen is drawn at: 1 on an 800 x 600 display, larger
    // where the window is larger both ways (unless 1:1 is asked for).
    double scale() const;
    // Where the 800 x 600 layout lies in the window, in window pixels.
    QRect stageRect() const;

signals:
    // The platform asked to close the screen (window manager, Alt+F4).
    void closeRequested();
    // The window's first frame after showScreen is on the display.
    void firstFrameShown();

protected:
    void paintEvent(QPaintEvent *) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    [[noreturn]] void tableError(const QString &element, const QByteArray &problem) const;
    void stackInStoredOrder();
    void focusFirstElement();

    void layoutStage();

    WindowSettings m_window;
    bool m_screenVisible = false;
    Stage *m_stage = nullptr;
    QHash<QString, QObject *> m_elements;
    QStringList m_order;
};

// An element's own Visible setting, whatever its window's state.
inline bool visible(const QWidget *element) { return !element->isHidden(); }

} // namespace ui
