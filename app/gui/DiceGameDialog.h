#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <QDialog>
#include <QIcon>
#include <QMenu>

#include "app/composition/ThrownPiece.h"
#include "app/dice/DiceState.h"
#include "app/dice/RuntimeRandom.h"
#include "app/gui/DialogTemplate.h"
#include "app/gui/MusicChoiceMenu.h"
#include "app/gui/OutputChoiceMenu.h"

class QComboBox;
class QLabel;
class QMenuBar;
class QPushButton;
class QStatusBar;

namespace zamrit {

class HelpViewer;
class InstrumentsLoadingNotice;
class PiecePlayback;
class PieceSaver;
class ScoreWindow;
class ScoreWindowKeeper;

// The main window: the 32 bars with their dice sums, the form choice and the four buttons
// (template 102). Controls are reached by their ids, as the handlers name them.
class DiceGameDialog : public QDialog {
public:
    static constexpr int kQuitId = 1;
    static constexpr int kCreateId = 1016;
    static constexpr int kPlayId = 1017;
    static constexpr int kFormComboId = 1052;
    static constexpr int kHelpId = 1067;
    static constexpr int kExplanationId = 1068;
    static constexpr std::uint32_t kAboutCommand = 0x10;
    static constexpr std::uint32_t kCloseCommand = 0xF060;
    static constexpr std::uint32_t kMinimizeCommand = 0xF020;
    static constexpr std::uint32_t kRestoreCommand = 0xF120;
    static constexpr int kNoBar = -1;

    // The ids of the 32 bar labels, in bar order.
    static constexpr std::array<int, DiceState::kBars> kBarLabelIds{
        1000, 1001, 1002, 1003, 1004, 1005, 1006, 1007,  // bars 1-8
        1018, 1019, 1020, 1021, 1022, 1023, 1024, 1025,  // bars 9-16
        1034, 1035, 1036, 1037, 1038, 1039, 1040, 1041,  // bars 17-24
        1050, 1051, 1053, 1054, 1055, 1056, 1057, 1058,  // bars 25-32
    };

    // seedSource gives the seed of the dice generator when the dialog initialises (the current
    // time in seconds by default).
    explicit DiceGameDialog(HelpViewer& helpViewer, std::function<std::uint32_t()> seedSource = CurrentTimeSeed);
    ~DiceGameDialog() override;

    static std::uint32_t CurrentTimeSeed();
    // The folder the program was started from (empty without an application).
    static std::filesystem::path ProgramFolder();

    QWidget* Item(int id) const { return template_.Item(id); }
    std::size_t ControlCount() const { return template_.ControlCount(); }
    const DiceState& Dice() const { return dice_; }
    QMenu& SystemMenu() { return *systemMenu_; }
    // The menu bar over the client area: Game, View, Output, Music and Help, of the same
    // actions as the window menu, and the status bar under it that shows their tips.
    QMenuBar& MenuBar() const { return *menuBar_; }
    QStatusBar& StatusBar() const { return *statusBar_; }
    // Where the 70 controls of the template lie, between the menu bar and the status bar.
    QWidget& ClientArea() const { return *clientArea_; }
    QAction& StopAction() const { return *stopAction_; }
    QAction& SaveMidiAction() const { return *saveMidiAction_; }
    QAction& SaveWavAction() const { return *saveWavAction_; }
    // The Output submenu; its items are made anew each time it opens.
    QMenu& OutputMenu() const { return outputChoices_->Menu(); }
    void RefreshOutputMenu() { outputChoices_->Refresh(); }
    // The Music submenu: the sets of music found; the one chosen is where Play, Save and the
    // score take their measure files from.
    QMenu& MusicMenu() const { return musicChoices_->Menu(); }
    const std::optional<MusicSet>& MusicSetInUse() const { return setInUse_; }
    // The set in use when `folder` (where the measure files were found) is its folder, else
    // nullptr: measure files of the working folder win over a set and are no set's.
    const MusicSet* SetPlayedFrom(const std::optional<std::filesystem::path>& folder) const;
    // Plays the thrown pieces from `set` from now on (as the Music menu does).
    void UseMusicSet(const MusicSet& set);
    const std::vector<std::filesystem::path>& MeasureFolders() const { return measureFolders_; }
    // The output and the SoundFont chosen in the Output menu, kept across runs; applied to the
    // system's MIDI outputs at start (ZAMRIT_MIDI_OUT and ZAMRIT_SOUNDFONT, when set, still win).
    static void ApplySavedOutput() { OutputChoiceMenu::ApplySaved(); }
    // Starts loading the built-in synthesizer's font on a thread of its own, when the output
    // in force plays it, so that Play finds it ready.
    static void StartLoadingInstruments();
    // Whether the synthesizer's font is still loading (SynthEngines().Loading() by default):
    // a press of Play meanwhile shows "Loading instruments…" until it is done, while the
    // player's open of the device waits for the font.
    void SetInstrumentsLoading(std::function<bool()> loading);

