#pragma once

#include <QDialog>

#include "app/gui/DialogTemplate.h"
#include "app/sets/MusicSet.h"

namespace zamrit {

// The about box: the icon, the version line and OK (template 100), and under the version
// line the set of music in use, when one is given. OK, Enter, Escape and the close box close
// it.
class AboutDialog final : public QDialog {
public:
    static constexpr int kIconId = -1;
    static constexpr int kOkId = 1;

    explicit AboutDialog(QWidget* parent = nullptr, const MusicSet* music = nullptr);

    // The line that names a set: "Music: Minor keys — <its description>".
    static QString MusicLine(const MusicSet& music);

    QWidget* Item(int id) const { return template_.Item(id); }

private:
    DialogTemplate template_;
};

}  // namespace zamrit
