/*
 * Screen-reader texts for the main window, the score window and the about box. Each constant holds
 * the English source text; QT_TRANSLATE_NOOP only marks it for extraction in the context "zamrit",
 * so any lookup must use that same context. AccessibleNames uses the three bar formats in BarName
 * and sets the others as names or descriptions on the dialog's controls and menus, the score tool
 * bar and its buttons, and the about icon.
 */
#pragma once

#include <string_view>

#include <QtGlobal>

namespace zamrit::texts {

// What screen readers say for the window's controls, where the visible text alone says too
// little. %1 and %2 are filled in with numbers; each format stays one text for translation,
// translated where it is used (GameTranslation::Text).
inline constexpr std::string_view kBarThrown = QT_TRANSLATE_NOOP("zamrit", "Bar %1, sum %2");
// Chosen when a bar's sum label holds no number, such as the "-" placeholder, so that reading it
// as an integer fails.
inline constexpr std::string_view kBarNotThrown = QT_TRANSLATE_NOOP("zamrit", "Bar %1, not thrown");
// BarName tests for playing first, so a bar being heard reads this text even when it has a sum.
inline constexpr std::string_view kBarPlaying = QT_TRANSLATE_NOOP("zamrit", "Bar %1, playing");
// Also the text of the hidden buddy label that names the form combo box on Linux.
inline constexpr std::string_view kFormName = QT_TRANSLATE_NOOP("zamrit", "Form");
inline constexpr std::string_view kFormDescription =
    QT_TRANSLATE_NOOP("zamrit", "Chooses the form of the piece; a new form throws the dice again");
inline constexpr std::string_view kCreateDescription =
    QT_TRANSLATE_NOOP("zamrit", "Throws the dice for every bar again");
inline constexpr std::string_view kPlayDescription = QT_TRANSLATE_NOOP("zamrit", "Plays the piece the dice threw");
inline constexpr std::string_view kQuitDescription = QT_TRANSLATE_NOOP("zamrit", "Ends the game");
inline constexpr std::string_view kHelpDescription = QT_TRANSLATE_NOOP("zamrit", "Opens the game's help");
inline constexpr std::string_view kExplanationDescription =
    QT_TRANSLATE_NOOP("zamrit", "Explains the numbers under the bars");
// The dialog's own description; the dialog's name is its window title.
inline constexpr std::string_view kWindowDescription =
    QT_TRANSLATE_NOOP("zamrit", "The 32 bars of the piece with the dice sums thrown for them");
// The window menu gets its own name; each menu in the menu bar is named after its title with the
// mnemonic ampersand removed.
inline constexpr std::string_view kMenuBarName = QT_TRANSLATE_NOOP("zamrit", "Menu bar");
inline constexpr std::string_view kWindowMenuName = QT_TRANSLATE_NOOP("zamrit", "Window menu");

// The score window.
inline constexpr std::string_view kScoreToolsName = QT_TRANSLATE_NOOP("zamrit", "Score commands");
// Given only to the tool bar's overflow button, which AccessibleNames finds by its Qt object name.
inline constexpr std::string_view kMoreScoreCommandsName = QT_TRANSLATE_NOOP("zamrit", "More score commands");
inline constexpr std::string_view kScoreStatusDescription =
    QT_TRANSLATE_NOOP("zamrit", "What the score shows and the bar being heard");
// These five descriptions go to the tool bar's actions by position (zoom in, zoom out, print, PDF,
// MusicXML), so they must follow the order in which the score window adds its commands.
inline constexpr std::string_view kZoomInDescription = QT_TRANSLATE_NOOP("zamrit", "Shows the score larger");
inline constexpr std::string_view kZoomOutDescription = QT_TRANSLATE_NOOP("zamrit", "Shows the score smaller");
inline constexpr std::string_view kPrintDescription = QT_TRANSLATE_NOOP("zamrit", "Prints the score");
inline constexpr std::string_view kSavePdfDescription = QT_TRANSLATE_NOOP("zamrit", "Writes the score as a PDF file");
inline constexpr std::string_view kSaveMusicXmlDescription =
    QT_TRANSLATE_NOOP("zamrit", "Writes the score as a MusicXML file");

// The about box.
inline constexpr std::string_view kAboutIconName = QT_TRANSLATE_NOOP("zamrit", "Game icon");

}  // namespace zamrit::texts
