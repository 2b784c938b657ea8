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

// Bytes iconv cannot convert become '?', one per byte skipped.
QByteArray convert(const char *to, const char *from, QByteArrayView in)
{
    const iconv_t converter = iconv_open(to, from);
    if (converter == iconv_t(-1))
        return in.toByteArray();
    QByteArray out(in.size() * 4 + 16, '\0');
    char *input = const_cast<char *>(in.data());
    size_t inputLeft = size_t(in.size());
    char *output = out.data();
    size_t outputLeft = size_t(out.size());
    while (inputLeft > 0) {
        if (iconv(converter, &input, &inputLeft, &output, &outputLeft) != size_t(-1))
            break;
        if ((errno != EILSEQ && errno != EINVAL) || outputLeft == 0)
            break;
        *output++ = '?';
        --outputLeft;
        ++input;
        --inputLeft;
    }
    iconv_close(converter);
    out.truncate(output - out.data());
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
    const QByteArray target = QByteArray(nl_langinfo(CODESET)) + "//TRANSLIT";
    return convert(target.constData(), "UTF-8", text.toUtf8());
}

QString systemErrorText(int error)
{
    char buffer[256];
    // The GNU strerror_r: safe on any thread, returns the text.
    return fromLocaleText(strerror_r(error, buffer, sizeof buffer)).toLower();
}

} // namespace platform
