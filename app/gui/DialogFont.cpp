/*
 * Maps the dialog font's family names to IPAPGothic, but only when that face is installed, and
 * builds the 9-point dialog font with a sans-serif hint for when no face matches.
 */
#include "app/gui/DialogFont.h"

#include <QFontDatabase>
#include <QStringList>

namespace zamrit {

void DialogFont::RegisterSubstitutes() {
    if (!QFontDatabase::families().contains(QString::fromLatin1(kSubstitute))) return;
    // The full-width family name and the ASCII "MS PGothic" spelling both get mapped, so a font
    // asked for under either name finds the substitute.
    for (const char* family : {kFamily, "MS PGothic"}) {
        QFont::insertSubstitution(QString::fromUtf8(family), QString::fromLatin1(kSubstitute));
    }
}

QFont DialogFont::Font() {
    QFont font(QString::fromUtf8(kFamily), kPointSize);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

}  // namespace zamrit
