#pragma once

#include <QSettings>
#include <QString>

namespace zamrit {

// The game's settings file, where the menus keep the user's choices across runs.
inline QSettings GameSettings() {
    return QSettings(QStringLiteral("zamrit-dice-game"), QStringLiteral("ZamritDiceGame"));
}

}  // namespace zamrit
