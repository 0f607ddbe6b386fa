/*
 * Builds the Output menu, with its outputs and the built-in synthesizer's SoundFonts, and restores
 * both choices at start. ApplySaved reads the settings and passes only values the menu itself
 * could have stored to SystemMidiOutputs and ProcessSoundFont, with a message for anything else.
 * The constructor ties every opening of the menu to Refresh, which clears and rebuilds the menu
 * from the ports and fonts present at that moment. Each item, when clicked, sets its value in the
 * process-wide service, writes it to the settings and then calls `chosen`. An environment setting
 * for the output or the font disables those items and is named above them.
 */
#include "app/gui/OutputChoiceMenu.h"

#include <QCoreApplication>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QString>
#include <QStringList>

#include "app/gui/GameSettings.h"
#include "melody/core/ErrorReporting.h"
#include "platform/outputs/SystemMidiOutService.h"
#include "platform/outputs/alsa/AlsaMidiOutput.h"
#include "platform/outputs/jack/JackMidiOutput.h"
#include "platform/outputs/synth/SoundFontChoice.h"

namespace zamrit {
namespace {

constexpr const char* kOutputKey = "output";
constexpr const char* kSoundFontKey = "soundFont";

// What the Output menu stores: the built-in synthesizer, an ALSA port, or the game's JACK port
// (connected to an input port, or not: "jack:").
bool IsMenuChoice(const std::string& value) {
    // For example, "alsa:" alone fails the size check while "alsa:X" passes; "jack:" alone passes,
    // since it is the game's unconnected JACK port.
    constexpr std::string_view kAlsa = "alsa:";
    return value == "synth" || (value.size() > kAlsa.size() && value.starts_with(kAlsa)) || value.starts_with("jack:");
}

}  // namespace

void OutputChoiceMenu::ApplySaved() {
    // The settings file is the user's to edit, or anybody's to damage: only a value the menu
    // could have stored is taken. A file path (log:PATH, wav:PATH) would make Play overwrite
    // that file.
    const QSettings settings = GameSettings();
    const QVariant saved = settings.value(kOutputKey);
    const std::string value = saved.toString().toStdString();
    // No key at all, or an empty string, counts as unset and is passed on as the empty setting,
    // just as a valid menu value is passed on.
    const bool unset = !saved.isValid() || (saved.typeId() == QMetaType::QString && value.empty());
    if (unset || IsMenuChoice(value)) {
        SystemMidiOutputs().SetChosenOutput(value);
    } else {
        // Any other value is replaced by the empty setting before the message, so it never reaches
        // the player.
        SystemMidiOutputs().SetChosenOutput("");
        // A value that QSettings reads as a list, for example one holding commas, is not a
        // QString; it is shown joined by commas.
        const std::string shown =
            saved.typeId() == QMetaType::QString ? value : saved.toStringList().join(QLatin1Char(',')).toStdString();
        ShowErrorMessage(QCoreApplication::translate("zamrit",
                                                     "The saved output \"%1\" in %2 is not one the Output menu "
                                                     "chooses (synth, alsa:PORT or jack:PORT): it is ignored.")
                             .arg(QString::fromStdString(shown), settings.fileName())
                             .toStdString());
    }
    // The font is checked whether or not the output was accepted.
    ApplySavedSoundFont(settings);
}

void OutputChoiceMenu::ApplySavedSoundFont(const QSettings& settings) {
    // Only a SoundFont file that is there is taken; the best one installed plays otherwise.
    const QVariant saved = settings.value(kSoundFontKey);
    // The menu choice is cleared first, so every early return below leaves no saved font in force.
    ProcessSoundFont().SetMenuChoice("");
    if (!saved.isValid()) return;
    const bool isText = saved.typeId() == QMetaType::QString;
    const std::string font = saved.toString().toStdString();
    if (isText && font.empty()) return;
    const std::filesystem::path path(font);
    std::error_code error;
    // Only a text value ending in .sf2 or .sf3 counts as a font; with the error_code overload, a
    // path that can not be examined counts as missing instead of throwing.
    const bool isFont = isText && (path.extension() == ".sf2" || path.extension() == ".sf3");
    if (isFont && std::filesystem::is_regular_file(path, error)) {
        ProcessSoundFont().SetMenuChoice(font);
        return;
    }
    const std::string shown = isText ? font : saved.toStringList().join(QLatin1Char(',')).toStdString();
    // QT_TRANSLATE_NOOP only marks both texts for translation and yields the source text;
    // translate looks the chosen one up.
    const char* const why = isFont ? QT_TRANSLATE_NOOP("zamrit",
                                                       "The saved SoundFont \"%1\" in %2 no longer exists: it is "
                                                       "ignored, and the best one installed is played.")
                                   : QT_TRANSLATE_NOOP("zamrit",
                                                       "The saved SoundFont \"%1\" in %2 is not a SoundFont file "
                                                       "(.sf2 or .sf3): it is ignored, and the best one installed "
                                                       "is played.");
    ShowErrorMessage(QCoreApplication::translate("zamrit", why)
                         .arg(QString::fromStdString(shown), settings.fileName())
                         .toStdString());
}

OutputChoiceMenu::OutputChoiceMenu(QMenu& menu, std::function<void()> chosen)
    : menu_(menu), chosen_(std::move(chosen)) {
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { Refresh(); });
}

