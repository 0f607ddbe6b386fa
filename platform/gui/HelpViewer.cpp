/*
 * Finds a help file and shows a topic from it in one reused help window. Resolve tries the file's
 * name in the locale's language before the plain name, each in every search folder in turn.
 * DisplayTopic opens the file and reads the topic before it touches the window, so a missing file
 * or topic leaves the current window as it is.
 */
#include "platform/gui/HelpViewer.h"

#include <QCoreApplication>
#include <QUrl>

#include "platform/gui/ChmFile.h"
#include "platform/gui/HelpWindow.h"

namespace zamrit {

HelpViewer::HelpViewer() : HelpViewer(DefaultSearchFolders()) {}

HelpViewer::~HelpViewer() { delete window_.data(); }

HelpViewer::HelpViewer(std::vector<std::filesystem::path> searchFolders, const QLocale& locale)
    : searchFolders_(std::move(searchFolders)), locale_(locale) {}

std::vector<std::filesystem::path> HelpViewer::DefaultSearchFolders() {
    // The working folder is searched first; when an application exists, the program's folder and
    // its ../share/zamrit-dice-game follow.
    std::vector<std::filesystem::path> folders{"."};
    if (QCoreApplication::instance() != nullptr) {
        const std::filesystem::path programFolder = QCoreApplication::applicationDirPath().toStdString();
        folders.push_back(programFolder);
        folders.push_back(programFolder / ".." / "share" / "zamrit-dice-game");
    }
    return folders;
}

std::vector<std::filesystem::path> HelpViewer::NamesFor(const std::filesystem::path& helpFile, const QLocale& locale) {
    std::vector<std::filesystem::path> names;
    const QLocale::Language language = locale.language();
    if (language != QLocale::C && language != QLocale::English && language != QLocale::AnyLanguage) {
        std::filesystem::path translated = helpFile;
        // For "help.chm" in German this gives "help.de.chm"; C, English and any-language locales
        // keep only the plain name.
        translated.replace_extension(QLocale::languageToCode(language).toStdString() + helpFile.extension().string());
        names.push_back(std::move(translated));
    }
    names.push_back(helpFile);
    return names;
}

std::filesystem::path HelpViewer::Resolve(const std::string& helpFile) const {
    // Any folder's copy in the user's language comes before the English file.
    const std::vector<std::filesystem::path> names = NamesFor(helpFile, locale_);
    for (const auto& name : names) {
        std::error_code error;
        if (name.has_parent_path()) {
            // A path is taken as it is given; its copy in the user's language only when it is there.
            if (&name == &names.back() || std::filesystem::is_regular_file(name, error)) return name;
            continue;
        }
        for (const auto& folder : searchFolders_) {
            if (std::filesystem::is_regular_file(folder / name, error)) return folder / name;
        }
    }
    // An empty path tells DisplayTopic that no copy was found.
    return {};
}

QWidget* HelpViewer::DisplayTopic(QWidget* owner, const std::string& helpFile, const std::string& topic,
                                  const QString& note) {
    const std::filesystem::path path = Resolve(helpFile);
    if (path.empty()) return nullptr;
    auto file = ChmFile::Open(path);
    if (!file || !file->Read(topic)) return nullptr;

    // A window that shows another file or belongs to another owner is deleted, and a new one is
    // made.
    if (window_ != nullptr && (window_->FilePath() != path || window_->parentWidget() != owner)) {
        delete window_.data();
    }
    if (window_ == nullptr) window_ = new HelpWindow(std::move(*file), path, owner);
    window_->SetNote(note);
    window_->ShowTopic(QString::fromStdString(topic));
    return window_.data();
}

}  // namespace zamrit
