/*
 * Checks that a GameTranslation made for a locale turns the dialog's buttons, menus, bar label,
 * form list and about item into that language, and that C and en_US leave them untranslated. It
 * also checks how HelpViewer picks a help file for a locale: a language copy found in any search
 * folder, else the plain file. In the first test the translation object is made before the dialog
 * and lives through the whole test body. The help tests copy one built help file under several
 * names, so the chosen path is the only thing that tells the cases apart.
 */
#include <filesystem>
#include <string>

#include <unistd.h>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBrowser>

#include "app/gui/DiceGameDialog.h"
#include "app/gui/GameTranslation.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/HelpWindow.h"

namespace zamrit {
namespace {

// What the window shows under a locale: the buttons (Create, Play, Quit, Help), the menu bar's
// titles, the first bar's name, the form list in its order (Dance first, as the forms' index)
// and the about item.
struct LocaleCase {
    const char* locale;
    // What Loaded() must report for the locale: false for the C and en_US cases, true for German
    // and Japanese.
    bool translated;
    QStringList buttons;
    QStringList menus;
    QString firstBar;
    QStringList forms;
    QString aboutItem;
};

// The values shared by the C and en_US cases; "&" marks the mnemonic letter, so it is part of the
// compared text.
const QStringList kEnglishButtons{"Create", "Play", "Quit", "Help"};
const QStringList kEnglishMenus{"&Game", "&View", "&Output", "M&usic", "&Help"};
const QStringList kEnglishForms{"Dance", "Minuet / Trio"};
const QString kEnglishAbout = QString::fromUtf8("ZamritDiceGame のﾊﾞｰｼﾞｮﾝ情報(&A)...");

class TranslationTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(TranslationTest, TheWindowSpeaksTheLocalesLanguageAndEnglishStaysAsItWas) {
    const LocaleCase& expected = GetParam();
    // The locale comes from the case's name string, and the translation must be in place before
    // the dialog below builds its texts.
    const GameTranslation translation{QLocale(QString::fromUtf8(expected.locale))};
    EXPECT_EQ(translation.Loaded(), expected.translated);

