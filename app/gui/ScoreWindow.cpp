/*
 * Composes a thrown piece, builds its notation and turns it into three texts: LilyPond for the
 * screen, LilyPond for print, and MusicXML. It then hands the screen text to a WarmEngraver, whose
 * PNG and PostScript come back later through OnEngraved. A generation counter ties each request to
 * its callback, so only the newest piece reaches the page. The engraved pixmap, the zoom and the
 * bar boxes feed ShowPixmap and PlaceMarker, which scale the page and lay a see-through frame over
 * the bar being heard. SetState writes the status line, adding the playing bar to it. Printing
 * cuts the pixmap into sheets, and a PDF save runs lilypond on its own thread, whose failures are
 * reported back on the window's thread.
 */
#include "app/gui/ScoreWindow.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/composition/ThrownPiece.h"
#include "app/formscore/FormScoreLayout.h"
#include "app/gui/AccessibleNames.h"
#include "melody/MobileData.h"
#include "platform/AtomicFileWriter.h"
#include "score/LilyPondProgram.h"
#include "score/LilyPondWriter.h"
#include "score/MusicXmlWriter.h"
#include "score/ScoreBuilder.h"

namespace zamrit {
namespace {

// Pixels per inch of the engraving at zoom 1: a 32-bar piece is about as wide as a screen.
constexpr int kResolution = 90;
// Each zoom step multiplies or divides by 1.25, so two steps in from 1 give 1.5625.
constexpr double kZoomStep = 1.25;
// Turns the bar boxes' millimetres into pixels: at zoom 1 that is 90 / 25.4, about 3.54 pixels per
// millimetre.
constexpr double kMillimetresPerInch = 25.4;
// Room kept around the marked bar when it is scrolled into view, in pixels.
constexpr int kMarkerMargin = 24;

}  // namespace

// Qt::Window makes this a window of its own even when it has a parent.
ScoreWindow::ScoreWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(TitleFor(nullptr));
    auto* layout = new QVBoxLayout(this);
    // A tool bar: in a narrow window the commands that do not fit go behind its » button.
    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextOnly);
    QAction* zoomIn = tools->addAction(QCoreApplication::translate("zamrit", "Zoom in"));
    QAction* zoomOut = tools->addAction(QCoreApplication::translate("zamrit", "Zoom out"));
    QAction* print = tools->addAction(QCoreApplication::translate("zamrit", "Print…"));
    QAction* savePdf = tools->addAction(QCoreApplication::translate("zamrit", "Save score as PDF…"));
    QAction* saveXml = tools->addAction(QCoreApplication::translate("zamrit", "Save score as MusicXML…"));
    layout->addWidget(tools);
    status_ = new QLabel(this);
    status_->setWordWrap(true);
    status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(status_);
    scroll_ = new QScrollArea(this);
    page_ = new QLabel(scroll_);
    page_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    page_->setStyleSheet(QStringLiteral("background: white"));
    scroll_->setWidget(page_);
    // The mark of the bar being heard: the platform's highlight colour, see-through.
    marker_ = new QFrame(page_);
    QColor fill = palette().color(QPalette::Highlight);
    fill.setAlpha(70);
    marker_->setStyleSheet(QStringLiteral("background-color: %1; border: 2px solid %2")
                               .arg(fill.name(QColor::HexArgb), palette().color(QPalette::Highlight).name()));
    // Clicks pass through the mark to the page beneath it.
    marker_->setAttribute(Qt::WA_TransparentForMouseEvents);
    marker_->hide();
    // The page keeps the size ShowPixmap gives it, so a zoomed page larger than the view scrolls
    // instead of shrinking.
    scroll_->setWidgetResizable(false);
    layout->addWidget(scroll_, 1);
    resize(900, 600);

    connect(zoomIn, &QAction::triggered, this, [this] { SetZoom(zoom_ * kZoomStep); });
    connect(zoomOut, &QAction::triggered, this, [this] { SetZoom(zoom_ / kZoomStep); });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    connect(print, &QAction::triggered, this, [this] { Print(); });
    print->setShortcut(QKeySequence::Print);
    connect(savePdf, &QAction::triggered, this, [this] {
        const QString path =
            QFileDialog::getSaveFileName(this, QCoreApplication::translate("zamrit", "Save score as PDF"),
                                         QStringLiteral("score.pdf"), QStringLiteral("PDF (*.pdf)"));
        if (!path.isEmpty()) SavePdf(path);
    });
    connect(saveXml, &QAction::triggered, this, [this] {
        const QString path = QFileDialog::getSaveFileName(
            this, QCoreApplication::translate("zamrit", "Save score as MusicXML"), QStringLiteral("score.musicxml"),
            QStringLiteral("MusicXML (*.musicxml *.xml)"));
        if (!path.isEmpty()) SaveMusicXml(path);
    });
    SetState(State::Empty, QCoreApplication::translate("zamrit", "No piece yet."));
    AccessibleNames::NameScoreTools(*tools, *status_);
}

