/*
 * Drives one long-lived lilypond process through its Scheme prompt. Engrave stores a job as the
 * waiting one, and RunNext promotes it when nothing is running: it starts the process in a
 * temporary folder if needed, writes jobN.ly and sends a parse command followed by a marker line.
 * OnOutput gathers the merged output until the current job's marker appears. Finish then reads the
 * PNG and PostScript, or else keeps a log, deletes the job's files, calls the job's callback and
 * runs any waiting job. A process that ends or fails to start fails the running job and is
 * replaced on the next run.
 */
#include "app/gui/WarmEngraver.h"

#include <QFile>
#include <QProcess>

#include "platform/AtomicFileWriter.h"

namespace zamrit {
namespace {

// How long the destructor waits for the killed process to end.
constexpr int kExitWaitMs = 1000;
// Lines kept from the end of the output when an engraving fails.
constexpr int kLogLines = 3;

// A file that can not be opened gives empty bytes, which Finish reads as no picture.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

}  // namespace

// Job file paths are built on this, so it is empty when the folder was never made or could not be
// made.
QString WarmEngraver::FolderPath() const {
    return folder_ != nullptr && folder_->Made() ? QString::fromStdString(folder_->Path().string()) : QString();
}

WarmEngraver::WarmEngraver(QString program, int resolution) : program_(std::move(program)), resolution_(resolution) {}

WarmEngraver::~WarmEngraver() {
    if (process_ == nullptr) return;
    process_->disconnect();
    // Nothing it holds is worth waiting for: ended at its prompt it would take seconds to
    // tidy up, and the window's owner may be quitting.
    process_->kill();
    process_->waitForFinished(kExitWaitMs);
}

void WarmEngraver::Engrave(std::string lilyPondText, Done done) {
    // Replaces any job already waiting; that job's callback is dropped without being called.
    waiting_ = Job{std::move(lilyPondText), std::move(done)};
    RunNext();
}

bool WarmEngraver::EnsureRunning() {
    // A process that is starting or running is reused; only one that has ended is replaced.
    if (process_ != nullptr && process_->state() != QProcess::NotRunning) return true;
    if (process_ != nullptr) {
        process_->disconnect();
        // Disconnected first so that its late signals can not reach Finish for a job it no longer
        // runs.
        process_.release()->deleteLater();  // this may run in one of its signals
    }
    // A folder that could not be made is tried again at each start.
    if (folder_ == nullptr || !folder_->Made()) folder_ = std::make_unique<TemporaryFolder>("zamrit-engraver");
    if (!folder_->Made()) return false;
    process_ = std::make_unique<QProcess>();
    process_->setWorkingDirectory(FolderPath());
    process_->setProcessChannelMode(QProcess::MergedChannels);
    QObject::connect(process_.get(), &QProcess::readyReadStandardOutput, [this] { OnOutput(); });
    QObject::connect(process_.get(), &QProcess::finished, [this] {
        // An end while no job runs fails nothing; the next job starts a new process.
        if (!running_) return;
        output_ += process_->readAllStandardOutput();  // its last words
        Finish(false);
    });
    QObject::connect(process_.get(), &QProcess::errorOccurred, [this](QProcess::ProcessError error) {
        // Only a failed start ends the job here; a process that ran and then ended is handled
        // through finished.
        if (error == QProcess::FailedToStart && running_) Finish(false);
    });
    // Counted before start, so a start that fails is still counted.
    ++starts_;
    // Asks for PostScript and PNG at the given resolution; the last argument opens the Scheme
    // prompt that RunNext writes to.
    process_->start(program_, {QStringLiteral("--formats=ps,png"), QStringLiteral("-dresolution=%1").arg(resolution_),
                               QStringLiteral("scheme-sandbox")});
    return true;
}

void WarmEngraver::RunNext() {
    // One job at a time: a job that arrives meanwhile waits until Finish calls back here.
    if (running_ || !waiting_) return;
    running_ = std::move(waiting_);
    waiting_.reset();
    output_.clear();
    // The number gives each job its own files and its own end marker; job 3, for example, writes
    // job3.ly and waits for "zamrit-engraved 3".
    ++jobNumber_;
    if (!EnsureRunning()) {
        Finish(false);
        return;
    }
    if (!running_) return;  // the start failed at once, and that ended the job
    const QString name = QStringLiteral("job%1").arg(jobNumber_);
    // A source that can not be written whole (a full disk) is not engraved half.
    const std::string source = (FolderPath() + QLatin1Char('/') + name + QStringLiteral(".ly")).toStdString();
    // A value here means the write failed, and its text becomes the job's log.
    if (const auto problem = AtomicFileWriter::WriteWhole(source, running_->text)) {
        output_ = QStringLiteral("Can not write the file %1: %2")
                      .arg(QString::fromStdString(source), QString::fromStdString(*problem))
                      .toLocal8Bit();
        Finish(false);
        return;
    }
    // The file is engraved whatever it holds; then a line of our own says the job is over.
    const QString command = QStringLiteral(
                                "(catch #t (lambda () (ly:parse-file \"%1.ly\")) (lambda args #f))"
                                " (display \"\\nzamrit-engraved %2\\n\")\n")
                                .arg(name)
                                .arg(jobNumber_);
    // The catch stops a parse error from breaking out of the prompt, so the marker is printed
    // after every file, good or bad. Finish then judges success by the PNG.
    process_->write(command.toUtf8());
}

void WarmEngraver::OnOutput() {
    // Output piles up across reads because the marker may arrive split over several chunks.
    output_ += process_->readAllStandardOutput();
    // Reaching the marker only ends the wait; whether a picture came is decided in Finish.
    if (running_ && output_.contains(QStringLiteral("zamrit-engraved %1\n").arg(jobNumber_).toUtf8())) Finish(true);
}

void WarmEngraver::Finish(bool succeeded) {
    // The same paths RunNext wrote the source to, plus the outputs lilypond makes beside it.
    const QString base = FolderPath() + QStringLiteral("/job%1").arg(jobNumber_);
    Result result;
    if (succeeded) {
        result.png = FileBytes(base + QStringLiteral(".png"));
        result.postScript = FileBytes(base + QStringLiteral(".ps")).toStdString();
        // A PostScript file alone does not count: without PNG bytes the job has failed.
        result.engraved = !result.png.isEmpty();
    }
    if (!result.engraved) {
        const QString log = QString::fromLocal8Bit(output_).trimmed();
        // A folder that could not be made reports its own problem instead of the process output.
        if (folder_ != nullptr && !folder_->Made()) {
            result.log = QString::fromStdString(folder_->Problem());
        } else {
            // Output that is empty once trimmed is replaced by a fixed sentence, so a failure
            // always carries a message.
            result.log = log.isEmpty() ? QStringLiteral("lilypond did not start or ended early.")
                                       : log.split(QLatin1Char('\n')).mid(-kLogLines).join(QLatin1Char('\n'));
        }
    }
    // Removed whether or not the job succeeded, so files do not pile up from job to job.
    for (const char* extension : {".ly", ".png", ".ps"}) QFile::remove(base + QLatin1String(extension));
    output_.clear();
    // The job is moved out and running_ cleared before the callback, so a callback that calls
    // Engrave finds nothing running and starts its job at once.
    Job job = std::move(*running_);
    running_.reset();
    job.done(result);
    RunNext();
}

}  // namespace zamrit