    // The folders Play looks in for the measure files, in order (MeasureFolder::Candidates of
    // the program's folder by default).
    void SetMeasureFolders(std::vector<std::filesystem::path> folders) { measureFolders_ = std::move(folders); }
    // Asks for the file a "Save as" item writes: the suggested name and the file-type filter
    // in, the chosen path out (empty: cancelled). A standard file dialog by default.
    using FileChooser = std::function<QString(const QString& suggested, const QString& filter)>;
    void SetFileChooser(FileChooser chooser);
    // Told of every change of the highlighted bar (1-32, or kNoBar once the piece is over).
    void SetNowPlayingListener(std::function<void(int bar)> listener) { nowPlayingListener_ = std::move(listener); }
    int NowPlayingBar() const { return nowPlayingBar_; }

    void ThrowDice();
    void OnPlay();
    // Stops the music at once and enables Play as soon as the player is idle.
    void OnStop();
    // Writes the thrown piece, as Play would send it, as a Standard MIDI File; false (after a
    // message saying why) when it can not be written. An existing file is replaced only once
    // the new one is complete.
    bool SaveAsMidi(const QString& path);
    // Renders the thrown piece with the built-in synthesizer into a WAV file, faster than
    // real time, with the player's own timing, under a progress dialog that can cancel it.
    // Music still playing stops first. The file appears only once the render is complete:
    // a cancelled or failed render leaves nothing behind (and an existing file as it was).
    // False when nothing was written.
    bool SaveAsWav(const QString& path);
    // The name a "Save as" item suggests: the form and the thrown sums, e.g. "minuet-7-11-3-...",
    // after the name of the set played unless it is the classic one ("minor-minuet-7-11-3-...").
    QString SuggestedName() const;
    void OnHelp();
    void OnSysCommand(std::uint32_t id, std::intptr_t param);
    // Opens the score window beside the dialog (Ctrl+K), showing the thrown piece; it follows
    // every later throw while it is open.
    void OnScore();
    ScoreWindow* Score() const;

    // Closing the window stops a running playback and waits for its worker.
    void done(int result) override;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool event(QEvent* event) override;                          // shows the status tips of the menus
    bool eventFilter(QObject* watched, QEvent* event) override;  // Play's action follows its button
    QPushButton& PlayButton() const { return *playButton_; }
    QComboBox& FormCombo() const { return *formCombo_; }
    DiceState& MutableDice() { return dice_; }

private:
    void CreateControls();
    void CreateMenuActions();
    // The menu bar and the status bar around the client area; the window grows by their height.
    void CreateMenuBar();
    // The helpers that play, save, show the score and the loading notice for the window.
    void CreateHelpers();
    std::optional<std::filesystem::path> FindMeasures();
    ThrownPiece ComposeThrownPiece(const std::filesystem::path& folder) const;
    // Marks the bar heard in the platform's highlight colour (kNoBar: none).
    void HighlightBar(int bar);
    void OnInitDialog();
    void SetItemText(int id, std::string_view text);
    void SetItemInt(int id, std::int32_t value);

    std::unique_ptr<QWidget> clientArea_;
    DialogTemplate template_;
    HelpViewer& helpViewer_;
    std::function<std::uint32_t()> seedSource_;
    RuntimeRandom random_;
    DiceState dice_;
    QIcon icon_;
    std::unique_ptr<QMenu> systemMenu_;
    QAction* stopAction_ = nullptr;
    QAction* saveMidiAction_ = nullptr;
    QAction* saveWavAction_ = nullptr;
    QAction* scoreAction_ = nullptr;
    QAction* createAction_ = nullptr;
    QAction* playAction_ = nullptr;
    QAction* quitAction_ = nullptr;
    QAction* helpAction_ = nullptr;
    QAction* closeAction_ = nullptr;
    QAction* aboutAction_ = nullptr;
    QMenuBar* menuBar_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::unique_ptr<OutputChoiceMenu> outputChoices_;
    std::unique_ptr<MusicChoiceMenu> musicChoices_;
    std::vector<std::filesystem::path> measureFolders_;
    std::optional<MusicSet> setInUse_;
    std::function<void(int)> nowPlayingListener_;
    int nowPlayingBar_ = kNoBar;
    std::unique_ptr<InstrumentsLoadingNotice> loadingNotice_;
    std::unique_ptr<ScoreWindowKeeper> scoreKeeper_;
    std::unique_ptr<PieceSaver> saver_;
    std::unique_ptr<PiecePlayback> playback_;

    QPushButton* quitButton_ = nullptr;
    QPushButton* helpButton_ = nullptr;
    QPushButton* createButton_ = nullptr;
    QPushButton* playButton_ = nullptr;
    QComboBox* formCombo_ = nullptr;
    QLabel* explanationText_ = nullptr;
    std::array<QLabel*, DiceState::kBars> barLabels_{};
};

}  // namespace zamrit
