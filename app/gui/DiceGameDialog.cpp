/*
 * Builds and runs the game's main window: 32 bar labels with the dice sums thrown for them, the
 * form choice, the buttons, a window menu, a menu bar and a status bar. It wires them to the dice
 * state, the score window keeper, the piece saver and the playback. The sum labels are the shared
 * state: ThrowDice writes them, and AccessibleNames::NameBars and SuggestedName read them back as
 * text. Each user action opens a ScopedReportBatch so that its reports appear together, and the
 * playback's threads reach the window only through calls queued onto it.
 */
#include "app/gui/DiceGameDialog.h"

#include <algorithm>
#include <ctime>

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QStatusTipEvent>

#include "app/composition/MeasureFolder.h"
#include "app/dice/FormFacts.h"
#include "app/gui/AboutDialog.h"
#include "app/gui/AccessibleNames.h"
#include "app/gui/AppIcon.h"
#include "app/gui/DialogTexts.h"
#include "app/gui/GameTranslation.h"
#include "app/gui/InstrumentsLoadingNotice.h"
#include "app/gui/PieceSaver.h"
#include "app/gui/ScoreWindow.h"
#include "app/gui/ScoreWindowKeeper.h"
#include "app/playback/PiecePlayback.h"
#include "melody/core/ErrorReporting.h"
#include "platform/ScopedReportBatch.h"
#include "platform/gui/HelpViewer.h"

