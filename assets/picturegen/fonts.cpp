/*
 * Registers Liberation Sans font files with Qt's application font database and builds fonts from
 * the family name Qt reports. loadFonts must run before sansFont, because sansFont reads the name
 * that addFontFile stores in g_family.
 */
#include "fonts.h"

#include <QFontDatabase>
#include <QStringList>
#include <cstdio>

namespace picturegen {

namespace {

// Written by each successful addFontFile, so a later load overwrites an earlier one.
QString g_family;

const char *const kFontDirs[] = {
    "/usr/share/fonts/truetype/liberation2/",
    "/usr/share/fonts/truetype/liberation/",
};

bool addFontFile(const QString &fileName)
{
    // Directories are tried in order; the first file that registers and reports a family ends the
    // search, so later directories are fallbacks.
    for (const char *dir : kFontDirs) {
        const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(dir) + fileName);
        if (id < 0)
            continue;
        const QStringList families = QFontDatabase::applicationFontFamilies(id);
        if (!families.isEmpty()) {
            g_family = families.first();
            return true;
        }
    }
    std::fprintf(stderr, "picturegen: cannot load %s (install fonts-liberation2)\n",
                 qPrintable(fileName));
    return false;
}

} // namespace

bool loadFonts()
{
    // Both loads are separate statements, so a failed regular file still lets the bold one be
    // tried and reported.
    const bool regular = addFontFile(QStringLiteral("LiberationSans-Regular.ttf"));
    const bool bold = addFontFile(QStringLiteral("LiberationSans-Bold.ttf"));
    return regular && bold;
}

QFont sansFont(int pixelSize, bool bold)
{
    QFont font(g_family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setKerning(true);
    // Grey-scale antialiasing only: the pictures are shown on any screen.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::PreferAntialias | QFont::NoSubpixelAntialias
                                               | QFont::NoFontMerging));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace picturegen
