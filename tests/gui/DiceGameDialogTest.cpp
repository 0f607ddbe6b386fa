/*
 * Drives the game's main dialog through Qt Test and checks it against the dice core and the stored
 * settings. It covers the controls, their layout in dialog units and the tab order, and the seeded
 * throws shown in the sum labels. It also covers the window menu's about item, the menu bar that
 * shares actions with the window menu, the ways to close the dialog, and the Output and Music
 * submenus with what they keep in QSettings. Tests that touch settings point QSettings at a
 * temporary folder named by the process id, and restore the environment variables they change.
 * Each test clears the process-wide output and font choices through SystemMidiOutputs and
 * ProcessSoundFont before leaving. The fixture seeds the dialog with kSeed, so a RuntimeRandom
 * given the same seed replays the dialog's throws in order.
 */
#include <filesystem>
#include <fstream>
#include <optional>

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTest>

#include "app/dice/MeasureOrder.h"
#include "app/gui/AboutDialog.h"
#include "app/gui/DialogTexts.h"
#include "app/gui/DialogUnits.h"
#include "app/gui/DiceGameDialog.h"
#include "gui/ModalWatcher.h"
#include "platform/gui/HelpViewer.h"
#include "platform/outputs/SystemMidiOutService.h"
#include "platform/outputs/synth/SoundFontChoice.h"
#include "support/MeasureFiles.h"
#include "support/RecordedReports.h"
#include "support/ScopedVariable.h"

namespace zamrit {
namespace {

// The fixture's dialog draws its seed from this value, so RuntimeRandom(kSeed) in a test makes the
// dialog's throws in the same order.
constexpr std::uint32_t kSeed = 12345;

// Returns "<no label>" instead of crashing when the id is not a label, so a wrong id shows up as a
// failed comparison.
QString LabelText(const DiceGameDialog& dialog, int id) {
    auto* label = qobject_cast<QLabel*>(dialog.Item(id));
    return label != nullptr ? label->text() : QStringLiteral("<no label>");
}

// Reads the sum labels in kSumLabelIds order, so index 0 is bar 1.
QStringList SumLabels(const DiceGameDialog& dialog) {
    QStringList texts;
    for (int id : DiceState::kSumLabelIds) texts << LabelText(dialog, id);
    return texts;
}

// The labels a throw of the dice core gives, for comparison with the window's.
QStringList ExpectedLabels(const DiceState::Labels& labels) {
    QStringList texts;
    for (const auto& label : labels) texts << QString::fromStdString(DiceState::LabelText(label));
    return texts;
}

class DiceGameDialogTest : public ::testing::Test {
protected:
    // The temporary folder is not expected to hold a "no-help-here" folder, so the help viewer has
    // no file to open.
    std::filesystem::path emptyFolder_ = std::filesystem::temp_directory_path();
    HelpViewer noHelp_{{emptyFolder_ / "no-help-here"}};
    DiceGameDialog dialog_{noHelp_, [] { return kSeed; }};

