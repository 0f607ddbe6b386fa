/*
 * Finds and chooses sets of music for the commands, from the process environment and the running
 * program's location. ChooseSet asks SetFinder to pick between --set and ZAMRIT_MUSIC_SET. It then
 * looks the choice up in the standard places and turns a miss into a usage error naming where the
 * choice came from.
 */
#include "cli/SetOption.h"

#include <cstdlib>
#include <system_error>

namespace zamrit {
namespace {

// An unset variable gives the same empty string as a variable set to nothing.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::filesystem::path ProgramFolder() {
    std::error_code error;
    // Reading /proc/self/exe works only where procfs exists. On failure an empty path is returned,
    // and the standard places are built from that.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

CLI::Option* AddSetOption(CLI::App& command, std::string& set) {
    return command
        .add_option("--set", set,
                    "The set of music to compose from, by name or folder (default: $ZAMRIT_MUSIC_SET, "
                    "else the measure files found as before)")
        ->check([](const std::string& text) { return text.empty() ? std::string("the set is empty") : std::string(); });
}

SetEnvironment ProcessSetEnvironment() {
    return {
        .home = Variable("HOME"), .xdgDataHome = Variable("XDG_DATA_HOME"), .musicSet = Variable("ZAMRIT_MUSIC_SET")};
}

SetFinder ProcessSetFinder(std::vector<std::filesystem::path> given) {
    return SetFinder(SetFinder::StandardPlaces(ProgramFolder(), ProcessSetEnvironment(), std::move(given)));
}

ChosenSet ChooseSet(const std::string& given) {
    const std::string choice = SetFinder::Choice(given, ProcessSetEnvironment());
    // An empty choice means neither --set nor the environment named a set, which gives no set and
    // no error.
    if (choice.empty()) return {};
    if (auto set = ProcessSetFinder().Find(choice)) return {.set = std::move(set), .error = std::nullopt};
    // The message tells the user that the name came from the environment when --set was not given.
    const std::string from = given.empty() ? " (from ZAMRIT_MUSIC_SET)" : "";
    return {.set = std::nullopt,
            .error = "no set of music named " + choice + from + " was found; zamrit-dice sets lists them"};
}

}  // namespace zamrit
