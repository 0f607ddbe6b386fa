/*
 * Gathers candidates: the two default-GM alternatives, then each folder's GM-named fonts in sorted
 * order. Each is resolved to a real file, missing ones and repeats are dropped, and TimGM6mb fonts
 * move to the end with the order otherwise kept. Best takes the first.
 */
#include "platform/outputs/synth/SoundFontFinder.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>

namespace zamrit {
namespace {

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

bool IsGmFont(const std::filesystem::path& path) {
    const std::string extension = path.extension().string();
    // The extension is compared as written, while the name is matched upper-cased:
    // "FluidR3_GM.sf2" qualifies, but a name ending in ".SF2" does not.
    return (extension == ".sf3" || extension == ".sf2") &&
           Upper(path.filename().string()).find("GM") != std::string::npos;
}

bool IsSmallFallback(const std::string& path) {
    return Upper(std::filesystem::path(path).filename().string()).find("TIMGM6MB") != std::string::npos;
}

// The file a path leads to, links followed; empty for a dangling link or a missing file.
std::string Resolved(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    // Both calls report into `error`; any error, or a target that is not a regular file, gives
    // empty.
    if (error || !std::filesystem::is_regular_file(target, error)) return {};
    return target.string();
}

}  // namespace

std::vector<std::string> SoundFontFinder::Fonts() const {
    const std::filesystem::path sounds = root_ / "usr/share/sounds";
    std::vector<std::filesystem::path> candidates{sounds / "sf3/default-GM.sf3", sounds / "sf2/default-GM.sf2"};
    for (const char* folder : {"sf3", "sf2"}) {
        std::vector<std::filesystem::path> found;
        std::error_code error;
        // With an error_code, a missing folder gives no entries instead of throwing.
        for (const auto& entry : std::filesystem::directory_iterator(sounds / folder, error)) {
            if (IsGmFont(entry.path())) found.push_back(entry.path());
        }
        // Directory order is unspecified; sorting makes the result the same from run to run.
        std::sort(found.begin(), found.end());
        candidates.insert(candidates.end(), found.begin(), found.end());
    }
    std::vector<std::string> fonts;
    for (const auto& candidate : candidates) {
        std::string font = Resolved(candidate);
        // The first occurrence wins: when default-GM.sf2 links to a font in the same folder, that
        // font's own later entry is dropped.
        if (!font.empty() && std::find(fonts.begin(), fonts.end(), font) == fonts.end())
            fonts.push_back(std::move(font));
    }
    // stable_partition keeps the order within both groups; TimGM6mb files only move behind the
    // rest.
    std::stable_partition(fonts.begin(), fonts.end(), [](const std::string& font) { return !IsSmallFallback(font); });
    return fonts;
}

std::string SoundFontFinder::Best() const {
    const std::vector<std::string> fonts = Fonts();
    return fonts.empty() ? std::string() : fonts.front();
}

}  // namespace zamrit
