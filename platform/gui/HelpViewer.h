#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QLocale>
#include <QPointer>
#include <QWidget>

namespace zamrit {

class HelpWindow;

// Shows one topic of a compiled HTML help file in a help window of its own. A bare file name
// is looked up in the search folders in order: the working directory, the program's folder,
// and the shared data folder of an installed program; the copy in the user's language
// (ZamritDiceGame.de.chm for ZamritDiceGame.chm under German) is taken before the English one.
// A file or topic that can't be had shows nothing, on every call.
class HelpViewer {
public:
    HelpViewer();
    ~HelpViewer();
    HelpViewer(const HelpViewer&) = delete;
    HelpViewer& operator=(const HelpViewer&) = delete;
    explicit HelpViewer(std::vector<std::filesystem::path> searchFolders, const QLocale& locale = QLocale());

    // Returns the help window, or nullptr when nothing could be shown. There is one help
    // window: a second call shows its topic in the same window (brought to the front), unless
    // the file or the owner changed. The window belongs to `owner` (a window of its own, in
    // front of it and taking input while the owner runs modally) and goes with it; without an
    // owner it is the viewer's. A `note` is shown over the pages (see HelpWindow::SetNote).
    QWidget* DisplayTopic(QWidget* owner, const std::string& helpFile, const std::string& topic,
                          const QString& note = QString());

    static std::vector<std::filesystem::path> DefaultSearchFolders();

    // The names the help file is looked for under, in order: the language's copy, then the
    // file itself. English and the C locale have the file alone.
    static std::vector<std::filesystem::path> NamesFor(const std::filesystem::path& helpFile, const QLocale& locale);

private:
    std::filesystem::path Resolve(const std::string& helpFile) const;

    std::vector<std::filesystem::path> searchFolders_;
    QLocale locale_;
    QPointer<HelpWindow> window_;  // the help window of the last call that showed one
};

}  // namespace zamrit
