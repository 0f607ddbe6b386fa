/*
 * Builds the application icon from two XPM resources, 32 and 16 pixels, so Qt picks the size each
 * place needs.
 */
#include "app/gui/AppIcon.h"

#include <QPixmap>

namespace zamrit {

QIcon AppIcon::Icon() {
    QIcon icon;
    icon.addPixmap(QPixmap(QStringLiteral(":/icons/ZamritDiceGame-32.xpm")));
    icon.addPixmap(QPixmap(QStringLiteral(":/icons/ZamritDiceGame-16.xpm")));
    return icon;
}

}  // namespace zamrit