ScoreWindow::~ScoreWindow() = default;

QRect ScoreWindow::PlaceBeside(const QRect& frame, const QRect& screen, const QSize& preferred) {
    constexpr int kGap = 8;
    constexpr int kLeastWidth = 480;
    const int rightRoom = screen.right() - frame.right() - kGap;
    const int leftRoom = frame.left() - screen.left() - kGap;
    // The room on the larger side, held between 480 and the preferred width, then cut to the
    // screen. The upper bound is max(480, preferred) so that clamp's bounds never cross. Example:
    // frame right edge 1000 on a 1920 screen gives rightRoom 1919 - 1000 - 8 = 911, which a
    // preferred 900 cuts to 900.
    const int width =
        std::min(std::clamp(std::max(rightRoom, leftRoom), kLeastWidth, std::max(kLeastWidth, preferred.width())),
                 screen.width());
    const int height = std::min(preferred.height(), screen.height());
    // On the left, the window's right edge stops kGap before the frame. In the example, x = 1001 +
    // 8 = 1009.
    const int x = rightRoom >= leftRoom ? frame.right() + 1 + kGap : frame.left() - kGap - width;
    const int y = frame.top();
    // Pulls the window wholly onto the screen, over the frame if it must. In the example, x is
    // kept within 0 to 1920 - 900 = 1020, so it stays 1009.
    return {std::clamp(x, screen.left(), screen.left() + screen.width() - width),
            std::clamp(y, screen.top(), screen.top() + screen.height() - height), width, height};
}

QString ScoreWindow::TitleFor(const MusicSet* set) {
    if (set == nullptr || set->IsClassic()) return QCoreApplication::translate("zamrit", "Score");
    return QCoreApplication::translate("zamrit", "Score — ") + QString::fromStdString(set->Title());
}

void ScoreWindow::ShowPiece(PieceForm form, const DiceState& dice, const std::filesystem::path& folder,
                            const MusicSet* set) {
    const ThrownPiece piece = ThrownPiece::FromThrow(form, dice, folder);
    const MobileData& melody = *piece.melody;
    // PlaceMarker later uses this layout to map the dialog's bars to written bars.
    layout_ = set != nullptr ? FormScoreLayout(form, *set) : FormScoreLayout(form);
    setWindowTitle(TitleFor(set));
    // A refused piece clears every output, so Print, SavePdf and SaveMusicXml find no score, and
    // the page goes blank.
    if (const auto refusal = score::ScoreBuilder::Refusal(melody, layout_)) {
        lilyPondText_.clear();
        printText_.clear();
        musicXml_.clear();
        engraved_ = QPixmap();
        ShowPixmap();
        SetState(State::Failed, QString::fromStdString(*refusal));
        return;
    }
    const score::Score notation = score::ScoreBuilder::Build(melody, layout_);
    lilyPondText_ = score::LilyPondWriter::Write(notation, score::LilyPondWriter::Page::Screen);
    printText_ = score::LilyPondWriter::Write(notation, score::LilyPondWriter::Page::Print);
    musicXml_ = score::MusicXmlWriter::Write(notation);
    // A new piece starts with no bar marked until the player calls HighlightBar again.
    highlightedBar_ = 0;
    PlaceMarker();
    StartEngraving();
}

