/*
 * Installs the classic Windows style, wrapped in ScaledStyle, on the whole application, together
 * with a fixed palette built from the sys colours. Every screen then looks the same whatever the
 * desktop theme.
 */
#include "ui/look.h"

#include "ui/colour.h"
#include "ui/scaledstyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace ui {

namespace {

QPalette standardPalette()
{
    QPalette palette;
    auto set = [&](QPalette::ColorRole role, Colour color) {
        palette.setColor(role, color.toQColor());
    };
    set(QPalette::Window, sys::buttonFace);
    set(QPalette::WindowText, sys::buttonText);
    set(QPalette::Button, sys::buttonFace);
    set(QPalette::ButtonText, sys::buttonText);
    set(QPalette::Base, sys::window);
    set(QPalette::Text, sys::windowText);
    set(QPalette::Light, sys::buttonHighlight);
    set(QPalette::Midlight, rgb(223, 223, 223));
    set(QPalette::Mid, rgb(160, 160, 160));
    set(QPalette::Dark, sys::buttonShadow);
    set(QPalette::Shadow, rgb(0, 0, 0));
    set(QPalette::Highlight, sys::highlight);
    set(QPalette::HighlightedText, sys::highlightText);
    // Disabled text takes grey shades, while a disabled entry keeps the same Base as an enabled
    // one.
    palette.setColor(QPalette::Disabled, QPalette::Text, sys::grayText.toQColor());
    palette.setColor(QPalette::Disabled, QPalette::WindowText, sys::buttonShadow.toQColor());
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, sys::buttonShadow.toQColor());
    palette.setColor(QPalette::Disabled, QPalette::Base, sys::window.toQColor());
    return palette;
}

} // namespace

void applyClassicLook()
{
    // The style is wrapped only once, so a repeated call finds ScaledStyle already installed and
    // only sets the palette again.
    if (!qobject_cast<ScaledStyle *>(qApp->style()))
        QApplication::setStyle(new ScaledStyle(QStyleFactory::create(QStringLiteral("Windows"))));
    QApplication::setPalette(standardPalette());
}

} // namespace ui