    QPushButton& Button(int id) { return *qobject_cast<QPushButton*>(dialog_.Item(id)); }
    QComboBox& Combo() { return *qobject_cast<QComboBox*>(dialog_.Item(DiceGameDialog::kFormComboId)); }
};

TEST_F(DiceGameDialogTest, StartsWithTextsControlsAndADanceThrow) {
    // A fixed count of the dialog's controls; adding or removing a control changes it.
    EXPECT_EQ(dialog_.ControlCount(), 70u);
    EXPECT_EQ(dialog_.windowTitle(), QStringLiteral("Zamrit Music Dice Game"));
    EXPECT_EQ(Button(DiceGameDialog::kCreateId).text(), QStringLiteral("Create"));
    EXPECT_EQ(Button(DiceGameDialog::kPlayId).text(), QStringLiteral("Play"));
    EXPECT_EQ(Button(DiceGameDialog::kQuitId).text(), QStringLiteral("Quit"));
    EXPECT_EQ(Button(DiceGameDialog::kHelpId).text(), QStringLiteral("Help"));
    // Quit is the default button, so Return in the dialog presses it.
    EXPECT_TRUE(Button(DiceGameDialog::kQuitId).isDefault());
    EXPECT_EQ(LabelText(dialog_, DiceGameDialog::kExplanationId),
              QStringLiteral("The number under the bar's number is the sum of two dices."));
    for (int bar = 1; bar <= 32; ++bar) {
        EXPECT_EQ(LabelText(dialog_, DiceGameDialog::kBarLabelIds[bar - 1]), QStringLiteral("Bar %1").arg(bar));
    }
    ASSERT_EQ(Combo().count(), 2);
    EXPECT_EQ(Combo().itemText(0), QStringLiteral("Dance"));
    EXPECT_EQ(Combo().itemText(1), QStringLiteral("Minuet / Trio"));
    EXPECT_EQ(Combo().currentIndex(), 0);

    // The seeded generator's first Dance throw; bars 9-16 repeat 1-8, bars 25-32 show "-".
    RuntimeRandom random(kSeed);
    // Throwing the Dance from a fresh generator with kSeed reproduces the throw the dialog made on
    // opening.
    DiceState expected;
    const QStringList labels = SumLabels(dialog_);
    EXPECT_EQ(labels, ExpectedLabels(expected.Throw(PieceForm::Dance, random)));
    // In the Dance, bars 9-16 (indexes 8-15) copy bars 1-8, and bars 25-32 (indexes 24-31) show
    // "-".
    EXPECT_EQ(labels.mid(8, 8), labels.mid(0, 8));
    EXPECT_EQ(labels.mid(24, 8), QStringList(8, QStringLiteral("-")));
    // Comparing firstDie checks the dice behind the labels as well as their texts.
    EXPECT_EQ(dialog_.Dice().firstDie, expected.firstDie);
}

TEST_F(DiceGameDialogTest, LaysControlsOutInDialogUnitsOfTheDialogFont) {
    const DialogUnits units(dialog_.font());
    // Sizes are given in dialog units and converted by the dialog font, so the pixel size depends
    // on the font; the test converts them through DialogUnits in the same way, not with fixed
    // pixels.
    EXPECT_EQ(dialog_.ClientArea().size(), QSize(units.X(323), units.Y(280)));
    EXPECT_EQ(dialog_.Item(DiceGameDialog::kPlayId)->geometry(), units.ToPixels(100, 248, 80, 25));
    // Bar 32 and its sum share the eighth column at x 5 + 40 * 7 = 285 units; the bar label is 15
    // units high at y 175, and the sum is 20 units high at y 195.
    EXPECT_EQ(dialog_.Item(1058)->geometry(), units.ToPixels(5 + 40 * 7, 175, 35, 15));  // Bar 32
    EXPECT_EQ(dialog_.Item(1066)->geometry(), units.ToPixels(5 + 40 * 7, 195, 35, 20));  // its sum
    EXPECT_EQ(dialog_.Item(DiceGameDialog::kFormComboId)->pos(), units.ToPixels(5, 5, 0, 0).topLeft());
    // Id 1008 is checked as a sum label, and its text must be centred.
    auto* sum = qobject_cast<QLabel*>(dialog_.Item(1008));
    EXPECT_EQ(sum->alignment(), Qt::AlignCenter);

    const QFontInfo shown(dialog_.font());
    // The family is checked only where IPAPGothic is installed; elsewhere Qt may show another
    // font.
    if (QFontDatabase::families().contains(QStringLiteral("IPAPGothic"))) {
        EXPECT_EQ(shown.family(), QStringLiteral("IPAPGothic"));
    }
}

TEST_F(DiceGameDialogTest, QuitHasTheFocusAndTabsRunInTemplateOrder) {
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
    // Once shown, the dialog gives focus to Quit.
    QWidget* focus = QApplication::focusWidget();
    EXPECT_EQ(focus, dialog_.Item(DiceGameDialog::kQuitId));
    for (int id : {DiceGameDialog::kCreateId, DiceGameDialog::kPlayId, DiceGameDialog::kFormComboId,
                   DiceGameDialog::kHelpId, DiceGameDialog::kQuitId}) {
        // From Quit, the chain must run Create, Play, the form combo, Help and back to Quit;
        // widgets with NoFocus, such as the labels, are stepped over.
        focus = focus->nextInFocusChain();
        while (focus->focusPolicy() == Qt::NoFocus) focus = focus->nextInFocusChain();
        EXPECT_EQ(focus, dialog_.Item(id)) << id;
    }
}

TEST_F(DiceGameDialogTest, ChoosingMinuetTrioThrowsAtOnceAndCreateThrowsAgain) {
    // Replays the dialog's opening Dance throw, so this generator stands where the dialog's does
    // before the form changes.
    RuntimeRandom random(kSeed);
    DiceState expected;
    expected.Throw(PieceForm::Dance, random);

    // Changing the form throws at once without Create, as the next Throw from the same generator
    // shows.
    Combo().setCurrentIndex(1);
    QStringList labels = SumLabels(dialog_);
    EXPECT_EQ(labels, ExpectedLabels(expected.Throw(PieceForm::MinuetTrio, random)));
    // Under the Minuet / Trio, bars 17-32 each read a number from 1 to 6.
    for (int bar = 17; bar <= 32; ++bar) {
        const int die = labels[bar - 1].toInt();
        EXPECT_TRUE(die >= 1 && die <= 6) << bar;
    }

    QTest::mouseClick(&Button(DiceGameDialog::kCreateId), Qt::LeftButton);
    EXPECT_EQ(SumLabels(dialog_), ExpectedLabels(expected.Throw(PieceForm::MinuetTrio, random)));

    // Going back to the Dance throws again and empties bars 25-32 to "-".
    Combo().setCurrentIndex(0);
    labels = SumLabels(dialog_);
    EXPECT_EQ(labels, ExpectedLabels(expected.Throw(PieceForm::Dance, random)));
    EXPECT_EQ(labels.mid(24, 8), QStringList(8, QStringLiteral("-")));
}

TEST_F(DiceGameDialogTest, AboutCommandAndItsMaskedFormsOpenTheAboutBox) {
    // The sums are kept so that opening the about box can be shown not to throw the dice.
    const QStringList before = SumLabels(dialog_);
    struct Case {
        std::uint32_t command;
        bool opens;
    };
    // Traced through the cases, the command matches as if its low four bits were masked off. 0x13
    // and 0x1F both give 0x10 and open the box. 0x20, 0x00 and 0xF010 stay different and do not.
    for (const Case& c : {Case{0x10, true}, Case{0x13, true}, Case{0x1F, true}, Case{0x20, false}, Case{0x00, false},
                          Case{0xF010, false}}) {
        // The watcher's callback runs for each modal window shown; it presses Escape on the about
        // box so that OnSysCommand returns, and Seen counts the windows.
        testing::ModalWatcher watcher([](QWidget& modal) {
            auto* about = dynamic_cast<AboutDialog*>(&modal);
            ASSERT_NE(about, nullptr);
            QTest::keyClick(about, Qt::Key_Escape);
        });
        dialog_.OnSysCommand(c.command, 0);
        EXPECT_EQ(watcher.Seen(), c.opens ? 1 : 0) << std::hex << c.command;
    }
    EXPECT_EQ(SumLabels(dialog_), before);
}

TEST_F(DiceGameDialogTest, WindowMenuCarriesTheAboutItemAndItsMnemonic) {
    QMenu& menu = dialog_.SystemMenu();
    QAction* about = menu.actions().last();
    EXPECT_EQ(about->text(), QStringLiteral("ZamritDiceGame のﾊﾞｰｼﾞｮﾝ情報(&A)..."));
    EXPECT_EQ(about->data().toUInt(), DiceGameDialog::kAboutCommand);
    // A separator stands just before the about item, at the end of the window menu.
    EXPECT_TRUE(menu.actions()[menu.actions().size() - 2]->isSeparator());

    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    bool aboutShown = false;
    testing::ModalWatcher watcher([&](QWidget& modal) {
        aboutShown = dynamic_cast<AboutDialog*>(&modal) != nullptr;
        modal.close();
    });
    // Right click, then the menu's mnemonic chooses the about item.
    QTimer::singleShot(100, &menu, [&menu] { QTest::keyClick(&menu, Qt::Key_A); });
    // A mouse context-menu event at (20, 20) opens the window menu; the 100 ms timer set above
    // then presses the mnemonic A in it, which picks the about item.
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(20, 20), dialog_.mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(&dialog_, &rightClick);
    // QTRY_VERIFY keeps processing events until the watcher has seen the about box, or times out.
    QTRY_VERIFY(aboutShown);
}

// The menu bar holds every command of the game with its mnemonic, shortcut and status tip; a
// command that is in the window menu too is the very same action, and so are the Output and
// Music submenus. The bar and the status bar lie outside the client area, which keeps the
// template's size, and the window grows by them.
TEST_F(DiceGameDialogTest, MenuBarCarriesTheGamesCommandsAsTheWindowMenuDoes) {
    struct Item {
        QString text;
        QKeySequence shortcut;
    };
    struct Menu {
        QString title;
        // An empty item list marks a submenu that is checked against the window menu instead of
        // item by item.
        std::vector<Item> items;  // empty: a submenu shared with the window menu
    };
    // The about item's expected text comes from the shared texts, so it follows any change there.
    const QString about = QString::fromUtf8(texts::kAboutMenuItem.data());
    const std::vector<Menu> menus{
        {QStringLiteral("&Game"),
         {{QStringLiteral("&Create"), QKeySequence(QStringLiteral("Ctrl+N"))},
          {QStringLiteral("&Play"), QKeySequence(QStringLiteral("Ctrl+P"))},
          {QStringLiteral("S&top"), QKeySequence(QStringLiteral("Ctrl+."))},
          {QStringLiteral("Save as &MIDI…"), QKeySequence(QStringLiteral("Ctrl+S"))},
          {QStringLiteral("Save as &WAV…"), QKeySequence(QStringLiteral("Ctrl+Shift+S"))},
          {QStringLiteral("&Quit"), QKeySequence(QStringLiteral("Ctrl+Q"))}}},
        {QStringLiteral("&View"), {{QStringLiteral("&Score"), QKeySequence(QStringLiteral("Ctrl+K"))}}},
        {QStringLiteral("&Output"), {}},
        {QStringLiteral("M&usic"), {}},
        {QStringLiteral("&Help"), {{QStringLiteral("&Help"), QKeySequence(Qt::Key_F1)}, {about, QKeySequence()}}},
    };
    // Finds a window-menu action by its text, or null. Comparing the pointer tells whether the bar
    // and the window menu share the very same QAction.
    auto inWindowMenu = [this](const QString& text) -> QAction* {
        for (QAction* action : dialog_.SystemMenu().actions()) {
            if (action->text() == text) return action;
        }
        return nullptr;
    };
    const QList<QAction*> bar = dialog_.MenuBar().actions();
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(menus.size()));
    for (std::size_t m = 0; m < menus.size(); ++m) {
        SCOPED_TRACE(menus[m].title.toStdString());
        EXPECT_EQ(bar[m]->text(), menus[m].title);
        ASSERT_NE(bar[m]->menu(), nullptr);
        // Output and Music: the bar's own entry must be the window menu's action with the same
        // title, and it must carry a status tip.
        if (menus[m].items.empty()) {
            EXPECT_EQ(bar[m], inWindowMenu(menus[m].title));
            EXPECT_FALSE(bar[m]->statusTip().isEmpty());
            continue;
        }
        std::vector<QAction*> commands;
        // Separators are dropped, so the commands are compared by position.
        for (QAction* action : bar[m]->menu()->actions()) {
            if (!action->isSeparator()) commands.push_back(action);
        }
        ASSERT_EQ(commands.size(), menus[m].items.size());
        for (std::size_t i = 0; i < commands.size(); ++i) {
            const Item& item = menus[m].items[i];
            SCOPED_TRACE(item.text.toStdString());
            EXPECT_EQ(commands[i]->text(), item.text);
            EXPECT_EQ(commands[i]->shortcut(), item.shortcut);
            EXPECT_FALSE(commands[i]->statusTip().isEmpty());
            const QAction* same = inWindowMenu(item.text);
            // A command that the window menu has too must be the same object, not a copy with the
            // same text.
            EXPECT_TRUE(same == nullptr || same == commands[i]);
        }
    }
    // The window menu's commands are all in the bar.
    EXPECT_EQ(inWindowMenu(QStringLiteral("S&top")), &dialog_.StopAction());
    // Stop is the third entry of the Game menu; value(2) gives null if there are fewer entries, so
    // the comparison fails instead of crashing.
    EXPECT_EQ(dialog_.MenuBar().actions()[0]->menu()->actions().value(2), &dialog_.StopAction());
    EXPECT_EQ(dialog_.MenuBar().actions()[2]->menu(), &dialog_.OutputMenu());
    EXPECT_EQ(dialog_.MenuBar().actions()[3]->menu(), &dialog_.MusicMenu());

