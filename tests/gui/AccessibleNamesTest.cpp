/*
 * Checks what a screen reader gets from the game's windows. Each bar label and its sum label share
 * one accessible name, built from the sum shown. The dialog, the form combo, the buttons and the
 * menus carry names and descriptions. Tab alone reaches each tool-bar button of the score window.
 * During play, the bar heard is named as playing. The helpers compare the names set on the labels
 * with names rebuilt from the visible sum texts, so a throw that changes the sums must rename the
 * bars in step.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include "app/gui/DiceGameDialog.h"
#include "app/gui/ScoreWindow.h"
#include "midiout/MusicPlayer.h"
#include "platform/gui/HelpViewer.h"
#include "support/ScopedManualClock.h"
#include "support/ScopedVariable.h"

namespace zamrit {
namespace {

// The item is cast with qobject_cast, so an id that is not a QLabel gives null and the dereference
// fails; callers pass only bar and sum label ids.
QLabel& Label(const DiceGameDialog& dialog, int id) { return *qobject_cast<QLabel*>(dialog.Item(id)); }

// What a screen reader reads for each bar, and the same for its sum label.
QStringList BarNames(const DiceGameDialog& dialog) {
    // Collects the 32 bar names in bar order, and checks on the way that each sum label reads the
    // same name, reporting the bar number on a mismatch.
    QStringList names;
    for (int bar = 1; bar <= DiceState::kBars; ++bar) {
        const QString name = Label(dialog, DiceGameDialog::kBarLabelIds[bar - 1]).accessibleName();
        EXPECT_EQ(Label(dialog, DiceState::kSumLabelIds[bar - 1]).accessibleName(), name) << bar;
        names << name;
    }
    return names;
}

// The names the visible sums call for: "Bar 5, sum 9", or "Bar 25, not thrown" under "-".
QStringList NamesOfTheSumsShown(const DiceGameDialog& dialog) {
    // Rebuilt from the visible text alone: a sum label showing "7" under bar 5 gives "Bar 5, sum
    // 7", and one showing "-" under bar 25 gives "Bar 25, not thrown".
    QStringList names;
    for (int bar = 1; bar <= DiceState::kBars; ++bar) {
        const QString sum = Label(dialog, DiceState::kSumLabelIds[bar - 1]).text();
        names << (sum == QStringLiteral("-") ? QStringLiteral("Bar %1, not thrown").arg(bar)
                                             : QStringLiteral("Bar %1, sum %2").arg(bar).arg(sum));
    }
    return names;
}

class AccessibleNamesTest : public ::testing::Test {
protected:
    // The help folder does not exist, so the dialog is built without any help file.
    HelpViewer noHelp_{{"/nonexistent-folder"}};
    // The seed source always returns 12345, so the opening throw is the same on every run.
    DiceGameDialog dialog_{noHelp_, [] { return 12345u; }};

    QComboBox& Combo() { return *qobject_cast<QComboBox*>(dialog_.Item(DiceGameDialog::kFormComboId)); }
};

// The Dance leaves bars 25-32 unthrown; the Minuet / Trio throws every bar, and each throw
// renames the bars, while the labels keep their visible texts.
TEST_F(AccessibleNamesTest, EveryBarIsReadWithItsSumAfterEachThrow) {
    QStringList names = BarNames(dialog_);
    EXPECT_EQ(names, NamesOfTheSumsShown(dialog_));
    // The dialog opens on the Dance, so index 24, bar 25, is unthrown.
    EXPECT_EQ(names[24], QStringLiteral("Bar 25, not thrown"));
    EXPECT_TRUE(names[0].startsWith(QStringLiteral("Bar 1, sum "))) << names[0].toStdString();

    // Index 1 is the Minuet / Trio; choosing it throws at once, so bar 32 gets a sum while its bar
    // label keeps the text "Bar 32".
    Combo().setCurrentIndex(1);
    names = BarNames(dialog_);
    EXPECT_EQ(names, NamesOfTheSumsShown(dialog_));
    EXPECT_TRUE(names[31].startsWith(QStringLiteral("Bar 32, sum "))) << names[31].toStdString();
    EXPECT_EQ(Label(dialog_, DiceGameDialog::kBarLabelIds[31]).text(), QStringLiteral("Bar 32"));

    const QStringList before = NamesOfTheSumsShown(dialog_);
    // A new throw can repeat the sums by chance, so Create is clicked up to five times until the
    // visible sums differ; the assert then fails only if Create never rethrows.
    for (int throws = 0; throws < 5 && NamesOfTheSumsShown(dialog_) == before; ++throws) {
        QTest::mouseClick(qobject_cast<QPushButton*>(dialog_.Item(DiceGameDialog::kCreateId)), Qt::LeftButton);
    }
    ASSERT_NE(NamesOfTheSumsShown(dialog_), before);
    EXPECT_EQ(BarNames(dialog_), NamesOfTheSumsShown(dialog_));
}

TEST_F(AccessibleNamesTest, TheControlsAndMenusAreNamedAndDescribed) {
    EXPECT_EQ(dialog_.accessibleName(), QStringLiteral("Zamrit Music Dice Game"));
    EXPECT_FALSE(dialog_.accessibleDescription().isEmpty());
    EXPECT_EQ(Combo().accessibleName(), QStringLiteral("Form"));
    EXPECT_FALSE(Combo().accessibleDescription().isEmpty());
    for (int id : {DiceGameDialog::kCreateId, DiceGameDialog::kPlayId, DiceGameDialog::kQuitId, DiceGameDialog::kHelpId,
                   DiceGameDialog::kExplanationId}) {
        EXPECT_FALSE(dialog_.Item(id)->accessibleDescription().isEmpty()) << id;
    }
    QStringList menus;
    for (QAction* action : dialog_.MenuBar().actions()) {
        if (action->menu() != nullptr) menus << action->menu()->accessibleName();
    }
    EXPECT_EQ(menus, (QStringList{"Game", "View", "Output", "Music", "Help"}));
    EXPECT_FALSE(dialog_.SystemMenu().accessibleName().isEmpty());
}

// Without a mouse, Tab reaches every command of the score window's tool bar, each named by its
// text and described.
TEST(AccessibleScoreWindowTest, TabReachesEveryToolBarCommand) {
    ScoreWindow window;
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* tools = window.findChild<QToolBar*>();
    ASSERT_NE(tools, nullptr);
    EXPECT_FALSE(tools->accessibleName().isEmpty());
    std::vector<QWidget*> buttons;
    for (QAction* action : tools->actions()) {
        QWidget* button = tools->widgetForAction(action);
        ASSERT_NE(button, nullptr) << action->text().toStdString();
        EXPECT_FALSE(button->accessibleDescription().isEmpty()) << action->text().toStdString();
        buttons.push_back(button);
    }
    // The tool bar is expected to hold exactly five commands, each of which has a widget and a
    // description.
    ASSERT_EQ(buttons.size(), 5u);
    std::vector<QWidget*> reached;
    // Twelve presses give Tab room to pass the other focusable widgets and come round again. Each
    // button is counted once, and sorting both lists compares them as sets, whatever the tab
    // order.
    for (int press = 0; press < 12; ++press) {
        // Before the first press no widget may have focus, so the key then goes to the window
        // itself.
        QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget() : &window, Qt::Key_Tab);
        if (std::ranges::find(buttons, QApplication::focusWidget()) != buttons.end() &&
            std::ranges::find(reached, QApplication::focusWidget()) == reached.end()) {
            reached.push_back(QApplication::focusWidget());
        }
    }
    std::ranges::sort(reached);
    std::ranges::sort(buttons);
    EXPECT_EQ(reached, buttons);
}

// While a piece plays the bar heard is read as playing; at the end it has its sum again.
TEST(AccessiblePlayingTest, TheBarHeardIsReadAsPlaying) {
    // The log name carries the process id so that concurrent test processes do not share one file;
    // ZAMRIT_MIDI_OUT sends the MIDI to this log.
    const auto log = std::filesystem::temp_directory_path() / ("zamrit-a11y-" + std::to_string(::getpid()) + ".log");
    const testing::ScopedVariable output("ZAMRIT_MIDI_OUT", "log:" + log.string());
    testing::ScopedManualClock fastMusic;
    HelpViewer noHelp{{"/nonexistent-folder"}};
    // The dialog opens on the Dance, so only bars 1-24 play, which is why 24 names are expected
    // below.
    DiceGameDialog dialog(noHelp, [] { return 2026u; });
    dialog.SetMeasureFolders({ZAMRIT_MEASURE_DIR});
    dialog.show();
    QStringList namesHeard;
    // The listener gets kNoBar when no bar is sounding, and those calls are ignored. For each bar
    // heard, it records that bar's name and checks that the bar before it no longer ends in
    // "playing".
    dialog.SetNowPlayingListener([&](int bar) {
        if (bar == DiceGameDialog::kNoBar) return;
        namesHeard << BarNames(dialog)[bar - 1];
        if (bar > 1) {
            EXPECT_FALSE(BarNames(dialog)[bar - 2].endsWith(QStringLiteral("playing"))) << bar;
        }
    });
    auto* play = qobject_cast<QPushButton*>(dialog.Item(DiceGameDialog::kPlayId));
    QTest::mouseClick(play, Qt::LeftButton);
    // Play is greyed while the piece plays, so its coming back, within 60 seconds, marks the end.
    QTRY_VERIFY_WITH_TIMEOUT(play->isEnabled(), 60000);
    // The player is also waited on until idle before the names are compared and the log file is
    // removed.
    MusicPlayer::Instance().WaitUntilIdle();
    QStringList expected;
    for (int bar = 1; bar <= 24; ++bar) expected << QStringLiteral("Bar %1, playing").arg(bar);
    EXPECT_EQ(namesHeard, expected);
    // Once the piece has ended, every bar is read with its sum again.
    EXPECT_EQ(BarNames(dialog), NamesOfTheSumsShown(dialog));
    std::filesystem::remove(log);
}

}  // namespace
}  // namespace zamrit
