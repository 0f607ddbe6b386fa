#pragma once

#include <string_view>

#include <QtGlobal>

namespace zamrit::texts {

// The window texts of the game, character for character (UTF-8; the Japanese ones keep their
// half-width katakana). Those marked are translated where they are shown
// (GameTranslation::Text); the English and the C locale show them as they are here.
inline constexpr std::string_view kWindowTitle = "Zamrit Music Dice Game";
inline constexpr std::string_view kBarPrefix = QT_TRANSLATE_NOOP("zamrit", "Bar ");
inline constexpr std::string_view kExplanation =
    QT_TRANSLATE_NOOP("zamrit", "The number under the bar's number is the sum of two dices.");
inline constexpr std::string_view kCreate = QT_TRANSLATE_NOOP("zamrit", "Create");
inline constexpr std::string_view kPlay = QT_TRANSLATE_NOOP("zamrit", "Play");
inline constexpr std::string_view kQuit = QT_TRANSLATE_NOOP("zamrit", "Quit");
inline constexpr std::string_view kHelp = QT_TRANSLATE_NOOP("zamrit", "Help");
// The form choices ("Dance", "Minuet / Trio") are each form's `choice` in FormFacts.
inline constexpr std::string_view kSumPlaceholder = "-";
// Shown in place of the explanation while Play waits for the synthesizer's font.
inline constexpr std::string_view kLoadingInstruments = QT_TRANSLATE_NOOP("zamrit", "Loading instruments…");

// String 101: the about item of the window menu.
inline constexpr std::string_view kAboutMenuItem = QT_TRANSLATE_NOOP("zamrit", "ZamritDiceGame のﾊﾞｰｼﾞｮﾝ情報(&A)...");

// The about box.
inline constexpr std::string_view kAboutTitle = QT_TRANSLATE_NOOP("zamrit", "ZamritDiceGameのﾊﾞｰｼﾞｮﾝ情報");
inline constexpr std::string_view kAboutVersionLine = "ZamritDiceGame Version 1.0";
inline constexpr std::string_view kOk = QT_TRANSLATE_NOOP("zamrit", "OK");

// The help file and its first topic.
inline constexpr std::string_view kHelpFile = "ZamritDiceGame.chm";
inline constexpr std::string_view kHelpTopic = "top.htm";

// The application's metadata.
inline constexpr std::string_view kApplicationName = "ZamritDiceGame";
inline constexpr std::string_view kProductName = "ZamritDiceGame ｱﾌﾟﾘｹｰｼｮﾝ";

}  // namespace zamrit::texts
