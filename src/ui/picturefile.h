#pragma once
// Reading a picture file named by a screen. The name is used as given,
// against the current working directory, and the file is read on every
// call; only the decoding of identical bytes is done once.
#include <QImage>
#include <QString>
#include <stdexcept>

namespace ui {

class PictureError : public std::runtime_error {
public:
    enum class Reason { NotFound, NotAPicture };

    PictureError(Reason reason, const QString &fileName);

    Reason reason() const { return m_reason; }
    QString fileName() const { return m_fileName; }
    // e.g. Cannot load picture "gena.ico": file not found
    QString message() const;

private:
    Reason m_reason;
    QString m_fileName;
};

// Returns the decoded picture (Format_ARGB32, not premultiplied; transparent
// where an icon's mask or alpha says so) or throws PictureError. Never blocks on special files and
// never reads more than a few MiB.
QImage loadPictureFile(const QString &fileName);

// A picture built into the program (a Qt resource path such as
// ":/builtin/logo.jpg"). These cannot fail; a broken one is a build fault.
QImage builtinPicture(const QString &resourcePath);

} // namespace ui
