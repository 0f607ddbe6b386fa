#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/sets/MusicSet.h"
#include "app/sets/SetFinder.h"

class QMenu;

namespace zamrit {

// The Music menu: every set of music found, made anew whenever the menu opens, the one in use
// marked. A choice is kept in the game's settings and taken back at the next start;
// ZAMRIT_MUSIC_SET, when set, wins and is named in the menu.
class MusicChoiceMenu {
public:
    // `chosen` is told of the set the game plays from: at once, and after every choice.
    MusicChoiceMenu(QMenu& menu, SetFinder finder, std::function<void(const MusicSet&)> chosen);
    MusicChoiceMenu(const MusicChoiceMenu&) = delete;
    MusicChoiceMenu& operator=(const MusicChoiceMenu&) = delete;

    QMenu& Menu() const { return menu_; }
    void Refresh();
    // The set in use: the environment's, else the saved one, else the first found (classic);
    // nothing when no set is found at all.
    const std::optional<MusicSet>& InUse() const { return inUse_; }

    // The sets of a game started from `programFolder`, as the process's environment gives them.
    static SetFinder StandardFinder(const std::filesystem::path& programFolder);

private:
    std::optional<MusicSet> ChooseAtStart() const;
    void Choose(const MusicSet& set);

    QMenu& menu_;
    SetFinder finder_;
    std::function<void(const MusicSet&)> chosen_;
    std::optional<MusicSet> inUse_;
};

}  // namespace zamrit
