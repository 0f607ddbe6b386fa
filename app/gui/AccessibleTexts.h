#pragma once

#include <string_view>

namespace zamrit::texts {

// What screen readers say for the window's controls, where the visible text alone says too
// little. %1 and %2 are filled in with numbers; each format stays one text for translation.
inline constexpr std::string_view kBarThrown = "Bar %1, sum %2";
inline constexpr std::string_view kBarNotThrown = "Bar %1, not thrown";
inline constexpr std::string_view kBarPlaying = "Bar %1, playing";
inline constexpr std::string_view kFormName = "Form";
inline constexpr std::string_view kFormDescription = "Chooses the form of the piece; a new form throws the dice again";
inline constexpr std::string_view kCreateDescription = "Throws the dice for every bar again";
inline constexpr std::string_view kPlayDescription = "Plays the piece the dice threw";
inline constexpr std::string_view kQuitDescription = "Ends the game";
inline constexpr std::string_view kHelpDescription = "Opens the game's help";
inline constexpr std::string_view kExplanationDescription = "Explains the numbers under the bars";
inline constexpr std::string_view kWindowDescription = "The 32 bars of the piece with the dice sums thrown for them";
inline constexpr std::string_view kMenuBarName = "Menu bar";
inline constexpr std::string_view kWindowMenuName = "Window menu";

// The score window.
inline constexpr std::string_view kScoreToolsName = "Score commands";
inline constexpr std::string_view kMoreScoreCommandsName = "More score commands";
inline constexpr std::string_view kScoreStatusDescription = "What the score shows and the bar being heard";
inline constexpr std::string_view kZoomInDescription = "Shows the score larger";
inline constexpr std::string_view kZoomOutDescription = "Shows the score smaller";
inline constexpr std::string_view kPrintDescription = "Prints the score";
inline constexpr std::string_view kSavePdfDescription = "Writes the score as a PDF file";
inline constexpr std::string_view kSaveMusicXmlDescription = "Writes the score as a MusicXML file";

// The about box.
inline constexpr std::string_view kAboutIconName = "Game icon";

}  // namespace zamrit::texts
