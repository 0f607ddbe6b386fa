#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QTest>
#include <QToolButton>

#include "app/gui/AboutDialog.h"
#include "app/gui/DiceGameDialog.h"
#include "app/gui/ScoreWindow.h"
#include "app/sets/SetManifest.h"
#include "gui/ModalWatcher.h"
#include "platform/gui/HelpViewer.h"

namespace zamrit {
namespace {

namespace fs = std::filesystem;

// Engraving a piece takes lilypond several seconds on a busy machine.
constexpr int kEngravingTimeoutMs = 120'000;

// The game's measure files, with the window opened as the user opens it.
class ScoreWindowTest : public ::testing::Test {
protected:
    void SetUp() override { dialog_.SetMeasureFolders({ZAMRIT_MEASURE_DIR}); }

    HelpViewer noHelp_{{fs::temp_directory_path() / "no-help-here"}};
    DiceGameDialog dialog_{noHelp_, [] { return 777u; }};
};

// Ctrl+K opens the window, which engraves in the background while the dialog goes on; a throw
// made meanwhile replaces the stale engraving, and the window ends up showing the new piece.
TEST_F(ScoreWindowTest, ShortcutOpensTheScoreAndEveryThrowIsEngravedAgain) {
    dialog_.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog_));
    QTest::keyClick(&dialog_, Qt::Key_K, Qt::ControlModifier);
    ScoreWindow* score = dialog_.Score();
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(score->isVisible());
    EXPECT_EQ(score->CurrentState(), ScoreWindow::State::Engraving);
    EXPECT_EQ(score->StatusText(), QStringLiteral("Engraving…"));

    dialog_.ThrowDice();  // before the first engraving is done
    EXPECT_EQ(score->EngravingsStarted(), 2);
    EXPECT_EQ(score->CurrentState(), ScoreWindow::State::Engraving);
    QTRY_VERIFY_WITH_TIMEOUT(score->CurrentState() != ScoreWindow::State::Engraving, kEngravingTimeoutMs);
    ASSERT_EQ(score->CurrentState(), ScoreWindow::State::Shown) << score->StatusText().toStdString();
    EXPECT_GT(score->Engraved().height(), 200);

    const QSize before = score->Engraved().size();
    score->SetZoom(2.0);
    score->SetZoom(0.5);
    EXPECT_EQ(score->Engraved().size(), before);  // zoom scales the view, not the engraving

    // The next throw is engraved by the same lilypond, which kept running.
    const QImage first = score->Engraved().toImage();
    dialog_.ThrowDice();
    EXPECT_EQ(score->CurrentState(), ScoreWindow::State::Engraving);
    QTRY_VERIFY_WITH_TIMEOUT(score->CurrentState() != ScoreWindow::State::Engraving, kEngravingTimeoutMs);
    ASSERT_EQ(score->CurrentState(), ScoreWindow::State::Shown) << score->StatusText().toStdString();
    EXPECT_NE(score->Engraved().toImage(), first);
    EXPECT_EQ(score->EngraverStarts(), 1);

    score->HighlightBar(5);
    EXPECT_EQ(score->HighlightedBar(), 5);
    EXPECT_TRUE(score->StatusText().contains(QStringLiteral("Playing bar 5")));
    score->HighlightBar(0);
    EXPECT_EQ(score->HighlightedBar(), 0);
    EXPECT_FALSE(score->StatusText().contains(QStringLiteral("Playing")));
    dialog_.done(0);
}

