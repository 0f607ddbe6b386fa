#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

class QActionGroup;
class QMenu;
class QSettings;
class QString;

namespace zamrit {

// The Output menu: the built-in synthesizer, every ALSA port there is, the game's JACK port
// (unconnected, or connected to each JACK MIDI input port) when a JACK server runs, and the
// synthesizer's fonts, each a group of exclusive choices made anew whenever the menu opens,
// the one in use marked. A choice is kept in the game's settings and taken back, validated, at the next start;
// ZAMRIT_MIDI_OUT and ZAMRIT_SOUNDFONT, when set, win and are named in the menu.
class OutputChoiceMenu {
public:
    // `chosen` is called after every choice (the game starts loading the new instruments).
    OutputChoiceMenu(QMenu& menu, std::function<void()> chosen);
    OutputChoiceMenu(const OutputChoiceMenu&) = delete;
    OutputChoiceMenu& operator=(const OutputChoiceMenu&) = delete;

    QMenu& Menu() const { return menu_; }
    void Refresh();

    // The output and the SoundFont kept in the settings, applied to the system's MIDI outputs.
    static void ApplySaved();

private:
    static void ApplySavedSoundFont(const QSettings& settings);
    void AddOutputItems();
    // One item per (label, setting) pair.
    void AddOutputChoices(QActionGroup& group, const std::vector<std::pair<QString, std::string>>& choices,
                          const std::string& inUse, bool enabled);
    void AddSoundFontItems();
    void AddChoiceItem(QActionGroup& group, const QString& label, bool inUse, bool enabled,
                       std::function<void()> remember);

    QMenu& menu_;
    std::function<void()> chosen_;
};

}  // namespace zamrit
