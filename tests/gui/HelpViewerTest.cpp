/*
 * Tests reading and showing the compiled help file. ChmFile opens the file built at
 * ZAMRIT_HELP_FILE, reads topics by name with or without a leading slash, and refuses missing,
 * foreign or folder paths. HelpViewer searches its list of folders for the named file and shows a
 * topic in one window that later calls reuse, returning null when the file or topic cannot be
 * found. The HelpWindow tests reach that window through the game's DiceGameDialog, once while the
 * dialog runs modally, where the ModalWatcher callback does all the clicking, and once to check
 * the line naming the music set in use.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QToolButton>

#include "app/gui/DiceGameDialog.h"
#include "app/sets/SetManifest.h"
#include "gui/ModalWatcher.h"
#include "platform/gui/ChmFile.h"
#include "platform/gui/HelpViewer.h"
#include "platform/gui/HelpWindow.h"

namespace zamrit {
namespace {

// The viewer tests search this file's folder, so the file name alone is enough to find it.
const std::filesystem::path kBuiltHelpFile = ZAMRIT_HELP_FILE;

TEST(ChmFileTest, ReadsTopicsOfTheCompiledHelpFileAndRefusesOthers) {
    auto file = ChmFile::Open(kBuiltHelpFile);
    ASSERT_TRUE(file.has_value());
    const auto top = file->Read("top.htm");
    ASSERT_TRUE(top.has_value());
    EXPECT_NE(top->find("How to play"), std::string::npos);
    // A leading slash names the same topic, so both reads must give the same text.
    EXPECT_EQ(file->Read("/top.htm"), top);
    EXPECT_FALSE(file->Read("missing.htm").has_value());
}

TEST(ChmFileTest, RefusesMissingAndForeignFiles) {
    const auto folder = std::filesystem::temp_directory_path() / "zamrit-chm-test";
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "junk.chm") << "not a help file at all";
    EXPECT_FALSE(ChmFile::Open(folder / "missing.chm").has_value());
    EXPECT_FALSE(ChmFile::Open(folder / "junk.chm").has_value());
    // A folder is refused just as a missing or foreign file is.
    EXPECT_FALSE(ChmFile::Open(folder).has_value());
}

TEST(HelpViewerTest, ShowsTheTopicByBareNameAndFollowsLinksInsideTheFile) {
    // The first folder does not exist, so the topic is found only if the viewer goes on to the
    // next folder in its list.
    HelpViewer viewer({"/nonexistent-folder", kBuiltHelpFile.parent_path()});
    QWidget* window = viewer.DisplayTopic(nullptr, "ZamritDiceGame.chm", "top.htm");
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    auto* browser = window->findChild<QTextBrowser*>();
    ASSERT_NE(browser, nullptr);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("How to play")));

    // A relative link is resolved inside the same help file, so forms.htm comes from the compiled
    // file too.
    browser->setSource(QUrl(QStringLiteral("forms.htm")));
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Minuet / Trio")));

    // A second call shows its topic in the same window rather than piling windows up.
    QWidget* again = viewer.DisplayTopic(nullptr, "ZamritDiceGame.chm", "setup.htm");
    // The same window pointer proves that the second topic replaced the first rather than opening
    // a new window.
    EXPECT_EQ(again, window);
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("ZAMRIT_MIDI_OUT")));
}

// Clicks the link whose text is `text` in the browser, as the mouse would.
void ClickLink(QTextBrowser& browser, const QString& text) {
    const QTextCursor found = browser.document()->find(text);
    ASSERT_FALSE(found.isNull()) << text.toStdString();
    QTextCursor inside(found);
    // Moving two characters past the start of the match puts the click point inside the link text
    // rather than on its edge.
    inside.setPosition(found.selectionStart() + 2);
    const QPoint at = browser.cursorRect(inside).center();
    QTest::mouseClick(browser.viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

// The help window of the game, opened while the main dialog runs modally, as it does in the
// game: it comes to the front, follows a link clicked in it, goes back and forward, closes on
// its own, and a second press of Help shows the same window again.
TEST(HelpWindowTest, TakesInputWhileTheMainDialogRunsModally) {
    HelpViewer viewer({kBuiltHelpFile.parent_path()});
    DiceGameDialog dialog(viewer, [] { return 1u; });
    HelpWindow* shown = nullptr;
    QString linkedPage, afterBack, afterForward;
    bool closedAlone = false;
    bool reused = false;
    // The callback runs once the dialog is modal; rejecting the dialog ends exec below, and the
    // assertions after exec check what the callback recorded.
    testing::ModalWatcher watcher([&](QWidget&) {
        QTest::mouseClick(dialog.Item(DiceGameDialog::kHelpId), Qt::LeftButton);
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* help = dynamic_cast<HelpWindow*>(window); help != nullptr && help->isVisible()) shown = help;
        }
        // Without a help window the dialog is closed at once, so exec returns and the assertion on
        // shown reports the failure.
        if (shown == nullptr) {
            dialog.reject();
            return;
        }
        // Clicks only reach the window's widgets once it is drawn on screen.
        if (!QTest::qWaitForWindowExposed(shown)) return;
        ClickLink(shown->Browser(), QStringLiteral("The two forms and what the numbers mean"));
        linkedPage = shown->Browser().source().toString();
        QTest::mouseClick(&shown->BackButton(), Qt::LeftButton);
        afterBack = shown->Browser().source().toString();
        QTest::mouseClick(&shown->ForwardButton(), Qt::LeftButton);
        afterForward = shown->Browser().source().toString();
        QTest::mouseClick(&shown->CloseButton(), Qt::LeftButton);
        // Closing the help window must leave the modal dialog open.
        closedAlone = !shown->isVisible() && dialog.isVisible();
        QTest::mouseClick(dialog.Item(DiceGameDialog::kHelpId), Qt::LeftButton);
        // A second press of Help must show the same window again, back on the first page.
        reused = shown->isVisible() && shown->Browser().source().toString() == QStringLiteral("top.htm");
        dialog.reject();
    });
    dialog.exec();
    ASSERT_NE(shown, nullptr) << "no help window";
    EXPECT_EQ(shown->Browser().accessibleName(), QStringLiteral("Help page")) << "what a screen reader names the page";
    EXPECT_EQ(linkedPage, QStringLiteral("forms.htm"));
    EXPECT_EQ(afterBack, QStringLiteral("top.htm"));
    EXPECT_EQ(afterForward, QStringLiteral("forms.htm"));
    EXPECT_TRUE(closedAlone);
    EXPECT_TRUE(reused);
    // Exactly one help window among the top-level widgets shows that the second press reused it.
    int helpWindows = 0;
    for (QWidget* window : QApplication::topLevelWidgets()) helpWindows += dynamic_cast<HelpWindow*>(window) != nullptr;
    EXPECT_EQ(helpWindows, 1);
}

// The pages name the keys of the classic set; a line over them names the music in use, and a
// topic shown without a note hides the line again.
TEST(HelpWindowTest, NamesTheMusicInUseOverThePages) {
    HelpViewer viewer({kBuiltHelpFile.parent_path()});
    DiceGameDialog dialog(viewer, [] { return 1u; });
    const MusicSet minor = SetManifest::Read(std::filesystem::path(ZAMRIT_SETS_DIR) / "minor");
    // An empty problem means the manifest was read without a complaint.
    ASSERT_EQ(minor.problem, "");
    dialog.UseMusicSet(minor);
    dialog.OnHelp();
    HelpWindow* help = nullptr;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* shown = dynamic_cast<HelpWindow*>(window); shown != nullptr && shown->isVisible()) help = shown;
    }
    ASSERT_NE(help, nullptr);
    EXPECT_TRUE(help->Note().isVisible());
    EXPECT_EQ(
        help->Note().text(),
        QStringLiteral("Music: Minor keys — A minuet in A minor with a trio in F major, a dance in E minor ending "
                       "in E major"));
    // Showing a topic straight through the viewer, with no note, reuses the window and hides the
    // note line.
    EXPECT_EQ(viewer.DisplayTopic(&dialog, "ZamritDiceGame.chm", "forms.htm"), help);
    EXPECT_FALSE(help->Note().isVisible());
    dialog.done(0);
}

TEST(HelpViewerTest, MissingFileOrTopicShowsNothing) {
    HelpViewer viewer({"/nonexistent-folder"});
    EXPECT_EQ(viewer.DisplayTopic(nullptr, "ZamritDiceGame.chm", "top.htm"), nullptr);
    // A failed lookup must give null again when it is repeated.
    EXPECT_EQ(viewer.DisplayTopic(nullptr, "ZamritDiceGame.chm", "top.htm"), nullptr);
    HelpViewer withFile({kBuiltHelpFile.parent_path()});
    // The file is found here, but an absent topic still gives null.
    EXPECT_EQ(withFile.DisplayTopic(nullptr, "ZamritDiceGame.chm", "nowhere.htm"), nullptr);
}

}  // namespace
}  // namespace zamrit
