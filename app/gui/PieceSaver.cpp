#include "app/gui/PieceSaver.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QProgressDialog>

#include "melody/core/ErrorReporting.h"
#include "midiout/MusicPlayer.h"
#include "midiout/WavRender.h"
#include "midiseq/MidiF0Data.h"
#include "midiseq/MidiFileWriter.h"
#include "platform/AtomicFileWriter.h"
#include "platform/ScopedReportBatch.h"
#include "platform/WaitHook.h"

namespace zamrit {
namespace {

// The window's thread waits in real time while it serves its events, and leaves the render's
// clock alone: only the player's own waits move it, so the piece renders as fast as the
// synthesizer goes.
class ServingRealTimeWaits final : public WaitHook {
public:
    void WaitFor(std::chrono::milliseconds) override {
        QCoreApplication::processEvents(QEventLoop::AllEvents);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
};

}  // namespace

PieceSaver::PieceSaver(QWidget& window, Piece piece)
    : window_(window), piece_(std::move(piece)), fileChooser_([this](const QString& suggested, const QString& filter) {
          return QFileDialog::getSaveFileName(&window_, QString(), suggested, filter);
      }) {}

void PieceSaver::ChooseAndSaveMidi() {
    ChooseAndSave(QStringLiteral(".mid"), QCoreApplication::translate("zamrit", "Standard MIDI files (*.mid *.midi)"),
                  &PieceSaver::SaveAsMidi);
}

void PieceSaver::ChooseAndSaveWav() {
    ChooseAndSave(QStringLiteral(".wav"), QCoreApplication::translate("zamrit", "WAV audio files (*.wav)"),
                  &PieceSaver::SaveAsWav);
}

void PieceSaver::ChooseAndSave(const QString& extension, const QString& filter,
                               bool (PieceSaver::*save)(const QString&)) {
    const QString path = fileChooser_(piece_.suggestedName() + extension, filter);
    const ScopedReportBatch oneBox;
    if (!path.isEmpty()) (this->*save)(path);
}

bool PieceSaver::SaveAsMidi(const QString& path) {
    const auto folder = piece_.findMeasures();
    if (!folder) return false;
    const ThrownPiece piece = piece_.compose(*folder);
    std::unique_ptr<MidiF0Data> sequence = piece.melody->MakeSequence(0, piece.endTick);
    if (sequence == nullptr) return false;
    // The file is written beside its place and put there only when complete: a failed write
    // leaves an existing file as it was.
    std::string problem;
    const bool written = MidiFileWriter::Write(*sequence, path.toStdString(), &problem);
    if (!written)
        ShowErrorMessage(QCoreApplication::translate("zamrit", "The MIDI file %1 could not be written: %2")
                             .arg(path, QString::fromStdString(problem))
                             .toStdString());
    return written;
}

bool PieceSaver::SaveAsWav(const QString& path) {
    const auto folder = piece_.findMeasures();
    if (!folder) return false;
    if (!MusicPlayer::Instance().IsIdle()) piece_.stopMusic();  // the render needs the player

    const ThrownPiece piece = piece_.compose(*folder);
    std::int32_t trimmedTicks = 0;
    std::unique_ptr<MidiF0Data> sequence = piece.melody->MakeSequence(0, piece.endTick, &trimmedTicks);
    if (sequence == nullptr) return false;

    const std::filesystem::path target = path.toStdString();
    // A place that takes no file is said at once, before the render.
    if (const AtomicFileWriter trial(target.string()); !trial.IsOpen()) {
        ShowErrorMessage(QCoreApplication::translate("zamrit", "The WAV file %1 could not be written: %2")
                             .arg(QString::fromStdString(target.string()), QString::fromStdString(trial.Problem()))
                             .toStdString());
        return false;
    }
    QProgressDialog progress(QCoreApplication::translate("zamrit", "Rendering the piece into %1…")
                                 .arg(QString::fromStdString(target.filename().string())),
                             QCoreApplication::translate("zamrit", "Cancel"), 0, 1000, &window_);
    progress.setWindowTitle(window_.windowTitle());
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(0);
    progress.setValue(0);
    // A cancelled render leaves the file that was there; the window is served meanwhile.
    ServingRealTimeWaits waits;
    const WavRender::Result render = WavRender(target.string(), WavRender::OnStop::KeepTheOldFile, &waits)
                                         .Run(std::move(sequence), trimmedTicks, [&progress](double done) {
                                             progress.setValue(static_cast<int>(std::min(done * 1000, 999.0)));
                                             return progress.wasCanceled();
                                         });
    progress.setValue(1000);
    // A file that could not be made or finished has been reported by the device, with why.
    return render.written;
}

}  // namespace zamrit