    const int menuHeight = dialog_.MenuBar().height();
    EXPECT_GT(menuHeight, 0);
    // The menu bar spans the client width at the top, the client area starts at the bar's height,
    // and the status bar lies below it. The window height is the sum of the three.
    EXPECT_EQ(dialog_.MenuBar().geometry(), QRect(0, 0, dialog_.ClientArea().width(), menuHeight));
    EXPECT_EQ(dialog_.ClientArea().pos(), QPoint(0, menuHeight));
    EXPECT_EQ(dialog_.StatusBar().y(), menuHeight + dialog_.ClientArea().height());
    EXPECT_EQ(dialog_.size(), QSize(dialog_.ClientArea().width(),
                                    menuHeight + dialog_.ClientArea().height() + dialog_.StatusBar().height()));
    // The buttons are children of the client area, so their template coordinates start below the
    // menu bar.
    EXPECT_EQ(dialog_.Item(DiceGameDialog::kPlayId)->parentWidget(), &dialog_.ClientArea());

    // Create throws again, as its button does; a status tip shows in the status bar.
    RuntimeRandom random(kSeed);
    // Replays the opening throw, so that triggering Game's first entry, Create, must give the
    // generator's next throw.
    DiceState expected;
    expected.Throw(PieceForm::Dance, random);
    dialog_.MenuBar().actions()[0]->menu()->actions()[0]->trigger();
    EXPECT_EQ(SumLabels(dialog_), ExpectedLabels(expected.Throw(PieceForm::Dance, random)));
    // Play is greyed with its button.
    QAction* play = dialog_.MenuBar().actions()[0]->menu()->actions()[1];
    // The Play entry follows its button's enabled state both ways, off and back on.
    for (bool enabled : {false, true}) {
        Button(DiceGameDialog::kPlayId).setEnabled(enabled);
        EXPECT_EQ(play->isEnabled(), enabled);
    }
    // A status tip sent to the menu bar is shown in the status bar, as a hovered entry's tip would
    // be.
    QStatusTipEvent tip(QStringLiteral("Plays the piece the dice threw"));
    QApplication::sendEvent(&dialog_.MenuBar(), &tip);
    EXPECT_EQ(dialog_.StatusBar().currentMessage(), QStringLiteral("Plays the piece the dice threw"));
}

TEST(AboutDialogTest, ShowsIconVersionLineAndOk) {
    AboutDialog about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("ZamritDiceGameのﾊﾞｰｼﾞｮﾝ情報"));
    auto* version = about.findChild<QLabel*>(QStringLiteral("aboutVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(version->text(), QStringLiteral("ZamritDiceGame Version 1.0"));
    auto* icon = about.findChild<QLabel*>(QStringLiteral("aboutIcon"));
    ASSERT_NE(icon, nullptr);
    // The icon label must hold a 32 by 32 pixmap.
    EXPECT_EQ(icon->pixmap().size(), QSize(32, 32));
    auto* ok = qobject_cast<QPushButton*>(about.Item(AboutDialog::kOkId));
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text(), QStringLiteral("OK"));
    EXPECT_TRUE(ok->isDefault());

    // The watcher presses Return once exec shows the box; OK is the default button, so exec
    // returns Accepted.
    testing::ModalWatcher watcher([](QWidget& modal) { QTest::keyClick(&modal, Qt::Key_Return); });
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

TEST_F(DiceGameDialogTest, HelpWithoutAHelpFileShowsNothingNowAndLater) {
    // RecordedReports collects the reports made while it exists; with no help file, none may be
    // made.
    testing::RecordedReports reports;
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog_));
    // Help is pressed twice, so that a first failed attempt that leaves a window to show later is
    // caught too; the 50 ms wait lets any such window appear.
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(&Button(DiceGameDialog::kHelpId), Qt::LeftButton);
        QTest::qWait(50);
        // Every top-level window other than the dialog must stay hidden.
        for (QWidget* window : QApplication::topLevelWidgets()) {
            EXPECT_TRUE(window == &dialog_ || !window->isVisible()) << window->metaObject()->className();
        }
    }
    EXPECT_TRUE(reports.Lines().empty());
}

