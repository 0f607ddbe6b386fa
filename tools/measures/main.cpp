// Writes a set's 448 measure files and its manifest, set.json, into the folder given as the
// last argument: zamrit-measures [--set NAME] FOLDER (the set "classic" without --set).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "app/dice/MeasureOrder.h"
#include "tools/measures/MeasureComposer.h"
#include "tools/measures/MeasureEncoder.h"
#include "tools/measures/PartGraph.h"
#include "tools/measures/SetManifest.h"
#include "tools/measures/SetPlan.h"
#include "tools/measures/SumOrder.h"

namespace {

using zamrit::measures::SetPlan;

// Every part's style plans each bar of its section of the form, and no more.
bool StylesFitTheForms(const SetPlan& set) {
    using zamrit::measures::PartGraph;
    // A part's prefix must match its section's prefix and the part must plan exactly that
    // section's bars; the first mismatch is reported with the part counted from 1.
    for (std::size_t part = 0; part < PartGraph::kParts; ++part) {
        const auto& style = set.parts[part];
        if (style.prefix != PartGraph::SectionOf(part).Prefix() || style.bars.size() != PartGraph::BarsOf(part)) {
            std::fprintf(stderr, "the style of part %zu does not plan the bars of its section\n", part + 1);
            return false;
        }
    }
    return true;
}

// Lists every set name in the usage message and returns exit code 2.
int Usage(const char* program) {
    std::string names;
    for (const SetPlan* set : SetPlan::All()) names += (names.empty() ? "" : ", ") + std::string(set->name);
    std::fprintf(stderr, "usage: %s [--set NAME] OUTPUT_FOLDER\nsets: %s\n", program, names.c_str());
    return 2;
}

}  // namespace

int main(int argc, char* argv[]) {
    using namespace zamrit;
    std::string_view setName = "classic";
    // Accepts only "FOLDER" or "--set NAME FOLDER", with --set first; any other argument count
    // prints the usage.
    if (argc == 4 && std::string_view(argv[1]) == "--set") {
        setName = argv[2];
    } else if (argc != 2) {
        return Usage(argv[0]);
    }
    const SetPlan* set = SetPlan::Named(setName);
    if (!set) {
        std::fprintf(stderr, "no set called \"%.*s\"\n", static_cast<int>(setName.size()), setName.data());
        return Usage(argv[0]);
    }
    // The styles are checked before composing, because the file loop below indexes parts and bars
    // by the forms' numbering.
    if (!StylesFitTheForms(*set)) return 1;
    measures::MeasureComposer::Book book;
    std::string error;
    if (!measures::MeasureComposer::ComposeAll(*set, book, error)) {
        std::fprintf(stderr, "cannot compose the measures of the set %s: %s\n", set->name.data(), error.c_str());
        return 1;
    }
    const std::filesystem::path folder = argv[argc - 1];
    std::error_code ignored;
    // Errors here are ignored; a folder that cannot be made shows up as a failed write below.
    std::filesystem::create_directories(folder, ignored);
    int written = 0;
    for (const std::string& name : AllMeasureFileNames()) {
        // "MN_07_01.dat": part, dice sum, bar digits (the trio's bars are named 17-32).
        std::size_t part = 0;
        while (set->parts[part].prefix != name.substr(0, 2)) ++part;
        const measures::MeasureStyle& style = set->parts[part];
        const FormFacts::Section& section = measures::PartGraph::SectionOf(part);
        const int sum = std::stoi(name.substr(3, 2));
        // Characters 3-4 hold the dice sum and characters 6-7 hold the file's bar number, which is
        // made section-relative. For example, if firstFileBar is 17, file bar 17 gives bar 1 and
        // index 0.
        const int bar = std::stoi(name.substr(6, 2)) - (section.firstFileBar - 1);
        const auto barIndex = static_cast<std::size_t>(bar - 1);
        const measures::Measure& measure =
            book[part][barIndex][measures::SumOrder::AlternativeOfSum(section.dice, sum)];
        // The first eight characters, the name without ".dat", go to the encoder; the first failed
        // write stops the run.
        if (!measures::MeasureEncoder::Encode(style, barIndex, measure, name.substr(0, 8)).WriteFile(folder / name)) {
            std::fprintf(stderr, "cannot write %s\n", (folder / name).c_str());
            return 1;
        }
        ++written;
    }
    const std::filesystem::path manifest = folder / "set.json";
    // Binary mode writes the newlines exactly; the flush result shows whether the write succeeded.
    std::ofstream out(manifest, std::ios::binary);
    out << measures::SetManifest::Json(*set);
    if (!out.flush()) {
        std::fprintf(stderr, "cannot write %s\n", manifest.c_str());
        return 1;
    }
    std::printf("%d measure files written to %s\n", written, folder.c_str());
    return 0;
}