namespace zamrit {
namespace {

// Wraps the UTF-8 bytes without translating them; the size is passed because a string_view need
// not end in a null character.
QString Text(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Translates in the "zamrit" context through GameTranslation, for the texts marked with
// QT_TRANSLATE_NOOP.
QString Tr(std::string_view text) { return GameTranslation::Text(text); }

// The forms' choices (FormFacts) as the translation files know them.
[[maybe_unused]] constexpr std::array<const char*, 2> kFormChoices{QT_TRANSLATE_NOOP("zamrit", "Dance"),
                                                                   QT_TRANSLATE_NOOP("zamrit", "Minuet / Trio")};

// Inserts an entry where a list sorted by the English texts keeps it, and returns its index.
// The entry shows the text translated; the order, which is the forms' order of index, stays.
int AddSortedString(QComboBox& combo, const QString& text) {
    // Walks past every entry whose English item data sorts before `text`, or equal to it, ignoring
    // case, so equal texts land after the existing ones. Example: with "Dance" already in the
    // list, "Minuet / Trio" compares greater and goes to index 1. Because that sorted order
    // matches the forms' index order, a currentIndex can be passed to PieceFormFromIndex.
    int index = 0;
    while (index < combo.count() &&
           QString::compare(combo.itemData(index).toString(), text, Qt::CaseInsensitive) <= 0) {
        ++index;
    }
    // The English text is kept as item data, so later inserts compare against it and not against
    // the translation that is shown.
    combo.insertItem(index, Tr(text.toStdString()), text);
    return index;
}

}  // namespace

// seedSource is called once, in OnInitDialog, to seed the dice before the first throw.
DiceGameDialog::DiceGameDialog(HelpViewer& helpViewer, std::function<std::uint32_t()> seedSource)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      clientArea_(std::make_unique<QWidget>(this)),
      template_(*this, *clientArea_, 323, 280),
      helpViewer_(helpViewer),
      seedSource_(std::move(seedSource)),
      icon_(AppIcon::Icon()),
      measureFolders_(MeasureFolder::Candidates(ProgramFolder())) {
    // The steps depend on one another. The helpers hold the explanation label and the combo box,
    // so they need the controls first. OnInitDialog throws the dice through the score keeper and
    // builds the window menu. The menu actions are inserted into that menu, and the menu bar and
    // the accessible names use the actions and menus.
    CreateControls();
    CreateHelpers();
    OnInitDialog();
    CreateMenuActions();
    CreateMenuBar();
    AccessibleNames::NameDialog(*this);
    // The connections come last, so that filling the form combo box and selecting its first entry
    // during setup fire no extra throw.
    connect(createButton_, &QPushButton::clicked, this, [this] { ThrowDice(); });
    connect(playButton_, &QPushButton::clicked, this, [this] { OnPlay(); });
    // Choosing another form throws every bar again, because the sums depend on the form.
    connect(formCombo_, &QComboBox::currentIndexChanged, this, [this] { ThrowDice(); });
    connect(helpButton_, &QPushButton::clicked, this, [this] { OnHelp(); });
    // Quit accepts, which goes through done(), so playback stops there too.
    connect(quitButton_, &QPushButton::clicked, this, &QDialog::accept);
}

// Playback is stopped first, because its callbacks capture this dialog and its controls.
DiceGameDialog::~DiceGameDialog() { playback_->Stop(); }

// Without an application object there is no program folder; an empty path is returned instead.
std::filesystem::path DiceGameDialog::ProgramFolder() {
    return QCoreApplication::instance() != nullptr ? QCoreApplication::applicationDirPath().toStdString()
                                                   : std::string();
}

// The seconds of std::time cast to 32 bits; later values wrap modulo 2^32.
std::uint32_t DiceGameDialog::CurrentTimeSeed() { return static_cast<std::uint32_t>(std::time(nullptr)); }

void DiceGameDialog::CreateControls() {
    // Tab stops in template order: Quit (the default button, focused at start), Create, Play,
    // the form choice, Help.
    quitButton_ = template_.Add<QPushButton>(kQuitId, 188, 248, 75, 25);
    quitButton_->setDefault(true);
    createButton_ = template_.Add<QPushButton>(kCreateId, 7, 248, 85, 25);
    playButton_ = template_.Add<QPushButton>(kPlayId, 100, 248, 80, 25);
    // The template's 75-unit height is cut back to the combo box's own height on the next line.
    formCombo_ = template_.Add<QComboBox>(kFormComboId, 5, 5, 125, 75);
    formCombo_->resize(formCombo_->width(), formCombo_->sizeHint().height());
    formCombo_->setMaxVisibleItems(5);
    helpButton_ = template_.Add<QPushButton>(kHelpId, 269, 248, 47, 25);
    setTabOrder(quitButton_, createButton_);
    setTabOrder(createButton_, playButton_);
    setTabOrder(playButton_, formCombo_);
    setTabOrder(formCombo_, helpButton_);

    const QString placeholder = QStringLiteral("ﾊﾞｰ");
    // Eight bars per row, in four rows, each 40 units wide and 45 high. Example: bar 10 has row 1
    // and column 1, so x = 5 + 40 = 45 and y = 40 + 45 = 85, and its sum label sits at y 105.
    for (int bar = 1; bar <= DiceState::kBars; ++bar) {
        const int row = (bar - 1) / 8;
        const int x = 5 + 40 * ((bar - 1) % 8);
        const int y = 40 + 45 * row;
        // The placeholder text only lasts until OnInitDialog sets the translated bar prefix and
        // the bar's number.
        QLabel* barLabel = template_.Add<QLabel>(kBarLabelIds[bar - 1], x, y, 35, 15, placeholder);
        barLabel->setAlignment(Qt::AlignCenter);
        barLabels_[bar - 1] = barLabel;
        QLabel* sumLabel =
            template_.Add<QLabel>(DiceState::kSumLabelIds[bar - 1], x, y + 20, 35, 20, Text(texts::kSumPlaceholder));
        sumLabel->setAlignment(Qt::AlignCenter);
    }
    // The placeholder is replaced by the translated explanation in OnInitDialog.
    explanationText_ = template_.Add<QLabel>(kExplanationId, 10, 220, 305, 20, QStringLiteral("説明"));
    explanationText_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    explanationText_->setWordWrap(true);
    quitButton_->setFocus();
}

// The playback gets four callbacks in order: one that queues a call onto this window, one that
// highlights a bar, one that enables Play again, and one that shows the loading notice.
void DiceGameDialog::CreateHelpers() {
    // The notice writes into the explanation label, so this must follow CreateControls.
    loadingNotice_ = std::make_unique<InstrumentsLoadingNotice>(*explanationText_);
    // The score is shown with the current form and dice. When no measure folder is found it gets
    // "." and no music set, because SetPlayedFrom of an empty folder is null.
    scoreKeeper_ = std::make_unique<ScoreWindowKeeper>(*this, [this](ScoreWindow& window) {
        // Quietly: without the measure files the score shows empty bars, and Play says why.
        const auto folder = MeasureFolder::Find(measureFolders_);
        window.ShowPiece(PieceFormFromIndex(formCombo_->currentIndex()), dice_,
                         folder.value_or(std::filesystem::path(".")), SetPlayedFrom(folder));
    });
    // The saver gets four callbacks, in order: finding the measures (which reports when they are
    // missing), composing the current throw from a folder, suggesting a file name, and stopping
    // playback.
    saver_ = std::make_unique<PieceSaver>(
        *this, PieceSaver::Piece{[this] { return FindMeasures(); },
                                 [this](const std::filesystem::path& folder) { return ComposeThrownPiece(folder); },
                                 [this] { return SuggestedName(); }, [this] { OnStop(); }});
    // The player's threads hand their reports to the window as queued calls.
    playback_ = std::make_unique<PiecePlayback>(PiecePlayback::Window{
        [this](std::function<void()> call) { QMetaObject::invokeMethod(this, std::move(call), Qt::QueuedConnection); },
        [this](int bar) { HighlightBar(bar); }, [this] { playButton_->setEnabled(true); },
        [this] { loadingNotice_->ShowWhileLoading(); }});
}

void DiceGameDialog::OnInitDialog() {
    systemMenu_ = std::make_unique<QMenu>();
    // The action's data holds the command id; OnSysCommand masks that id when the action fires.
    closeAction_ = systemMenu_->addAction(QCoreApplication::translate("zamrit", "&Close"));
    closeAction_->setData(kCloseCommand);
    closeAction_->setStatusTip(QCoreApplication::translate("zamrit", "Ends the game"));
    const QString aboutItem = Tr(texts::kAboutMenuItem);
    // An empty translation leaves out the about item and its separator; the null checks below and
    // in CreateMenuBar allow for that.
    if (!aboutItem.isEmpty()) {
        systemMenu_->addSeparator();
        aboutAction_ = systemMenu_->addAction(aboutItem);
        aboutAction_->setData(kAboutCommand);
        aboutAction_->setStatusTip(
            QCoreApplication::translate("zamrit", "Shows the version of the game and the music in use"));
    }
    // The window menu's own commands, wherever they are chosen.
    for (QAction* action : {closeAction_, aboutAction_}) {
        if (action == nullptr) continue;
        connect(action, &QAction::triggered, this, [this, action] { OnSysCommand(action->data().toUInt(), 0); });
    }

    setWindowIcon(icon_);  // big and small icon: the icon carries both sizes
    // Seeded before the ThrowDice at the end of this method, so the first throw already uses the
    // seed source.
    random_.Seed(seedSource_());

    // Each form's choice, added in the order of its index (Dance, then Minuet / Trio); the
    // list keeps them sorted.
    for (std::int32_t index = 0; index < static_cast<std::int32_t>(FormFacts::kFormCount); ++index) {
        // Adds the forms in index order; AddSortedString places each one by its English choice.
        AddSortedString(*formCombo_, Text(FormFacts::Of(PieceFormFromIndex(index)).choice));
    }

    setWindowTitle(Text(texts::kWindowTitle));
    for (int bar = 1; bar <= DiceState::kBars; ++bar) {
        barLabels_[bar - 1]->setText(Tr(texts::kBarPrefix) + QString::number(bar));
    }
    explanationText_->setText(Tr(texts::kExplanation));
    createButton_->setText(Tr(texts::kCreate));
    playButton_->setText(Tr(texts::kPlay));
    quitButton_->setText(Tr(texts::kQuit));
    helpButton_->setText(Tr(texts::kHelp));

    // The combo box's signal is not yet connected, so the next line throws explicitly.
    formCombo_->setCurrentIndex(0);
    ThrowDice();
}

void DiceGameDialog::SetItemText(int id, std::string_view text) {
    // Only QLabel items are set; an unknown id, or a control of another type, is left alone.
    if (auto* label = qobject_cast<QLabel*>(Item(id))) label->setText(Text(text));
}

void DiceGameDialog::SetItemInt(int id, std::int32_t value) {
    if (auto* label = qobject_cast<QLabel*>(Item(id))) label->setText(QString::number(value));
}

// Each action of the window shows its reports together, in one box, once it is over: a
// piece composed of broken files can raise thousands.

void DiceGameDialog::ThrowDice() {
    const ScopedReportBatch oneBox;
    // Each bar's entry is either a sum or empty; an empty one shows the placeholder.
    const DiceState::Labels labels = dice_.Throw(PieceFormFromIndex(formCombo_->currentIndex()), random_);
    for (int bar = 1; bar <= DiceState::kBars; ++bar) {
        const int id = DiceState::kSumLabelIds[bar - 1];
        if (labels[bar - 1]) {
            SetItemInt(id, *labels[bar - 1]);
        } else {
            // NameBars reads this placeholder as "not thrown", because it fails to parse as an
            // integer.
            SetItemText(id, texts::kSumPlaceholder);
        }
    }
    AccessibleNames::NameBars(*this);
    // An open score window follows the new throw.
    scoreKeeper_->FollowThrow();
}

void DiceGameDialog::OnScore() {
    const ScopedReportBatch oneBox;
    scoreKeeper_->Open();
}

ScoreWindow* DiceGameDialog::Score() const { return scoreKeeper_->Window(); }

std::optional<std::filesystem::path> DiceGameDialog::FindMeasures() {
    const auto folder = MeasureFolder::Find(measureFolders_);
    // Without any of the game's files there is nothing to play: one message says where they
    // were looked for, instead of a report for every bar.
    if (!folder) ShowErrorMessage(MeasureFolder::NotFoundMessage(measureFolders_));
    // Empty when no candidate folder holds the measures, after the one message has been shown.
    return folder;
}

ThrownPiece DiceGameDialog::ComposeThrownPiece(const std::filesystem::path& folder) const {
    return ThrownPiece::FromThrow(PieceFormFromIndex(formCombo_->currentIndex()), dice_, folder);
}

void DiceGameDialog::OnPlay() {
    const ScopedReportBatch oneBox;
    const auto folder = FindMeasures();
    if (!folder) return;
    // Play stays greyed until the playback's callback enables it again, or at once when Start
    // fails; eventFilter greys the Play action to match.
    playButton_->setEnabled(false);
    if (!playback_->Start(ComposeThrownPiece(*folder))) playButton_->setEnabled(true);
}

void DiceGameDialog::SetInstrumentsLoading(std::function<bool()> loading) {
    loadingNotice_->SetLoading(std::move(loading));
}

void DiceGameDialog::StartLoadingInstruments() { InstrumentsLoadingNotice::StartLoading(); }

void DiceGameDialog::HighlightBar(int bar) {
    // Repeating the same bar does nothing, which avoids renaming all 32 bars for every report of
    // it.
    if (bar == nowPlayingBar_) return;
    auto mark = [this](int which, bool on) {
        // A bar outside 1–32 marks nothing, so HighlightBar(kNoBar) in OnStop only clears the old
        // highlight.
        if (which < 1 || which > DiceState::kBars) return;
        QLabel* label = barLabels_[which - 1];
        label->setAutoFillBackground(on);
        label->setBackgroundRole(on ? QPalette::Highlight : QPalette::Window);
        label->setForegroundRole(on ? QPalette::HighlightedText : QPalette::WindowText);
    };
    mark(nowPlayingBar_, false);
    mark(bar, true);
    nowPlayingBar_ = bar;
    // Renamed so that the old bar reads its sum again and the new one reads "playing".
    AccessibleNames::NameBars(*this);
    scoreKeeper_->MarkBar(bar);
    if (nowPlayingListener_) nowPlayingListener_(bar);
}

void DiceGameDialog::OnStop() {
    const ScopedReportBatch oneBox;
    playback_->Stop();  // what the stopped press still reports is ignored
    HighlightBar(kNoBar);
    playButton_->setEnabled(true);
}

const MusicSet* DiceGameDialog::SetPlayedFrom(const std::optional<std::filesystem::path>& folder) const {
    const std::optional<MusicSet>& set = MusicSetInUse();
    // Returns the set only when the folder that was found is the set's own folder, not
    // working-folder files that won over it. The pointer refers into what MusicSetInUse returns
    // and lasts only as long as that.
    return set && folder && *folder == set->folder ? &*set : nullptr;
}

QString DiceGameDialog::SuggestedName() const {
    QString name = Text(FormFacts::Of(PieceFormFromIndex(formCombo_->currentIndex())).name);
    const MusicSet* set = SetPlayedFrom(MeasureFolder::Find(measureFolders_));
    // Example: a non-classic set named "Jazz" and sums 7 and 11 give "Jazz-<form name>-7-11"; the
    // classic set adds no prefix.
    if (set != nullptr && !set->IsClassic()) name = QString::fromStdString(set->name) + QLatin1Char('-') + name;
    for (int id : DiceState::kSumLabelIds) {
        const QString sum = qobject_cast<QLabel*>(Item(id))->text();
        // Bars still showing the placeholder add nothing to the name.
        if (sum != Text(texts::kSumPlaceholder)) name += QLatin1Char('-') + sum;
    }
    return name;
}

void DiceGameDialog::SetFileChooser(FileChooser chooser) { saver_->SetFileChooser(std::move(chooser)); }

bool DiceGameDialog::SaveAsMidi(const QString& path) { return saver_->SaveAsMidi(path); }

bool DiceGameDialog::SaveAsWav(const QString& path) { return saver_->SaveAsWav(path); }

void DiceGameDialog::CreateMenuActions() {
    // The game's commands, each one action wherever it is shown: the window menu (those marked
    // so, first in it) and the menu bar. Each has a shortcut that works while the window has
    // the focus. Create, Play, Quit and Help press the dialog's buttons, so that they do
    // nothing while their button is greyed.
    struct Command {
        QAction* DiceGameDialog::*action;
        const char* text;
        QKeySequence shortcut;
        const char* statusTip;
        bool inWindowMenu;
        std::function<void(DiceGameDialog&)> run;
    };
    const std::array<Command, 8> commands{{
        {&DiceGameDialog::createAction_, QT_TRANSLATE_NOOP("zamrit", "&Create"), QKeySequence(Qt::CTRL | Qt::Key_N),
         QT_TRANSLATE_NOOP("zamrit", "Throws the dice for every bar again"), false,
         [](DiceGameDialog& dialog) { dialog.createButton_->click(); }},
        {&DiceGameDialog::playAction_, QT_TRANSLATE_NOOP("zamrit", "&Play"), QKeySequence(Qt::CTRL | Qt::Key_P),
         QT_TRANSLATE_NOOP("zamrit", "Plays the piece the dice threw"), false,
         [](DiceGameDialog& dialog) { dialog.playButton_->click(); }},
        {&DiceGameDialog::stopAction_, QT_TRANSLATE_NOOP("zamrit", "S&top"), QKeySequence(Qt::CTRL | Qt::Key_Period),
         QT_TRANSLATE_NOOP("zamrit", "Stops the music at once"), true, [](DiceGameDialog& dialog) { dialog.OnStop(); }},
        {&DiceGameDialog::saveMidiAction_, QT_TRANSLATE_NOOP("zamrit", "Save as &MIDI…"),
         QKeySequence(Qt::CTRL | Qt::Key_S), QT_TRANSLATE_NOOP("zamrit", "Writes the piece as a Standard MIDI File"),
         true, [](DiceGameDialog& dialog) { dialog.saver_->ChooseAndSaveMidi(); }},
        {&DiceGameDialog::saveWavAction_, QT_TRANSLATE_NOOP("zamrit", "Save as &WAV…"),
         QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
         QT_TRANSLATE_NOOP("zamrit", "Renders the piece with the built-in synthesizer into a WAV file"), true,
         [](DiceGameDialog& dialog) { dialog.saver_->ChooseAndSaveWav(); }},
        {&DiceGameDialog::quitAction_, QT_TRANSLATE_NOOP("zamrit", "&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q),
         QT_TRANSLATE_NOOP("zamrit", "Ends the game"), false,
         [](DiceGameDialog& dialog) { dialog.quitButton_->click(); }},
        {&DiceGameDialog::scoreAction_, QT_TRANSLATE_NOOP("zamrit", "&Score"), QKeySequence(Qt::CTRL | Qt::Key_K),
         QT_TRANSLATE_NOOP("zamrit", "Shows the piece as sheet music beside the game"), true,
         [](DiceGameDialog& dialog) { dialog.OnScore(); }},
        {&DiceGameDialog::helpAction_, QT_TRANSLATE_NOOP("zamrit", "&Help"), QKeySequence(Qt::Key_F1),
         QT_TRANSLATE_NOOP("zamrit", "Opens the game's help"), false,
         [](DiceGameDialog& dialog) { dialog.helpButton_->click(); }},
    }};
    // The first item, Close, is the anchor: window-menu commands go in before it. If the menu were
    // empty this would be null, and insertAction with null appends.
    QAction* first = systemMenu_->actions().value(0);
    for (const Command& command : commands) {
        QAction* action = new QAction(QCoreApplication::translate("zamrit", command.text), this);
        action->setShortcut(command.shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        action->setStatusTip(QCoreApplication::translate("zamrit", command.statusTip));
        // `run` is copied into the connection, because the commands array is gone once this method
        // returns.
        connect(action, &QAction::triggered, this, [this, run = command.run] { run(*this); });
        addAction(action);  // the shortcut works without the menu open
        // Inserted in array order before Close: Stop, Save as MIDI, Save as WAV and Score, then
        // the Output and Music menus and a separator, all above Close and the about item.
        if (command.inWindowMenu) systemMenu_->insertAction(first, action);
        // Stores the action through the member pointer, so that CreateMenuBar can place the same
        // action in the menu bar.
        this->*command.action = action;
    }
    auto* outputMenu = new QMenu(QCoreApplication::translate("zamrit", "&Output"), systemMenu_.get());
    outputMenu->menuAction()->setStatusTip(
        QCoreApplication::translate("zamrit", "Chooses the MIDI output and the instruments"));
    systemMenu_->insertMenu(first, outputMenu);
    // Choosing another output starts the instruments loading again.
    outputChoices_ = std::make_unique<OutputChoiceMenu>(*outputMenu, [] { StartLoadingInstruments(); });
    auto* musicMenu = new QMenu(QCoreApplication::translate("zamrit", "M&usic"), systemMenu_.get());
    musicMenu->menuAction()->setStatusTip(
        QCoreApplication::translate("zamrit", "Chooses the set of music the pieces are composed from"));
    systemMenu_->insertMenu(first, musicMenu);
    // A chosen set changes the measure folders through UseMusicSet.
    musicChoices_ = std::make_unique<MusicChoiceMenu>(*musicMenu, MusicChoiceMenu::StandardFinder(ProgramFolder()),
                                                      [this](const MusicSet& set) { UseMusicSet(set); });
    systemMenu_->insertSeparator(first);
    // Fills the Output menu once, when it is made.
    outputChoices_->Refresh();
}

void DiceGameDialog::CreateMenuBar() {
    menuBar_ = new QMenuBar(this);
    QMenu* game = menuBar_->addMenu(QCoreApplication::translate("zamrit", "&Game"));
    game->addActions({createAction_, playAction_, stopAction_});
    game->addSeparator();
    game->addActions({saveMidiAction_, saveWavAction_});
    game->addSeparator();
    game->addAction(quitAction_);
    // Play is greyed in the menu, and its shortcut does nothing, while its button is greyed.
    playButton_->installEventFilter(this);
    menuBar_->addMenu(QCoreApplication::translate("zamrit", "&View"))->addAction(scoreAction_);
    menuBar_->addMenu(&OutputMenu());
    menuBar_->addMenu(&MusicMenu());
    QMenu* help = menuBar_->addMenu(QCoreApplication::translate("zamrit", "&Help"));
    help->addAction(helpAction_);
    if (aboutAction_ != nullptr) help->addAction(aboutAction_);

    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    // Laid out by hand: the menu bar on top, the client area moved down by the menu bar's height,
    // and the status bar below it. Example: a 500×400 client area with a 24-pixel menu bar and a
    // 20-pixel status bar gives a fixed 500×444 window.
    const int width = clientArea_->width();
    const int top = menuBar_->sizeHint().height();
    const int bottom = top + clientArea_->height();
    menuBar_->setGeometry(0, 0, width, top);
    clientArea_->move(0, top);
    statusBar_->setGeometry(0, bottom, width, statusBar_->sizeHint().height());
    setFixedSize(width, bottom + statusBar_->height());
}

bool DiceGameDialog::eventFilter(QObject* watched, QEvent* event) {
    if (watched == playButton_ && event->type() == QEvent::EnabledChange) {
        // Mirrors the button, so the menu item and the Ctrl+P shortcut are greyed exactly while
        // the button is.
        playAction_->setEnabled(playButton_->isEnabled());
    }
    return QDialog::eventFilter(watched, event);
}

bool DiceGameDialog::event(QEvent* event) {
    // Status tips of the hovered menu items go to the status bar. Before CreateMenuBar there is no
    // status bar, and the event passes on to QDialog.
    if (event->type() == QEvent::StatusTip && statusBar_ != nullptr) {
        statusBar_->showMessage(static_cast<QStatusTipEvent*>(event)->tip());
        return true;
    }
    return QDialog::event(event);
}

void DiceGameDialog::UseMusicSet(const MusicSet& set) {
    // The classic set is one of the folders the game has always looked in, the working folder
    // first; any other set is its own folder, unless the working folder holds measure files of
    // its own, which still win.
    std::vector<std::filesystem::path> candidates = MeasureFolder::Candidates(ProgramFolder());
    // A set whose folder is not among the standard candidates replaces the candidate list with its
    // measure folder; otherwise the standard list is kept.
    if (std::ranges::find(candidates, set.folder) == candidates.end()) {
        candidates = {SetFinder::MeasureFolderOf(set)};
    }
    measureFolders_ = std::move(candidates);
    setInUse_ = set;
    // An open score window is redrawn from the new folders.
    scoreKeeper_->FollowThrow();
}

void DiceGameDialog::done(int result) {
    // What stopping reports is held while the window goes (no box flashes up and vanishes with
    // it), and is shown when it is next shown, or written to standard error at the end.
    const ScopedReportBatch oneBox;
    // Every close path (accept, reject, Quit, Close) comes through here, so playback stops before
    // exec returns.
    playback_->Stop();
    QDialog::done(result);
}

void DiceGameDialog::OnHelp() {
    const ScopedReportBatch oneBox;
    // The pages name the classic set's keys; the note says which music is played.
    const QString music = MusicSetInUse() ? AboutDialog::MusicLine(*MusicSetInUse()) : QString();
    helpViewer_.DisplayTopic(this, std::string(texts::kHelpFile), std::string(texts::kHelpTopic), music);
}

void DiceGameDialog::OnSysCommand(std::uint32_t id, std::intptr_t /*param*/) {
    // Only the bits above the low four are compared, so ids that differ only in those bits give
    // the same command.
    if ((id & 0xFFF0) == kAboutCommand) {
        AboutDialog about(this, MusicSetInUse() ? &*MusicSetInUse() : nullptr);
        about.exec();
        return;
    }
    switch (id & 0xFFF0) {
        case kCloseCommand:
            // Reject goes through done(), which stops playback.
            reject();
            break;
        case kMinimizeCommand:
            showMinimized();
            break;
        case kRestoreCommand:
            showNormal();
            break;
        default:
            break;
    }
}

void DiceGameDialog::contextMenuEvent(QContextMenuEvent* event) {
    // A right click anywhere on the dialog opens the window menu at the pointer.
    systemMenu_->exec(event->globalPos());  // each item carries out its own command
}

}  // namespace zamrit
