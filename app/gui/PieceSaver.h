#pragma once

#include <filesystem>
#include <functional>
#include <optional>

#include <QString>

#include "app/composition/ThrownPiece.h"

class QWidget;

namespace zamrit {

// The window's "Save as MIDI" and "Save as WAV": asks for the file, composes the thrown piece
// and writes it. The reports of one save come in one box.
class PieceSaver {
public:
    // What the window gives to save its thrown piece.
    struct Piece {
        // The folder of the measure files, or none after a message saying where they were
        // looked for.
        std::function<std::optional<std::filesystem::path>()> findMeasures;
        // The thrown piece composed from the measure files of the folder.
        std::function<ThrownPiece(const std::filesystem::path& folder)> compose;
        // The name a "Save as" item suggests, without its extension.
        std::function<QString()> suggestedName;
        // Stops the music playing (a render needs the player).
        std::function<void()> stopMusic;
    };
    // Asks for the file a "Save as" item writes: the suggested name and the file-type filter
    // in, the chosen path out (empty: cancelled).
    using FileChooser = std::function<QString(const QString& suggested, const QString& filter)>;

    // The progress of a render and the standard file dialog show over `window`.
    PieceSaver(QWidget& window, Piece piece);

    // Replaces the standard file dialog.
    void SetFileChooser(FileChooser chooser) { fileChooser_ = std::move(chooser); }
    // Asks for a MIDI file and saves the piece there; a cancelled choice writes nothing.
    void ChooseAndSaveMidi();
    // Asks for a WAV file and renders the piece there; a cancelled choice writes nothing.
    void ChooseAndSaveWav();
    // Writes the piece, as Play would send it, as a Standard MIDI File; false (after a message
    // saying why) when it can not be written. An existing file is replaced only once the new
    // one is complete.
    bool SaveAsMidi(const QString& path);
    // Renders the piece with the built-in synthesizer, faster than real time, under a progress
    // dialog that can cancel it; music still playing stops first. The file appears only once
    // the render is complete. False when nothing was written.
    bool SaveAsWav(const QString& path);

private:
    // Asks for a file of the given kind under the suggested name and saves the piece there.
    void ChooseAndSave(const QString& extension, const QString& filter, bool (PieceSaver::*save)(const QString&));

    QWidget& window_;
    Piece piece_;
    FileChooser fileChooser_;
};

}  // namespace zamrit
