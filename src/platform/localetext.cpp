#include "platform/localetext.h"

#include <cerrno>
#include <cstring>
#include <iconv.h>
#include <langinfo.h>

namespace platform {

namespace {

bool localeIsUtf8()
{
    const char *codeset = nl_langinfo(CODESET);
    return qstricmp(codeset, "UTF-8") == 0 || qstricmp(codeset, "utf8") == 0;
}

// A byte iconv cannot convert, or that begins or continues a character the
// target cannot show, comes out as \xHH: in a name that keeps the bytes on
// disk, where '?' would hide them.
QByteArray convert(const char *to, const char *from, QByteArrayView in)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return in.toByteArray();
    QByteArray out;
    char *input = const_cast<char *>(in.data());
    size_t inputLeft = size_t(in.size());
    char buffer[256];
    while (inputLeft > 0) {
        char *output = buffer;
        size_t outputLeft = sizeof buffer;
        const bool failed = iconv(converter, &input, &inputLeft, &output, &outputLeft) == size_t(-1);
        const int error = errno;
        out.append(buffer, output - buffer);
        if (!failed)
            break;
        if (error == E2BIG)
            continue;
        if (error != EILSEQ && error != EINVAL)
            break;
        out += "\\x" + QByteArray::number(uchar(*input), 16).toUpper().rightJustified(2, '0');
        ++input;
        --inputLeft;
    }
    iconv_close(converter);
    return out;
}

} // namespace

QString fromLocaleText(const char *text)
{
    if (localeIsUtf8())
        return QString::fromUtf8(text);
    return QString::fromUtf8(convert("UTF-8", nl_langinfo(CODESET), text));
}

QByteArray toLocaleText(const QString &text)
{
    if (localeIsUtf8())
        return text.toUtf8();
    return convert(nl_langinfo(CODESET), "UTF-8", text.toUtf8());
}

QString nameForReport(QByteArrayView name)
{
    return QString::fromUtf8(convert("UTF-8", "UTF-8", name));
}

QString systemErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r: safe on any thread, returns the text.
    return fromLocaleText(strerror_r(error, buffer, sizeof buffer)).toLower();
}

} // namespace platform