TEST_F(DiceGameDialogTest, QuitEscapeAndTheCloseCommandEndTheDialog) {
    struct Case {
        std::function<void(DiceGameDialog&)> close;
        int result;
    };
    // The Quit button and Ctrl+Q accept the dialog; Escape and the close command reject it.
    const Case cases[] = {
        {[](DiceGameDialog& d) { QTest::mouseClick(d.Item(DiceGameDialog::kQuitId), Qt::LeftButton); },
         QDialog::Accepted},
        {[](DiceGameDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, QDialog::Rejected},
        {[](DiceGameDialog& d) { d.OnSysCommand(DiceGameDialog::kCloseCommand, 0); }, QDialog::Rejected},
        {[](DiceGameDialog& d) { QTest::keyClick(&d, Qt::Key_Q, Qt::ControlModifier); }, QDialog::Accepted},
    };
    for (const Case& c : cases) {
        // exec blocks, so the watcher closes the dialog from inside it; the same dialog is opened
        // again for each case.
        testing::ModalWatcher watcher([&](QWidget&) { c.close(dialog_); });
        EXPECT_EQ(dialog_.exec(), c.result);
        EXPECT_FALSE(dialog_.isVisible());
    }
}

// The Output submenu lists the built-in synthesizer and the ALSA ports and marks the output in
// use; a choice is kept across runs; ZAMRIT_MIDI_OUT, when set, wins and the menu says so.
TEST_F(DiceGameDialogTest, OutputMenuChoosesKeepsAndYieldsToTheEnvironment) {
    // Settings go to a temporary folder named by the process id. The environment variable is saved
    // here and put back at the end.
    const auto settings = std::filesystem::temp_directory_path() / ("zamrit-settings-" + std::to_string(::getpid()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(settings.string()));
    const char* previous = std::getenv(SystemMidiOutService::kSettingName);
    const std::string saved = previous != nullptr ? previous : "";
    ::unsetenv(SystemMidiOutService::kSettingName);
    // Clears any output already chosen in this process, so the synthesizer starts as the one
    // checked.
    SystemMidiOutputs().SetChosenOutput("");

    dialog_.RefreshOutputMenu();
    QList<QAction*> items = dialog_.OutputMenu().actions();
    ASSERT_FALSE(items.empty());
    EXPECT_EQ(items[0]->text(), QStringLiteral("&Built-in synthesizer"));
    EXPECT_TRUE(items[0]->isChecked());
    EXPECT_TRUE(items[0]->isEnabled());
    // The ports, up to the fonts' separator.
    for (int i = 1; i < items.size() && !items[i]->isSeparator(); ++i) {
        EXPECT_TRUE(items[i]->text().startsWith(QStringLiteral("ALSA: ")));
    }

    // Choosing the synthesizer stores "synth". Clearing the choice in this process and calling
    // ApplySavedOutput, as the next run does, must read it back from the settings.
    items[0]->trigger();
    EXPECT_EQ(SystemMidiOutputs().Setting(), "synth");
    SystemMidiOutputs().SetChosenOutput("");
    DiceGameDialog::ApplySavedOutput();  // the next run
    EXPECT_EQ(SystemMidiOutputs().Setting(), "synth");

    ::setenv(SystemMidiOutService::kSettingName, "log:/tmp/zamrit-out.log", 1);
    dialog_.RefreshOutputMenu();
    items = dialog_.OutputMenu().actions();
    EXPECT_EQ(items[0]->text(), QStringLiteral("Chosen by ZAMRIT_MIDI_OUT=log:/tmp/zamrit-out.log"));
    EXPECT_FALSE(items[0]->isEnabled());
    EXPECT_FALSE(items[2]->isEnabled());  // the synthesizer, after the separator
    EXPECT_FALSE(items[2]->isChecked());
    EXPECT_EQ(SystemMidiOutputs().Setting(), "log:/tmp/zamrit-out.log");

    // Puts the variable back as it was before the test, set or unset.
    if (previous != nullptr) {
        ::setenv(SystemMidiOutService::kSettingName, saved.c_str(), 1);
    } else {
        ::unsetenv(SystemMidiOutService::kSettingName);
    }
    SystemMidiOutputs().SetChosenOutput("");
    std::filesystem::remove_all(settings);
}

// The Music submenu lists the sets found and marks the one played; a choice moves Play, Save
// and the score to that set's folder and is kept across runs; ZAMRIT_MUSIC_SET, when set,
// wins and the menu says so.
TEST_F(DiceGameDialogTest, MusicMenuChoosesASetKeepsItAndYieldsToTheEnvironment) {
    const auto root = std::filesystem::temp_directory_path() / ("zamrit-music-" + std::to_string(::getpid()));
    // Two sets in the user's data folder; "early" sorts first, so it plays until "quiet" is
    // chosen (this test's program folder has no classic set beside it).
    const auto sets = root / "data" / "zamrit-dice-game" / "sets";
    const auto setFolder = sets / "quiet";
    for (const char* name : {"early", "quiet"}) {
        // Both sets get full measure files and the same title, so the item for quiet is told apart
        // by its name in parentheses.
        ASSERT_TRUE(testing::WriteMeasureFiles(sets / name, AllMeasureFileNames()));
        std::ofstream(sets / name / "set.json")
            << R"({"name": ")" << name << R"(", "title": "Quiet music", "description": "for the test", "parts": []})";
    }
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString((root / "settings").string()));
    const testing::ScopedVariable data("XDG_DATA_HOME", (root / "data").string());
    const testing::ScopedVariable noChoice("ZAMRIT_MUSIC_SET", std::nullopt);

    // Finds the entry labelled with the title and then the set's name in parentheses, or null.
    auto quietItem = [](const DiceGameDialog& dialog) -> QAction* {
        for (QAction* item : dialog.MusicMenu().actions()) {
            if (item->text() == QStringLiteral("Quiet music (quiet)")) return item;
        }
        return nullptr;
    };
    {
        // Each block builds a fresh dialog, standing for a separate run that reads the stored
        // choice back.
        DiceGameDialog dialog(noHelp_, [] { return kSeed; });
        QAction* quiet = quietItem(dialog);
        ASSERT_NE(quiet, nullptr);
        EXPECT_EQ(dialog.MusicSetInUse()->name, "early");
        EXPECT_FALSE(quiet->isChecked());
        EXPECT_EQ(quiet->statusTip(), QStringLiteral("for the test"));
        // Choosing the set makes its folder the only measure folder, which Play, Save and the
        // score then use.
        quiet->trigger();
        EXPECT_EQ(dialog.MusicSetInUse()->name, "quiet");
        EXPECT_EQ(dialog.MeasureFolders(), std::vector<std::filesystem::path>{setFolder});
    }
    {
        DiceGameDialog nextRun(noHelp_, [] { return kSeed; });
        ASSERT_TRUE(nextRun.MusicSetInUse().has_value());
        EXPECT_EQ(nextRun.MusicSetInUse()->name, "quiet");
        EXPECT_TRUE(quietItem(nextRun)->isChecked());
    }
    {
        // The stored choice is removed, so only the variable can pick quiet in this block.
        const testing::ScopedVariable chosen("ZAMRIT_MUSIC_SET", "quiet");
        QSettings(QStringLiteral("zamrit-dice-game"), QStringLiteral("ZamritDiceGame"))
            .remove(QStringLiteral("musicSet"));
        DiceGameDialog fromEnvironment(noHelp_, [] { return kSeed; });
        const QList<QAction*> items = fromEnvironment.MusicMenu().actions();
        ASSERT_FALSE(items.empty());
        // Entry 0 becomes a greyed note naming the variable; quiet is checked but greyed, so the
        // menu cannot override the variable.
        EXPECT_EQ(items[0]->text(), QStringLiteral("Chosen by ZAMRIT_MUSIC_SET=quiet"));
        EXPECT_FALSE(items[0]->isEnabled());
        EXPECT_TRUE(quietItem(fromEnvironment)->isChecked());
        EXPECT_FALSE(quietItem(fromEnvironment)->isEnabled());
        EXPECT_EQ(fromEnvironment.MeasureFolders(), std::vector<std::filesystem::path>{setFolder});
    }
    // The stored choice and the temporary data are removed, so later tests start without them.
    QSettings(QStringLiteral("zamrit-dice-game"), QStringLiteral("ZamritDiceGame")).remove(QStringLiteral("musicSet"));
    std::filesystem::remove_all(root);
}

// The Output menu lists the synthesizer's fonts found, best first, by file name, and marks the
// one played; a choice is kept across runs, and read back only while it is a font file that is
// there (one message otherwise, and the best font plays).
TEST_F(DiceGameDialogTest, OutputMenuListsTheFontsAndKeepsOnlyAFontThatIsThere) {
    const auto folder = std::filesystem::temp_directory_path() / ("zamrit-saved-font-" + std::to_string(::getpid()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.string()));
    ::unsetenv(SoundFontChoice::kVariable);
    const std::vector<std::string> fonts = ProcessSoundFont().Finder().Fonts();
    // At least two fonts are needed, so that choosing the last one differs from the best one,
    // which plays by default.
    if (fonts.size() < 2) GTEST_SKIP() << "fewer than two General MIDI SoundFonts installed";

    dialog_.RefreshOutputMenu();
    std::vector<QAction*> items;
    for (QAction* item : dialog_.OutputMenu().actions()) {
        // Font entries are told apart by their "Instruments: " prefix. They must follow
        // Finder().Fonts() in order, with the first one checked.
        if (item->text().startsWith(QStringLiteral("Instruments: "))) items.push_back(item);
    }
    ASSERT_EQ(items.size(), fonts.size());
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        EXPECT_EQ(items[i]->text().toStdString(),
                  "Instruments: " + std::filesystem::path(fonts[i]).filename().string());
        EXPECT_EQ(items[i]->isChecked(), i == 0);
    }
    // Choosing the last font makes Resolve return it. After the menu choice is cleared,
    // ApplySavedOutput must bring it back from the settings with no report.
    items.back()->trigger();
    EXPECT_EQ(ProcessSoundFont().Resolve().path, fonts.back());
    ProcessSoundFont().SetMenuChoice("");
    {
        testing::RecordedReports reports;
        DiceGameDialog::ApplySavedOutput();  // the next run
        EXPECT_EQ(ProcessSoundFont().Resolve().path, fonts.back());
        EXPECT_TRUE(reports.Lines().empty());
    }

    // The first value is a path in the test folder that does not exist. The second is a file that
    // exists but is not .sf2 or .sf3. Each must fall back to the best font, with exactly one
    // report.
    const struct {
        std::string saved;
        std::string said;
    } damaged[] = {
        {(folder / "gone.sf2").string(), "no longer exists"},
        {"/etc/passwd", "is not a SoundFont file (.sf2 or .sf3)"},
    };
    for (const auto& c : damaged) {
        QSettings settings(QStringLiteral("zamrit-dice-game"), QStringLiteral("ZamritDiceGame"));
        settings.setValue(QStringLiteral("soundFont"), QString::fromStdString(c.saved));
        settings.sync();
        testing::RecordedReports reports;
        DiceGameDialog::ApplySavedOutput();
        EXPECT_EQ(ProcessSoundFont().Resolve().path, fonts.front()) << c.saved;
        ASSERT_EQ(reports.Lines().size(), 1U) << c.saved;
        EXPECT_NE(reports.Lines()[0].find('"' + c.saved + "\" in " + settings.fileName().toStdString() + " " + c.said),
                  std::string::npos)
            << reports.Lines()[0];
    }
    ProcessSoundFont().SetMenuChoice("");
    SystemMidiOutputs().SetChosenOutput("");
    std::filesystem::remove_all(folder);
}

