#include "ui/builtinpicture.h"

#include <QHash>

namespace ui {

QImage builtinPicture(const QString &resourcePath)
{
    // Decoded once: every screen shows the same logo, and a screen is built
    // inside a hand-over, while no screen is visible.
    static QHash<QString, QImage> decoded;
    auto found = decoded.constFind(resourcePath);
    if (found != decoded.constEnd())
        return *found;
    const QImage picture(resourcePath);
    if (picture.isNull())
        qFatal("Built-in picture %s does not decode", qPrintable(resourcePath));
    return *decoded.insert(resourcePath, picture.convertToFormat(QImage::Format_ARGB32));
}

} // namespace ui