// While the dialog runs modally, as the game runs it, the score window still takes input:
// its commands can be clicked.
TEST_F(ScoreWindowTest, TakesInputWhileTheDialogRunsModally) {
    double zoomAfterClick = 0;
    testing::ModalWatcher watcher([&](QWidget&) {
        dialog_.OnScore();
        ScoreWindow* score = dialog_.Score();
        if (score != nullptr && QTest::qWaitForWindowExposed(score)) {
            for (QToolButton* button : score->findChildren<QToolButton*>()) {
                // A click on the window, as the window system gives it, so that a window the
                // dialog blocks does not get it.
                if (button->text() != QStringLiteral("Zoom in")) continue;
                QTest::mouseClick(score->windowHandle(), Qt::LeftButton, {},
                                  button->mapTo(score, button->rect().center()));
            }
            zoomAfterClick = score->Zoom();
        }
        dialog_.reject();
    });
    dialog_.exec();
    EXPECT_DOUBLE_EQ(zoomAfterClick, 1.25);
}

// Without lilypond the window says how to install it, and MusicXML is still saved; a file
// that can't be written gets a message.
TEST_F(ScoreWindowTest, WithoutLilyPondTheWindowSaysHowToInstallIt) {
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/zamrit-nowhere");
    ScoreWindow score;
    DiceState dice;
    dice.firstDie.fill(3);
    dice.secondDie.fill(3);
    score.ShowPiece(PieceForm::MinuetTrio, dice, ZAMRIT_MEASURE_DIR);
    qputenv("PATH", path);
    EXPECT_EQ(score.CurrentState(), ScoreWindow::State::NoLilyPond);
    EXPECT_TRUE(score.StatusText().contains(QStringLiteral("sudo apt install lilypond")));

    const fs::path saved =
        fs::temp_directory_path() / ("zamrit-score-window-" + std::to_string(::getpid()) + ".musicxml");
    EXPECT_TRUE(score.SaveMusicXml(QString::fromStdString(saved.string())));
    EXPECT_GT(fs::file_size(saved), 1000U);
    fs::remove(saved);

    QString warning;
    testing::ModalWatcher watcher([&warning](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) warning = box->text();
        modal.close();
    });
    EXPECT_FALSE(score.SaveMusicXml(QStringLiteral("/zamrit-nowhere/score.musicxml")));
    EXPECT_EQ(warning,
              QStringLiteral("Can not write the file /zamrit-nowhere/score.musicxml: No such file or directory"));
}

// The window, its score, the about box and the suggested file name follow the set in use: a set
// other than the classic one is named, and its score is in its own keys (the minor set's
// minuet in A minor, its trio in F major).
TEST_F(ScoreWindowTest, TheScoreAboutBoxAndSuggestedNameFollowTheSetInUse) {
    struct Case {
        fs::path folder;
        QString title;
        std::string subtitle;  // the MusicXML's, empty: none
        std::string keys;      // of the minuet and the trio, as <fifths> and <mode> say them
        QString namePrefix;
        QString aboutLine;
    };
    const Case cases[] = {
        {ZAMRIT_MEASURE_DIR, QStringLiteral("Score"), "", "0 major, -1 major", QStringLiteral("minuet-"),
         QStringLiteral("Music: Classic — Major keys: a minuet in C with a trio in F, a dance in G")},
        {fs::path(ZAMRIT_SETS_DIR) / "minor", QStringLiteral("Score — Minor keys"), "Minor keys", "0 minor, -1 major",
         QStringLiteral("minor-minuet-"),
         QStringLiteral("Music: Minor keys — A minuet in A minor with a trio in F major, a dance in E minor ending "
                        "in E major")},
    };
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "/zamrit-nowhere");  // no engraving: the score's text is enough
    qobject_cast<QComboBox*>(dialog_.Item(DiceGameDialog::kFormComboId))->setCurrentIndex(1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        const MusicSet set = SetManifest::Read(c.folder);
        ASSERT_EQ(set.problem, "");
        dialog_.UseMusicSet(set);
        dialog_.OnScore();
        ScoreWindow& score = *dialog_.Score();
        EXPECT_EQ(score.windowTitle(), c.title);

        const fs::path saved = fs::temp_directory_path() / ("zamrit-set-score-" + std::to_string(::getpid()) + ".xml");
        ASSERT_TRUE(score.SaveMusicXml(QString::fromStdString(saved.string())));
        std::stringstream text;
        text << std::ifstream(saved).rdbuf();
        fs::remove(saved);
        const std::string xml = text.str();
        const auto between = [&xml](std::size_t from, const std::string& open, const std::string& close) {
            const std::size_t start = xml.find(open, from);
            if (start == std::string::npos) return std::string();
            return xml.substr(start + open.size(), xml.find(close, start) - start - open.size());
        };
        EXPECT_EQ(between(0, "<movement-title>", "</movement-title>"), c.subtitle);
        std::string keys;
        for (std::size_t at = xml.find("<fifths>"); at != std::string::npos; at = xml.find("<fifths>", at + 1)) {
            keys += (keys.empty() ? "" : ", ") + between(at, "<fifths>", "</fifths>") + " " +
                    between(at, "<mode>", "</mode>");
        }
        EXPECT_EQ(keys, c.keys);

        EXPECT_TRUE(dialog_.SuggestedName().startsWith(c.namePrefix)) << dialog_.SuggestedName().toStdString();
        QString aboutLine;
        testing::ModalWatcher watcher([&aboutLine](QWidget& modal) {
            if (auto* line = modal.findChild<QLabel*>(QStringLiteral("aboutMusic"))) aboutLine = line->text();
            modal.close();
        });
        dialog_.OnSysCommand(DiceGameDialog::kAboutCommand, 0);
        EXPECT_EQ(aboutLine, c.aboutLine);
    }
    qputenv("PATH", path);
    EXPECT_EQ(AboutDialog().findChild<QLabel*>(QStringLiteral("aboutMusic")), nullptr);
    dialog_.done(0);
}