// The settings file is anybody's to edit: only what the Output menu stores (the synthesizer or
// an ALSA port) is taken from it. Anything else, a file that Play would overwrite above all,
// is ignored with one message naming the settings file.
TEST_F(DiceGameDialogTest, ASavedOutputIsTakenOnlyWhenTheOutputMenuCouldHaveStoredIt) {
    const auto folder = std::filesystem::temp_directory_path() / ("zamrit-saved-output-" + std::to_string(::getpid()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.string()));
    const char* previous = std::getenv(SystemMidiOutService::kSettingName);
    const std::string environment = previous != nullptr ? previous : "";
    ::unsetenv(SystemMidiOutService::kSettingName);
    // A log: or wav: output would write to this file; the test ends by checking that it was never
    // created.
    const std::string victim = (folder / "victim.txt").string();
    struct Case {
        std::string saved, taken;
        bool reported;
    };
    // Only "synth", an "alsa:" with a port name, and the empty value are taken, and the empty
    // value raises no report. log:, wav:, none, a bare alsa: and fluid are each refused with one
    // report.
    const Case cases[] = {
        {"synth", "synth", false},
        {"alsa:Midi Through", "alsa:Midi Through", false},
        {"", "", false},
        {"log:" + victim, "", true},
        {"wav:" + victim, "", true},
        {"none", "", true},
        {"alsa:", "", true},
        {"fluid", "", true},
    };
    for (const Case& c : cases) {
        QSettings settings(QStringLiteral("zamrit-dice-game"), QStringLiteral("ZamritDiceGame"));
        settings.setValue(QStringLiteral("output"), QString::fromStdString(c.saved));
        settings.sync();
        // A leftover "synth" is chosen first, so a refused value must leave the setting empty
        // rather than keep it.
        SystemMidiOutputs().SetChosenOutput("synth");  // left over: the saved value replaces it
        testing::RecordedReports reports;
        DiceGameDialog::ApplySavedOutput();
        EXPECT_EQ(SystemMidiOutputs().Setting(), c.taken) << c.saved;
        if (!c.reported) {
            EXPECT_TRUE(reports.Lines().empty()) << c.saved;
            continue;
        }
        ASSERT_EQ(reports.Lines().size(), 1U) << c.saved;
        const std::string line = reports.Lines()[0];
        EXPECT_NE(line.find(settings.fileName().toStdString()), std::string::npos) << line;
        EXPECT_NE(line.find('"' + c.saved + '"'), std::string::npos) << line;
        // The report names the settings file, and must not name the environment variable, since
        // the value came from the file.
        EXPECT_EQ(line.find(SystemMidiOutService::kSettingName), std::string::npos) << line;
    }
    // No refused output created the file it named.
    EXPECT_FALSE(std::filesystem::exists(victim));

    // The variable is set again only if it was set before the test; otherwise it stays unset.
    if (previous != nullptr) ::setenv(SystemMidiOutService::kSettingName, environment.c_str(), 1);
    SystemMidiOutputs().SetChosenOutput("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zamrit