    // Points the viewer at a folder under the temporary directory that this test never creates.
    HelpViewer noHelp({std::filesystem::temp_directory_path() / "no-help-here"});
    DiceGameDialog dialog(noHelp, [] { return 1u; });
    QStringList buttons;
    // Read in the same order as the case's list, so a swapped pair of labels fails the comparison.
    for (int id :
         {DiceGameDialog::kCreateId, DiceGameDialog::kPlayId, DiceGameDialog::kQuitId, DiceGameDialog::kHelpId}) {
        buttons << qobject_cast<QPushButton*>(dialog.Item(id))->text();
    }
    EXPECT_EQ(buttons, expected.buttons);
    QStringList menus;
    // The menu bar's top-level actions give the menu titles, mnemonics included.
    for (const QAction* menu : dialog.MenuBar().actions()) menus << menu->text();
    EXPECT_EQ(menus, expected.menus);
    EXPECT_EQ(qobject_cast<QLabel*>(dialog.Item(DiceGameDialog::kBarLabelIds[0]))->text(), expected.firstBar);
    auto* forms = qobject_cast<QComboBox*>(dialog.Item(DiceGameDialog::kFormComboId));
    // Only the first two entries of the form list are compared; index 0 must be the Dance.
    EXPECT_EQ((QStringList{forms->itemText(0), forms->itemText(1)}), expected.forms);
    // The about item is taken as the last action of the last menu, which in every case here is the
    // Help menu.
    EXPECT_EQ(dialog.MenuBar().actions().last()->menu()->actions().last()->text(), expected.aboutItem);
    // The window title stays the same under every locale.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Zamrit Music Dice Game"));  // the game's name
}

// The name generator returns the locale string, so each case runs as, for example,
// Locales/TranslationTest.TheWindow…/de_DE.
INSTANTIATE_TEST_SUITE_P(
    Locales, TranslationTest,
    ::testing::Values(LocaleCase{"C", false, kEnglishButtons, kEnglishMenus, "Bar 1", kEnglishForms, kEnglishAbout},
                      LocaleCase{"en_US", false, kEnglishButtons, kEnglishMenus, "Bar 1", kEnglishForms, kEnglishAbout},
                      LocaleCase{"de_DE",
                                 true,
                                 {"Würfeln", "Abspielen", "Beenden", "Hilfe"},
                                 {"&Spiel", "Ans&icht", "&Ausgabe", "M&usik", "&Hilfe"},
                                 "Takt 1",
                                 {"Tanz", "Menuett / Trio"},
                                 QString::fromUtf8("&Über ZamritDiceGame…")},
                      LocaleCase{"ja_JP",
                                 true,
                                 {"作成", "再生", "終了", "ヘルプ"},
                                 {"ゲーム(&G)", "表示(&V)", "出力(&O)", "音楽(&U)", "ヘルプ(&H)"},
                                 "小節 1",
                                 {"舞曲", "メヌエット / トリオ"},
                                 QString::fromUtf8("ZamritDiceGame のバージョン情報(&A)...")}),
    [](const ::testing::TestParamInfo<LocaleCase>& info) { return std::string(info.param.locale); });

// Which help file a locale opens: the copy in its language from any search folder, else the
// English file.
struct HelpCase {
    const char* locale;
    const char* opened;  // the folder and file name, under the test's folder
};

class HelpChoiceTest : public ::testing::TestWithParam<HelpCase> {};

TEST_P(HelpChoiceTest, OpensTheLanguagesHelpFileElseTheEnglishOne) {
    // A folder of the process's own: ctest runs the cases side by side.
    const auto root =
        std::filesystem::temp_directory_path() / ("zamrit-help-language-test-" + std::to_string(::getpid()));
    // Layout: "first" holds only the plain English name; "second" holds only the German and
    // Japanese copies. The viewer must therefore search both folders to find either kind of file.
    std::filesystem::create_directories(root / "first");
    std::filesystem::create_directories(root / "second");
    const std::filesystem::path built = ZAMRIT_HELP_FILE;
    const auto copy = std::filesystem::copy_options::overwrite_existing;
    std::filesystem::copy_file(built, root / "first" / "ZamritDiceGame.chm", copy);
    std::filesystem::copy_file(built, root / "second" / "ZamritDiceGame.de.chm", copy);
    std::filesystem::copy_file(built, root / "second" / "ZamritDiceGame.ja.chm", copy);

    // Search folders are given in order: first, then second.
    HelpViewer viewer({root / "first", root / "second"}, QLocale(QString::fromUtf8(GetParam().locale)));
    // DisplayTopic hands back a QWidget; the cast is null unless a HelpWindow was opened, and the
    // assertion then stops the case.
    auto* window = dynamic_cast<HelpWindow*>(viewer.DisplayTopic(nullptr, "ZamritDiceGame.chm", "top.htm"));
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->FilePath(), root / GetParam().opened);
    std::filesystem::remove_all(root);
}

// de_AT shows that the region is ignored and the language alone selects the German copy. fr_FR has
// no copy, so it falls back to the plain file in "first", as C and en_GB do.
INSTANTIATE_TEST_SUITE_P(Locales, HelpChoiceTest,
                         ::testing::Values(HelpCase{"C", "first/ZamritDiceGame.chm"},
                                           HelpCase{"en_GB", "first/ZamritDiceGame.chm"},
                                           HelpCase{"de_AT", "second/ZamritDiceGame.de.chm"},
                                           HelpCase{"ja_JP", "second/ZamritDiceGame.ja.chm"},
                                           HelpCase{"fr_FR", "first/ZamritDiceGame.chm"}));

// The help files built beside the program, each read in its language.
TEST(HelpLanguageTest, EachLanguagesHelpIsBuiltBesideTheProgram) {
    // French and Spanish are checked here as well, so their help files must be built beside the
    // program.
    const std::vector<std::pair<const char*, QString>> headings{{"C", "How to play"},
                                                                {"de_DE", "So wird gespielt"},
                                                                {"fr_FR", "Comment jouer"},
                                                                {"es_ES", QString::fromUtf8("Cómo se juega")},
                                                                {"ja_JP", QString::fromUtf8("遊び方")}};
    for (const auto& [locale, heading] : headings) {
        // Only the program's folder is searched, so each heading proves that that language's file
        // was built there.
        HelpViewer viewer({ZAMRIT_PROGRAM_DIR}, QLocale(QString::fromUtf8(locale)));
        QWidget* window = viewer.DisplayTopic(nullptr, "ZamritDiceGame.chm", "top.htm");
        ASSERT_NE(window, nullptr) << locale;
        // Takes the first QTextBrowser in the window and looks for the heading anywhere in its
        // plain text.
        EXPECT_TRUE(window->findChild<QTextBrowser*>()->toPlainText().contains(heading)) << locale;
    }
}

TEST(HelpLanguageTest, NamesTheLanguagesCopyBeforeTheFile) {
    using Names = std::vector<std::filesystem::path>;
    // The language code is put before the extension, and the plain name follows as the fallback.
    EXPECT_EQ(HelpViewer::NamesFor("ZamritDiceGame.chm", QLocale(QStringLiteral("es_ES"))),
              (Names{"ZamritDiceGame.es.chm", "ZamritDiceGame.chm"}));
    // Under the C locale there is only the given name, and its directory part is kept as it is.
    EXPECT_EQ(HelpViewer::NamesFor("/opt/help/Game.chm", QLocale::c()), (Names{"/opt/help/Game.chm"}));
}

}  // namespace
}  // namespace zamrit
