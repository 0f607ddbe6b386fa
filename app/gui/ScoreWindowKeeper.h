#pragma once

#include <functional>
#include <memory>

class QWidget;

namespace zamrit {

class ScoreWindow;

// Keeps the score window of the game's dialog: made on the first Score beside the dialog,
// showing the thrown piece, following every later throw while it is open and marking the bar
// heard.
class ScoreWindowKeeper {
public:
    // Shows the thrown piece in the window.
    using ShowThrow = std::function<void(ScoreWindow&)>;

    // The window belongs to `dialog` (so that the modal dialog does not block its input).
    ScoreWindowKeeper(QWidget& dialog, ShowThrow showThrow);
    ~ScoreWindowKeeper();

    // Opens the window (made and placed beside the dialog the first time) with the thrown piece.
    void Open();
    // Shows a new throw, if the window is open.
    void FollowThrow();
    // Marks the bar heard (kNoBar of the dialog, or any bar outside 1-32: none).
    void MarkBar(int bar);
    // The window, once made.
    ScoreWindow* Window() const { return window_.get(); }

private:
    QWidget& dialog_;
    ShowThrow showThrow_;
    std::unique_ptr<ScoreWindow> window_;
};

}  // namespace zamrit
