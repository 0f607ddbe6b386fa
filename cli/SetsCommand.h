#pragma once

#include <CLI/CLI.hpp>

#include "cli/CommandAction.h"

namespace zamrit {

// zamrit-dice sets [DIR...]: the sets of music found, and those in the folders given.
void RegisterSetsCommand(CLI::App& app, CommandAction& action);

}  // namespace zamrit
