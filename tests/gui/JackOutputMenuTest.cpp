/*
 * Tests that the Output menu built by OutputChoiceMenu lists JACK choices only while a JACK server
 * runs. A private jackd from JackTestServer and a JackRecorder client, whose MIDI input port
 * should appear as a connected choice, stand in for the system's audio setup, and QSettings writes
 * to a temporary folder named by the process id. Triggering a JACK item sets SystemMidiOutputs'
 * setting, and ApplySaved must restore it on the next run without a report. The test is skipped
 * when jackd is not installed.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include <gtest/gtest.h>
#include <QAction>
#include <QMenu>
#include <QSettings>

#include "app/gui/OutputChoiceMenu.h"
#include "platform/outputs/SystemMidiOutService.h"
#include "support/JackRecorder.h"
#include "support/JackTestServer.h"
#include "support/RecordedReports.h"
#include "support/ScopedVariable.h"

namespace zamrit {
namespace {

constexpr const char* kUnconnected = "JACK: the game's own port, unconnected";

QAction* ItemNamed(const QMenu& menu, const QString& text) {
    for (QAction* item : menu.actions()) {
        if (item->text() == text) return item;
    }
    return nullptr;
}

bool HasJackItems(const QMenu& menu) {
    for (const QAction* item : menu.actions()) {
        if (item->text().startsWith(QStringLiteral("JACK: "))) return true;
    }
    return false;
}

// The Output menu lists the game's JACK port, unconnected and connected to each JACK MIDI input
// port, only while a JACK server runs, after a separator of their own; a JACK choice is kept
// across runs.
TEST(JackOutputMenuTest, ListsTheGamesPortWhileAServerRunsAndKeepsTheChoice) {
    const auto jackd = testing::JackTestServer::FindJackd();
    if (!jackd) GTEST_SKIP() << "jackd is not installed (Debian: jackd2 or jackd1)";
    // A folder named by the process id keeps saved choices out of the user's own settings and
    // apart from other test runs.
    const auto folder = std::filesystem::temp_directory_path() / ("zamrit-jack-menu-" + std::to_string(::getpid()));
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(folder.string()));
    // The output variable is unset while the test runs, so the choice comes only from the menu and
    // the saved settings.
    testing::ScopedVariable noEnvironment(SystemMidiOutService::kSettingName, std::nullopt);
    SystemMidiOutputs().SetChosenOutput("");
    QMenu menu;
    OutputChoiceMenu choices(menu, {});
    {
        // A server name that nothing runs makes Refresh find no server, so no JACK item may be
        // listed.
        testing::ScopedVariable noServer("JACK_DEFAULT_SERVER", "zamrit-no-server-" + std::to_string(::getpid()));
        choices.Refresh();
        EXPECT_FALSE(HasJackItems(menu));
    }

    testing::JackTestServer server(*jackd);
    ASSERT_TRUE(server.WaitUntilRunning()) << server.Log();
    testing::JackRecorder recorder;
    ASSERT_TRUE(recorder.Active()) << server.Log();
    choices.Refresh();
    QAction* unconnected = ItemNamed(menu, QString::fromUtf8(kUnconnected));
    QAction* connected = ItemNamed(menu, QStringLiteral("JACK: ") + QString::fromUtf8(testing::JackRecorder::kPort));
    ASSERT_NE(unconnected, nullptr);
    ASSERT_NE(connected, nullptr);
    const QList<QAction*> items = menu.actions();
    const auto first = items.indexOf(unconnected);
    // The index must be above zero so that there is an item before it that can be checked as the
    // separator.
    ASSERT_GT(first, 0);
    EXPECT_TRUE(items[first - 1]->isSeparator());
    EXPECT_TRUE(unconnected->isEnabled());
    EXPECT_FALSE(unconnected->isChecked());

    const std::string toRecorder = std::string("jack:") + testing::JackRecorder::kPort;
    // Each pair is an item and the setting it must store; "jack:" with nothing after it means the
    // game's own port, unconnected. The chosen output is cleared before ApplySaved, so the
    // restored value can only come from the saved settings.
    for (auto [item, setting] : {std::pair{connected, toRecorder}, std::pair{unconnected, std::string("jack:")}}) {
        item->trigger();
        EXPECT_EQ(SystemMidiOutputs().Setting(), setting);
        SystemMidiOutputs().SetChosenOutput("");
        testing::RecordedReports reports;
        OutputChoiceMenu::ApplySaved();  // the next run
        EXPECT_EQ(SystemMidiOutputs().Setting(), setting);
        EXPECT_TRUE(reports.Lines().empty()) << setting;
    }
    choices.Refresh();
    // The unconnected item was triggered last, so after a refresh it is the one checked.
    EXPECT_TRUE(ItemNamed(menu, QString::fromUtf8(kUnconnected))->isChecked());

    // Clearing the choice and the folder leaves no chosen output and no saved settings behind for
    // later tests.
    SystemMidiOutputs().SetChosenOutput("");
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace zamrit
