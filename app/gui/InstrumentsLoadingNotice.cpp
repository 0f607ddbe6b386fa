#include "app/gui/InstrumentsLoadingNotice.h"

#include <QLabel>

#include "app/gui/DialogTexts.h"
#include "app/gui/GameTranslation.h"
#include "platform/outputs/SystemMidiOutService.h"
#include "platform/outputs/synth/SoundFontChoice.h"
#include "platform/outputs/synth/SynthEngineCache.h"

namespace zamrit {
namespace {

QString Text(std::string_view text) { return GameTranslation::Text(text); }

}  // namespace

InstrumentsLoadingNotice::InstrumentsLoadingNotice(QLabel& explanation)
    : explanation_(explanation), loading_([] { return SynthEngines().Loading(); }) {
    poll_.setInterval(50);
    QObject::connect(&poll_, &QTimer::timeout, &explanation_, [this] {
        if (loading_()) return;
        poll_.stop();
        explanation_.setText(Text(texts::kExplanation));
    });
}

void InstrumentsLoadingNotice::StartLoading() {
    // Quietly: a font that can not be had is said by Play, with every output tried.
    if (!SystemMidiOutputs().UsesBuiltInSynthesizer()) return;
    const SoundFontChoice::Result font = ProcessSoundFont().Resolve();
    if (font.problem.empty()) SynthEngines().Preload(font.path);
}

void InstrumentsLoadingNotice::ShowWhileLoading() {
    // The player's open of the device waits for the font, while the window is served: the
    // explanation says why nothing sounds yet, until the font is there.
    if (!loading_ || !loading_()) return;
    explanation_.setText(Text(texts::kLoadingInstruments));
    poll_.start();
}

}  // namespace zamrit