void ScoreWindow::StartEngraving() {
    // Counted before lilypond is looked for, so any callback still pending from an earlier piece
    // is stale even when none can run now.
    const int generation = ++generation_;
    const auto program = score::LilyPondProgram::Find();
    if (!program) {
        engraver_.reset();
        engraved_ = QPixmap();
        ShowPixmap();
        SetState(State::NoLilyPond,
                 QString::fromUtf8(score::LilyPondProgram::kInstallHint) +
                     QCoreApplication::translate("zamrit",
                                                 " to see the score here. Saving it as MusicXML works without it."));
        return;
    }
    // Made once and kept, so lilypond is started only once. It is dropped only when the program
    // can no longer be found.
    if (engraver_ == nullptr) engraver_ = std::make_unique<WarmEngraver>(QString::fromStdString(*program), kResolution);
    SetState(State::Engraving, QCoreApplication::translate("zamrit", "Engraving…"));
    engraver_->Engrave(lilyPondText_,
                       [this, generation](const WarmEngraver::Result& result) { OnEngraved(generation, result); });
}

int ScoreWindow::EngraverStarts() const { return engraver_ != nullptr ? engraver_->Starts() : 0; }

void ScoreWindow::OnEngraved(int generation, const WarmEngraver::Result& result) {
    if (generation != generation_) return;  // a stale piece: a newer one is on its way
    QPixmap pixmap;
    // An engraving that failed or gave data that does not load both leave a null pixmap and end in
    // Failed.
    if (result.engraved) pixmap.loadFromData(result.png, "PNG");
    if (pixmap.isNull()) {
        SetState(State::Failed,
                 QCoreApplication::translate("zamrit", "LilyPond could not engrave the score.\n") + result.log);
    } else {
        engraved_ = pixmap;
        // The boxes come from matching the PostScript against the screen text and are in
        // millimetres on the unscaled page.
        barBoxes_ = score::BarRegions::Find(result.postScript, lilyPondText_);
        ShowPixmap();
        SetState(State::Shown, QString());
    }
}

void ScoreWindow::SetZoom(double zoom) {
    // From 1, seven zoom-ins would reach 1.25^7 ≈ 4.77; the limit holds it at 4.
    zoom_ = std::clamp(zoom, 0.25, 4.0);
    ShowPixmap();
}

void ScoreWindow::ShowPixmap() {
    // The bar boxes go with the page, so the mark can never point into a page that is gone.
    if (engraved_.isNull()) {
        page_->clear();
        page_->resize(0, 0);
        barBoxes_.clear();
        PlaceMarker();
        return;
    }
    const QPixmap shown =
        engraved_.scaledToWidth(static_cast<int>(engraved_.width() * zoom_), Qt::SmoothTransformation);
    page_->setPixmap(shown);
    page_->resize(shown.size());
    PlaceMarker();
}

void ScoreWindow::HighlightBar(int bar) {
    // Bars outside 1-32, such as 33 or -1, count as nothing playing.
    highlightedBar_ = bar >= 1 && bar <= DiceState::kBars ? bar : 0;
    PlaceMarker();
    // Sets the same state and text again so the status line gains or drops its "Playing bar" part.
    SetState(state_, stateText_);
}

void ScoreWindow::PlaceMarker() {
    // The layout maps the dialog's bar to the bar as written, so a repeated bar is marked at its
    // single place on the page.
    const auto box = barBoxes_.find(layout_.WrittenBar(highlightedBar_));
    if (highlightedBar_ == 0 || box == barBoxes_.end() || engraved_.isNull()) {
        marker_->hide();
        return;
    }
    // Pixels per millimetre on the shown page: about 3.54 at zoom 1, and about 7.09 at zoom 2,
    // since the page's width doubles.
    const double pixels = kResolution / kMillimetresPerInch * page_->width() / static_cast<double>(engraved_.width());
    const score::PageBox& mm = box->second;
    const QRect area = QRect(QPoint(static_cast<int>(mm.left * pixels), static_cast<int>(mm.top * pixels)),
                             QPoint(static_cast<int>(mm.right * pixels), static_cast<int>(mm.bottom * pixels)))
                           .intersected(page_->rect());
    marker_->setGeometry(area);
    marker_->show();
    marker_->raise();
    // The whole bar with some room around it where the view is large enough, else its middle.
    const QSize view = scroll_->viewport()->size();
    // A bar 100 pixels wide in a 600-pixel view gets a margin of min(50 + 24, 300) = 74: its
    // half-width plus 24 pixels on each side.
    scroll_->ensureVisible(area.center().x(), area.center().y(),
                           std::min(area.width() / 2 + kMarkerMargin, view.width() / 2),
                           std::min(area.height() / 2 + kMarkerMargin, view.height() / 2));
}

