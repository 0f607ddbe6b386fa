/*
 * Builds the About dialog from a fixed template: the app icon, a version line, an optional music
 * line for a set, and a default OK button that accepts the dialog. MusicLine composes that line
 * from the set's title and description.
 */
#include "app/gui/AboutDialog.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>

#include "app/gui/AccessibleNames.h"
#include "app/gui/AppIcon.h"
#include "app/gui/DialogTexts.h"
#include "app/gui/GameTranslation.h"

namespace zamrit {

QString AboutDialog::MusicLine(const MusicSet& music) {
    QString line = QCoreApplication::translate("zamrit", "Music: ") + QString::fromStdString(music.Title());
    // The dash and the description are added only for a set that has a description; otherwise the
    // line is just "Music: " and the title.
    if (!music.description.empty()) line += QStringLiteral(" — ") + QString::fromStdString(music.description);
    return line;
}

AboutDialog::AboutDialog(QWidget* parent, const MusicSet* music) : QDialog(parent), template_(*this, 235, 55) {
    setWindowTitle(GameTranslation::Text(texts::kAboutTitle));
    setWindowIcon(AppIcon::Icon());

    auto* icon = template_.Add<QLabel>(kIconId, 11, 17, 20, 20);
    icon->setObjectName(QStringLiteral("aboutIcon"));
    icon->setPixmap(AppIcon::Icon().pixmap(32, 32));
    icon->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    AccessibleNames::NameAboutBox(*icon);

    auto* version = template_.Add<QLabel>(-1, 40, 10, 119, 8);
    version->setObjectName(QStringLiteral("aboutVersion"));
    version->setTextFormat(Qt::PlainText);  // no mnemonic or markup in the version line
    version->setText(QString::fromUtf8(texts::kAboutVersionLine));

    // A null set leaves the music line out entirely.
    if (music != nullptr) {
        // In the room left of the icon's row under the version line: up to three lines.
        auto* line = template_.Add<QLabel>(-1, 40, 22, 188, 30);
        line->setObjectName(QStringLiteral("aboutMusic"));
        // The text is plain, as on the version line, so a title or description containing markup
        // characters is shown as written.
        line->setTextFormat(Qt::PlainText);
        line->setWordWrap(true);
        line->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        line->setText(MusicLine(*music));
    }

    auto* ok = template_.Add<QPushButton>(kOkId, 178, 7, 50, 14, GameTranslation::Text(texts::kOk));
    // The button is both default and focused, so Enter accepts the dialog at once.
    ok->setDefault(true);
    ok->setFocus();
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}

}  // namespace zamrit
