#pragma once

#include <functional>

#include <QTimer>

class QLabel;

namespace zamrit {

// "Loading instruments…" in the window's explanation while the built-in synthesizer's font
// loads, so that a press of Play that has to wait for it says why nothing sounds yet.
class InstrumentsLoadingNotice {
public:
    // Shows the notice in `explanation`, which otherwise holds the window's explanation.
    explicit InstrumentsLoadingNotice(QLabel& explanation);

    // Starts loading the synthesizer's font on a thread of its own, when the output in force
    // plays it, so that Play finds it ready.
    static void StartLoading();
    // Whether the font is still loading (SynthEngines().Loading() by default).
    void SetLoading(std::function<bool()> loading) { loading_ = std::move(loading); }
    // Shows the notice if the font is loading, and the explanation again once it is loaded.
    void ShowWhileLoading();

private:
    QLabel& explanation_;
    std::function<bool()> loading_;
    QTimer poll_;
};

}  // namespace zamrit