QRect ScoreWindow::MarkedArea() const { return marker_->isHidden() ? QRect() : marker_->geometry(); }

QString ScoreWindow::StatusText() const { return status_->text(); }

void ScoreWindow::SetState(State state, const QString& text) {
    state_ = state;
    stateText_ = text;
    QString shown = text;
    // Example: "Engraving…  Playing bar 5"; with no state text, only "Playing bar 5".
    if (highlightedBar_ > 0)
        shown += (shown.isEmpty() ? "" : "  ") +
                 QCoreApplication::translate("zamrit", "Playing bar %1").arg(highlightedBar_);
    status_->setText(shown);
    // The line is hidden when there is nothing to say, as when a score is shown and nothing plays.
    status_->setVisible(!shown.isEmpty());
}

void ScoreWindow::Warn(const QString& text) {
    QMessageBox::warning(this, QCoreApplication::translate("zamrit", "Score"), text);
}

bool ScoreWindow::SaveMusicXml(const QString& path) {
    // Written whole or not at all: a file that was there stays as it was when the write fails.
    if (musicXml_.empty()) {
        Warn(QCoreApplication::translate("zamrit", "Can not write the file ") + path +
             QCoreApplication::translate("zamrit", ": there is no score yet"));
        return false;
    }
    // WriteWhole gives a reason when the write fails and nothing when it succeeds.
    if (const auto problem = AtomicFileWriter::WriteWhole(path.toStdString(), musicXml_)) {
        Warn(QCoreApplication::translate("zamrit", "Can not write the file ") + path + QStringLiteral(": ") +
             QString::fromStdString(*problem));
        return false;
    }
    return true;
}

void ScoreWindow::SavePdf(const QString& path) {
    if (!score::LilyPondProgram::Find()) {
        Warn(QString::fromUtf8(score::LilyPondProgram::kInstallHint));
        return;
    }
    // A save still running is waited for first, so at most one saver thread lives at a time; the
    // window waits until it ends.
    if (pdfSaver_.joinable()) pdfSaver_.join();
    // Becomes null if the window is destroyed, so a warning queued afterwards is dropped.
    QPointer<ScoreWindow> window(this);
    // The window going (the game quits) stops the saver: lilypond is ended, its folder removed.
    pdfSaver_ = std::jthread([window, text = printText_, target = path.toStdString()](std::stop_token stop) {
        const auto result = score::LilyPondProgram::Engrave(text, score::LilyPondProgram::Format::Pdf, target,
                                                            [&stop] { return stop.stop_requested(); });
        // A stopped save comes from the window going away, so no message is shown for it.
        if (result.written || result.stopped) return;
        const QString problem = QString::fromStdString(result.problem);
        // Queued to the application's thread, because the message box must be shown there and not
        // on the saver's thread.
        QMetaObject::invokeMethod(
            qApp,
            [window, problem] {
                if (window) window->Warn(problem);
            },
            Qt::QueuedConnection);
    });
}

void ScoreWindow::Print() {
    if (engraved_.isNull()) {
        Warn(QCoreApplication::translate("zamrit", "There is no engraved score to print yet."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter painter(&printer);
    const QRect page = painter.viewport();
    // The tall page goes onto sheets at the page's width, cut into sheet-high slices.
    const double scale = static_cast<double>(page.width()) / engraved_.width();
    const int sliceHeight = static_cast<int>(page.height() / scale);
    for (int top = 0; top < engraved_.height(); top += sliceHeight) {
        if (top > 0) printer.newPage();
        const QPixmap slice =
            engraved_.copy(0, top, engraved_.width(), std::min(sliceHeight, engraved_.height() - top));
        // The last slice is drawn at its own scaled height, not stretched to fill the sheet.
        painter.drawPixmap(QRect(0, 0, page.width(), static_cast<int>(slice.height() * scale)), slice);
    }
}

}  // namespace zamrit
