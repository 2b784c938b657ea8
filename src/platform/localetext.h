#pragma once
// Text to and from the encoding of the user's locale (LC_CTYPE, which
// QApplication sets from the environment). Qt 6 takes every locale for
// UTF-8; the system's own messages (strerror) and a terminal set up for,
// say, ISO-8859-9 do not.
#include <QByteArray>
#include <QString>

namespace platform {

// Text the C library produced in the locale's encoding.
QString fromLocaleText(const char *text);

// Text for standard error, in the locale's encoding; what it cannot show
// comes out as near as it can, or as '?'.
QByteArray toLocaleText(const QString &text);

// The system's description of an errno value, in lower case.
QString systemErrorText(int error);

} // namespace platform
