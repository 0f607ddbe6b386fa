/*
 * Makes the score window on the first Open, as a child of the dialog placed beside its frame, then
 * reuses it. Each Open, and each FollowThrow while the window is visible, passes it to the
 * ShowThrow callback. MarkBar sends 0 for any bar outside 1 to DiceState::kBars.
 */
#include "app/gui/ScoreWindowKeeper.h"

#include <QScreen>

#include "app/dice/DiceState.h"
#include "app/gui/ScoreWindow.h"

namespace zamrit {

ScoreWindowKeeper::ScoreWindowKeeper(QWidget& dialog, ShowThrow showThrow)
    : dialog_(dialog), showThrow_(std::move(showThrow)) {}

ScoreWindowKeeper::~ScoreWindowKeeper() = default;

void ScoreWindowKeeper::Open() {
    if (window_ == nullptr) {
        window_ = std::make_unique<ScoreWindow>(&dialog_);
        // A dialog with no screen is placed against a fixed area.
        const QRect screen =
            dialog_.screen() != nullptr ? dialog_.screen()->availableGeometry() : QRect(0, 0, 1280, 800);
        window_->setGeometry(ScoreWindow::PlaceBeside(dialog_.frameGeometry(), screen, window_->size()));
    }
    window_->show();
    window_->raise();
    showThrow_(*window_);
}

void ScoreWindowKeeper::FollowThrow() {
    if (window_ != nullptr && window_->isVisible()) showThrow_(*window_);
}

void ScoreWindowKeeper::MarkBar(int bar) {
    if (window_ != nullptr) window_->HighlightBar(bar >= 1 && bar <= DiceState::kBars ? bar : 0);
}

}  // namespace zamrit