void OutputChoiceMenu::Refresh() {
    // Clearing first keeps the previous opening's items from piling up, so each opening lists only
    // the ports present now.
    menu_.clear();
    AddOutputItems();
    AddSoundFontItems();
}

void OutputChoiceMenu::AddOutputItems() {
    // The built-in synthesizer, every ALSA port there is now and, when a JACK server runs, the
    // game's JACK port unconnected or connected to each JACK MIDI input port; the output in use
    // is marked.
    const std::optional<std::string> fromEnvironment = SystemMidiOutService::EnvironmentSetting();
    std::string inUse = SystemMidiOutputs().Setting();
    // An empty setting is marked as the built-in synthesizer, so with nothing chosen the "synth"
    // item is checked.
    if (inUse.empty()) inUse = "synth";
    if (fromEnvironment) {
        QAction* note = menu_.addAction(QCoreApplication::translate("zamrit", "Chosen by ZAMRIT_MIDI_OUT=%1")
                                            .arg(QString::fromStdString(*fromEnvironment)));
        note->setEnabled(false);
        menu_.addSeparator();
    }
    std::vector<std::pair<QString, std::string>> choices{
        {QCoreApplication::translate("zamrit", "&Built-in synthesizer"), "synth"}};
    for (const std::string& port : AlsaMidiOutput::PortNames()) {
        // For example, port "X" gives the label "ALSA: X" and the setting "alsa:X", which
        // IsMenuChoice accepts at the next start.
        choices.emplace_back(QStringLiteral("ALSA: ") + QString::fromStdString(port), "alsa:" + port);
    }
    // One group covers both the ALSA and the JACK items, so only one output is checked across the
    // two sections.
    auto* group = new QActionGroup(&menu_);
    AddOutputChoices(*group, choices, inUse, !fromEnvironment);
    // No JACK section at all when InputPortNames gives nothing.
    if (const std::optional<std::vector<std::string>> jackPorts = JackMidiOutput::InputPortNames()) {
        // Reassigning `choices` drops the synthesizer and ALSA entries, so they are not added
        // twice.
        choices = {{QCoreApplication::translate("zamrit", "JACK: the game's own port, unconnected"), "jack:"}};
        for (const std::string& port : *jackPorts) {
            choices.emplace_back(QStringLiteral("JACK: ") + QString::fromStdString(port), "jack:" + port);
        }
        menu_.addSeparator();
        AddOutputChoices(*group, choices, inUse, !fromEnvironment);
    }
}

void OutputChoiceMenu::AddOutputChoices(QActionGroup& group,
                                        const std::vector<std::pair<QString, std::string>>& choices,
                                        const std::string& inUse, bool enabled) {
    for (const auto& choice : choices) {
        const std::string& setting = choice.second;
        // Each item captures its own setting by value; the service is told first, then the
        // settings file.
        AddChoiceItem(group, choice.first, setting == inUse, enabled, [setting] {
            SystemMidiOutputs().SetChosenOutput(setting);
            GameSettings().setValue(kOutputKey, QString::fromStdString(setting));
        });
    }
}

void OutputChoiceMenu::AddSoundFontItems() {
    // The built-in synthesizer's fonts, best first, by file name; the one it plays is marked.
    menu_.addSeparator();
    const std::optional<std::string> fromEnvironment = SoundFontChoice::EnvironmentSetting();
    if (fromEnvironment) {
        QAction* note = menu_.addAction(
            QCoreApplication::translate("zamrit", "Instruments chosen by %1=%2")
                .arg(QString::fromUtf8(SoundFontChoice::kVariable), QString::fromStdString(*fromEnvironment)));
        note->setEnabled(false);
    }
    const std::vector<std::string> fonts = ProcessSoundFont().Finder().Fonts();
    if (fonts.empty()) {
        menu_.addAction(QCoreApplication::translate("zamrit", "No SoundFont installed (fluid-soundfont-gm has one)"))
            ->setEnabled(false);
        return;
    }
    // The mark follows the path Resolve gives, so it shows the font that would play even when none
    // was chosen in the menu.
    const std::string inUse = ProcessSoundFont().Resolve().path;
    auto* group = new QActionGroup(&menu_);
    for (const std::string& font : fonts) {
        // The label shows only the file name; the full path is what gets stored.
        const QString name = QString::fromStdString(std::filesystem::path(font).filename().string());
        AddChoiceItem(*group, QCoreApplication::translate("zamrit", "Instruments: ") + name, font == inUse,
                      !fromEnvironment, [font] {
                          ProcessSoundFont().SetMenuChoice(font);
                          GameSettings().setValue(kSoundFontKey, QString::fromStdString(font));
                      });
    }
}

void OutputChoiceMenu::AddChoiceItem(QActionGroup& group, const QString& label, bool inUse, bool enabled,
                                     std::function<void()> remember) {
    // One of the menu's exclusive choices: chosen, it is remembered and the instruments of the
    // new output or font start loading.
    QAction* item = menu_.addAction(label);
    item->setCheckable(true);
    item->setChecked(inUse);
    item->setEnabled(enabled);
    item->setActionGroup(&group);
    // `remember` runs before `chosen_`, so the callback sees the new output or font already in
    // force.
    QObject::connect(item, &QAction::triggered, &menu_, [this, remember = std::move(remember)] {
        remember();
        if (chosen_) chosen_();
    });
}

}  // namespace zamrit
