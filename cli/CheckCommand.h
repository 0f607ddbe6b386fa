#pragma once

#include <CLI/CLI.hpp>

#include "cli/CommandAction.h"

namespace zamrit {

// zamrit-dice check NAME|DIR: the part writing of a set's 448 measure files and of every two
// that can follow each other in a piece.
void RegisterCheckCommand(CLI::App& app, CommandAction& action);

}  // namespace zamrit