// A temporary folder that can not be made fails the PDF save with a message that says why;
// the game stays up.
TEST_F(ScoreWindowTest, APdfSaveWithoutATemporaryFolderIsReported) {
    const fs::path target = fs::temp_directory_path() / ("zamrit-score-window-" + std::to_string(::getpid()) + ".pdf");
    const QByteArray tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", "/zamrit-nowhere");
    QString warning;
    testing::ModalWatcher watcher([&warning](QWidget& modal) {
        if (auto* box = qobject_cast<QMessageBox*>(&modal)) warning = box->text();
        modal.close();
    });
    {
        ScoreWindow score;
        score.SavePdf(QString::fromStdString(target.string()));
        QTRY_VERIFY_WITH_TIMEOUT(!warning.isEmpty(), 30'000);
        EXPECT_FALSE(fs::exists(target));
    }
    if (tmpdir.isNull())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", tmpdir);
    EXPECT_EQ(warning, QStringLiteral("Can not make a temporary folder in /zamrit-nowhere: No such file or directory"));
}

// The window opens beside the dialog on the side with room, and never off the screen.
TEST(ScoreWindowPlaceTest, BesideTheDialogWhereThereIsRoomAndAlwaysOnTheScreen) {
    struct Case {
        QRect frame, screen, expected;
    };
    const QSize preferred(900, 600);
    const Case cases[]{
        {{100, 100, 400, 300}, {0, 0, 1920, 1080}, {508, 100, 900, 600}},       // room on the right
        {{1400, 100, 400, 300}, {0, 0, 1920, 1080}, {492, 100, 900, 600}},      // room on the left only
        {{348, 163, 566, 475}, {0, 0, 1280, 900}, {800, 163, 480, 600}},        // neither: overlaps, on screen
        {{100, 100, 200, 100}, {0, 0, 400, 300}, {0, 0, 400, 300}},             // a screen smaller than the window
        {{1100, 500, 400, 300}, {1080, 0, 1920, 1080}, {1508, 480, 900, 600}},  // a second screen
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScoreWindow::PlaceBeside(c.frame, c.screen, preferred), c.expected) << c.frame.x();
}

}  // namespace
}  // namespace zamrit
