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
    enum class Reason { NotFound, Unreadable, NotAPicture, TooLarge };

    // `detail` says why, in words, for Unreadable and TooLarge.
    PictureError(Reason reason, const QString &fileName, const QString &detail = {});

    Reason reason() const { return m_reason; }
    QString fileName() const { return m_fileName; }
    // e.g. Cannot load picture "gena.ico": file cannot be read (no permission)
    QString message() const;

private:
    Reason m_reason;
    QString m_fileName;
    QString m_detail;
};

// Returns the decoded picture (Format_ARGB32, not premultiplied; transparent
// where an icon's mask or alpha says so) or throws PictureError. Never blocks
// on special files, never reads more than 8 MiB, and refuses files whose
// decoding would take more than about a second or a few hundred MB. Damaged
// data is refused, not repaired; the decoders' own warnings are kept off
// standard error.
QImage loadPictureFile(const QString &fileName);

// The current working directory for a failure report; in words when it has
// been removed.
QString workingDirectoryForReport();

// A picture built into the program (a Qt resource path such as
// ":/builtin/logo.jpg"). These cannot fail; a broken one is a build fault.
QImage builtinPicture(const QString &resourcePath);

} // namespace ui
