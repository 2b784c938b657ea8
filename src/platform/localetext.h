#pragma once
// Text to and from the encoding of the user's locale (LC_CTYPE, which
// QApplication sets from the environment). Qt 6 takes every locale for
// UTF-8; the system's own messages (strerror) and a terminal set up for,
// say, ISO-8859-9 do not.
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace platform {

// Text the C library produced in the locale's encoding.
QString fromLocaleText(const char *text);

// Text for standard error, in the locale's encoding. A character the locale
// cannot show comes out as its UTF-8 bytes, escaped: é as \xC3\xA9.
QByteArray toLocaleText(const QString &text);

// A file or folder name as its bytes on disk read in UTF-8, as Qt reads
// them; a byte that is not UTF-8 is kept, escaped: "caf\xE9". Qt's own
// decoding (QFile::decodeName) would lose it to U+FFFD.
QString nameForReport(QByteArrayView name);

// The system's description of an errno value, in lower case.
QString systemErrorText(int error);

} // namespace platform
