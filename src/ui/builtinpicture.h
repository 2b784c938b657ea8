#pragma once
#include <QImage>
#include <QString>

namespace ui {

// A picture built into the program (a Qt resource path such as
// ":/builtin/logo.jpg"). These cannot fail; a broken one is a build fault.
QImage builtinPicture(const QString &resourcePath);

} // namespace ui
