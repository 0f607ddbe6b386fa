/*
 * Builds the Music menu and decides which set of music the game plays. At construction
 * ChooseAtStart picks the environment's set, else the saved one, else the first one found, and the
 * `chosen` callback hears of it before the first Refresh. Every opening of the menu rebuilds it
 * from the finder. A triggered item goes through Choose, which stores the set's name in the
 * settings and tells the callback. The environment variable is read anew on each Refresh, so while
 * it is set every set is listed but none can be chosen.
 */
#include "app/gui/MusicChoiceMenu.h"

#include <QCoreApplication>
#include <utility>
#include <vector>

#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QSettings>
#include <QString>

#include "app/gui/GameSettings.h"
#include "melody/core/ErrorReporting.h"

namespace zamrit {
namespace {

constexpr const char* kMusicSetKey = "musicSet";
constexpr const char* kMusicSetVariable = "ZAMRIT_MUSIC_SET";

// Reads the three variables afresh on each call; an unset variable gives an empty string.
SetEnvironment ProcessSetEnvironment() {
    return SetEnvironment{.home = qEnvironmentVariable("HOME").toStdString(),
                          .xdgDataHome = qEnvironmentVariable("XDG_DATA_HOME").toStdString(),
                          .musicSet = qEnvironmentVariable(kMusicSetVariable).toStdString()};
}

// For example, a set named "minor" and titled "Minor minuet" shows as "Minor minuet (minor)"; a
// title that is empty or equal to the name shows the name alone.
QString Label(const MusicSet& set) {
    const QString name = QString::fromStdString(set.name);
    if (set.title.empty() || set.title == set.name) return name;
    return QString::fromStdString(set.title) + QStringLiteral(" (") + name + QLatin1Char(')');
}

}  // namespace

SetFinder MusicChoiceMenu::StandardFinder(const std::filesystem::path& programFolder) {
    return SetFinder(SetFinder::StandardPlaces(programFolder, ProcessSetEnvironment()));
}

MusicChoiceMenu::MusicChoiceMenu(QMenu& menu, SetFinder finder, std::function<void(const MusicSet&)> chosen)
    : menu_(menu), finder_(std::move(finder)), chosen_(std::move(chosen)) {
    // Connected before the first Refresh, so each opening lists the sets found at that moment, not
    // those found at start.
    QObject::connect(&menu_, &QMenu::aboutToShow, &menu_, [this] { Refresh(); });
    inUse_ = ChooseAtStart();
    // The callback is told only when some set exists; with no set found at all it is not called.
    if (inUse_ && chosen_) chosen_(*inUse_);
    Refresh();
}

std::optional<MusicSet> MusicChoiceMenu::ChooseAtStart() const {
    // The environment wins over the saved choice; a set that is no longer found gets one
    // message and the first set found (the classic one) plays.
    const std::string fromEnvironment = ProcessSetEnvironment().musicSet;
    const std::string saved = GameSettings().value(kMusicSetKey).toString().toStdString();
    // The environment's choice is tried before the saved one; `where` names the source of the
    // choice in the message.
    for (const auto& [choice, where] :
         {std::pair{fromEnvironment, QString::fromUtf8(kMusicSetVariable)},
          std::pair{saved, QCoreApplication::translate("zamrit", "the game's settings")}}) {
        // An empty choice means the source is unset, so the next source is tried.
        if (choice.empty()) continue;
        if (auto set = finder_.Find(choice)) return set;
        ShowErrorMessage(
            QCoreApplication::translate(
                "zamrit", "The set of music \"%1\" chosen in %2 was not found: the first set found is played.")
                .arg(QString::fromStdString(choice), where)
                .toStdString());
        // After one choice is missing, the loop stops even if a saved choice exists, so there is a
        // single message and the first set found plays.
        break;
    }
    std::vector<MusicSet> sets = finder_.All();
    if (sets.empty()) return std::nullopt;
    // The front of the finder's list is what plays when no choice applies.
    return std::move(sets.front());
}

void MusicChoiceMenu::Refresh() {
    menu_.clear();
    const std::string fromEnvironment = ProcessSetEnvironment().musicSet;
    if (!fromEnvironment.empty()) {
        menu_
            .addAction(QCoreApplication::translate("zamrit", "Chosen by %1=%2")
                           .arg(QString::fromUtf8(kMusicSetVariable), QString::fromStdString(fromEnvironment)))
            ->setEnabled(false);
        menu_.addSeparator();
    }
    const std::vector<MusicSet> sets = finder_.All();
    if (sets.empty()) {
        menu_.addAction(QCoreApplication::translate("zamrit", "No set of music found"))->setEnabled(false);
        return;
    }
    auto* group = new QActionGroup(&menu_);
    for (const MusicSet& set : sets) {
        QAction* item = menu_.addAction(Label(set));
        item->setCheckable(true);
        // Sets are matched by folder, so a set found again with other details stays marked.
        item->setChecked(inUse_ && inUse_->folder == set.folder);
        // While the environment decides, the items are shown but can not be chosen.
        item->setEnabled(fromEnvironment.empty());
        item->setActionGroup(group);
        // A set's problem, when it has one, replaces its description in both tips.
        item->setStatusTip(QString::fromStdString(set.problem.empty() ? set.description : set.problem));
        item->setToolTip(item->statusTip());
        // `set` is captured by value because the local `sets` list is gone by the time the item is
        // triggered.
        QObject::connect(item, &QAction::triggered, &menu_, [this, set] { Choose(set); });
    }
}

void MusicChoiceMenu::Choose(const MusicSet& set) {
    // inUse_ changes before the callback runs, and the next Refresh marks the new set; the stored
    // name is what ChooseAtStart hands to Find at the next start.
    inUse_ = set;
    GameSettings().setValue(kMusicSetKey, QString::fromStdString(set.name));
    if (chosen_) chosen_(set);
}

}  // namespace zamrit
