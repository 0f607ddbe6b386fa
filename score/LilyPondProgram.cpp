/*
 * Engraves LilyPond text into a PDF or SVG file. Engrave first finds the lilypond program on PATH
 * through Find, then writes the text into a temporary folder and runs the program there as a child
 * process, sending its output to a log file. On success it copies the engraved file to the
 * requested path. The two helpers serve Engrave: one reads the tail of the log for error text, the
 * other does the copy.
 */
#include "score/LilyPondProgram.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/AtomicFileWriter.h"
#include "platform/ChildProgram.h"
#include "platform/TemporaryFolder.h"

namespace zamrit::score {
namespace {

namespace fs = std::filesystem;

// Keeps only the non-empty lines of the log and joins the last `count` of them with newlines. With
// 5 such lines and a count of 3, it starts at index 2. A file that can not be opened gives an
// empty string.
std::string LastLines(const fs::path& path, std::size_t count) {
    std::ifstream file(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);) {
        if (!line.empty()) lines.push_back(line);
    }
    std::string tail;
    // Starting at zero when there are fewer lines than `count` stops the size_t subtraction from
    // wrapping.
    for (std::size_t i = lines.size() > count ? lines.size() - count : 0; i < lines.size(); ++i) {
        tail += (tail.empty() ? "" : "\n") + lines[i];
    }
    return tail;
}

// The engraved file into its place, whole or not at all: a file that was there stays as it
// was when the copy fails.
// Copies the engraved file into its place, whole or not at all; the problem, or nothing.
std::optional<std::string> CopyWhole(const fs::path& from, const std::string& to) {
    std::ifstream in(from, std::ios::binary);
    if (!in) return "the engraved file can not be read";
    AtomicFileWriter out(to);
    std::vector<char> chunk(1 << 16);
    // The last read sets eof but can still return a partial chunk, so gcount is written out before
    // the loop test ends the loop.
    while (in) {
        in.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
        const auto read = static_cast<std::size_t>(in.gcount());
        if (read > 0 && !out.Write(std::string_view(chunk.data(), read))) return out.Problem();
    }
    // bad() tells a real read error apart from the eof and fail flags that end every loop.
    if (in.bad()) return "the engraved file can not be read";
    if (!out.Commit()) return out.Problem();
    return std::nullopt;
}

}  // namespace

// Checks each colon-separated PATH entry in order and returns the first executable lilypond found.
// Empty entries are skipped. An unset PATH gives nothing.
std::optional<std::string> LilyPondProgram::Find() {
    const char* path = std::getenv("PATH");
    if (path == nullptr) return std::nullopt;
    std::stringstream folders(path);
    for (std::string folder; std::getline(folders, folder, ':');) {
        if (folder.empty()) continue;
        const std::string candidate = folder + "/lilypond";
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return std::nullopt;
}

LilyPondProgram::Result LilyPondProgram::Engrave(const std::string& lilyPondText, Format format,
                                                 const std::string& outputPath, const std::function<bool()>& stop) {
    const std::optional<std::string> program = Find();
    if (!program) return {false, false, kInstallHint};

    const TemporaryFolder folder("zamrit-score");
    if (!folder.Made()) return {false, false, folder.Problem()};
    const fs::path source = folder.Path() / "score.ly";
    const fs::path log = folder.Path() / "lilypond.log";
    // The source and the log both live in the temporary folder, so neither outlives this call.
    if (const auto problem = AtomicFileWriter::WriteWhole(source.string(), lilyPondText)) {
        return {false, false, "Can not write the file " + source.string() + ": " + *problem};
    }
    const char* formatOption = format == Format::Pdf ? "--pdf" : "--svg";
    // The -o base "score" makes LilyPond name its output score.pdf or score.svg, which is the name
    // checked below.
    ChildProgram lilypond(
        {*program, formatOption, "-dno-point-and-click", "-o", (folder.Path() / "score").string(), source.string()},
        log.string());
    if (!lilypond.Started()) return {false, false, lilypond.Problem()};
    const ChildProgram::Outcome outcome = lilypond.Wait(stop);
    // A run ended by the stop callback sets only the second field and leaves the problem text
    // empty.
    if (outcome == ChildProgram::Outcome::Stopped) return {false, true, {}};

    const fs::path made = folder.Path() / (format == Format::Pdf ? "score.pdf" : "score.svg");
    std::error_code error;
    Result result;
    // Any abnormal end, nonzero status or missing output counts as failure. The error_code
    // overload keeps exists from throwing.
    if (outcome != ChildProgram::Outcome::Exited || lilypond.ExitStatus() != 0 || !fs::exists(made, error)) {
        result.problem = "LilyPond could not engrave the score";
        const std::string tail = LastLines(log, 3);
        if (!tail.empty()) result.problem += ":\n" + tail;
        return result;
    }
    if (const std::optional<std::string> problem = CopyWhole(made, outputPath)) {
        result.problem = "Can not write the file " + outputPath + ": " + *problem;
    } else {
        result.written = true;
    }
    return result;
}

}  // namespace zamrit::score
