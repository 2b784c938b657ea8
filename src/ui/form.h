#pragma once
#include "ui/elementspec.h"

#include <QHash>
#include <QImage>
#include <QWidget>

namespace ui {

// Window settings that show on a maximised screen without a title bar.
struct WindowSettings {
    Colour backColor = sys::buttonFace;
    FontSpec font = defaultFont;
    QString picture;  // built-in background picture, drawn beneath everything
    bool showInTaskbar = true;
};

// One screen: a frameless top-level window holding the elements of its table
// in stored order, the first stored on top.
class Form : public QWidget {
    Q_OBJECT
public:
    Form(const QString &name, const WindowSettings &window, const ElementTable &elements);

    // The named element, which must exist and be of kind T.
    template <class T>
    T *element(const QString &name) const
    {
        T *found = qobject_cast<T *>(m_elements.value(name));
        if (!found)
            missingElement(name, T::staticMetaObject.className());
        return found;
    }

    // Makes the screen visible filling the available screen area, active,
    // with the focus on its first element that can take it.
    void showScreen();

    // Gives back the native window and its drawing buffer of a hidden
    // screen; the elements and their settings stay.
    void releaseWindow();

    const WindowSettings &windowSettings() const { return m_window; }
    QStringList storedOrder() const { return m_order; }

signals:
    // The platform asked to close the screen (window manager, Alt+F4).
    void closeRequested();

protected:
    void paintEvent(QPaintEvent *) override;
    void closeEvent(QCloseEvent *event) override;

private:
    [[noreturn]] void missingElement(const QString &name, const char *kind) const;
    void stackInStoredOrder();
    void focusFirstElement();

    WindowSettings m_window;
    QImage m_picture;
    QHash<QString, QObject *> m_elements;
    QStringList m_order;
};

// An element's own Visible setting, whatever its window's state.
inline bool visible(const QWidget *element) { return !element->isHidden(); }

} // namespace ui
