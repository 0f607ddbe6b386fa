#pragma once

#include <optional>

#include <QString>

class QDialog;
class QLabel;
class QToolBar;

namespace zamrit {

class DiceGameDialog;

// The names and descriptions screen readers read for the game's windows, kept apart from the
// visible texts (which stay as they are). A bar's number and its sum label are read as one:
// "Bar 5, sum 9", "Bar 5, not thrown" or "Bar 5, playing".
class AccessibleNames {
public:
    // The name of bar `bar` (1-32) with `sum` thrown (none: not thrown), or while it is heard.
    static QString BarName(int bar, std::optional<int> sum, bool playing);
    // Names the dialog, its controls and its menus once they are made.
    static void NameDialog(DiceGameDialog& dialog);
    // Names every bar from its sum label and the bar being heard; after each throw and each
    // change of the bar heard.
    static void NameBars(const DiceGameDialog& dialog);
    // Names the score window's tool bar and its commands and makes them Tab stops; the status
    // line keeps its text ("Playing bar 5") as its name.
    static void NameScoreTools(QToolBar& tools, QLabel& status);
    static void NameAboutBox(QLabel& icon);
};

}  // namespace zamrit
