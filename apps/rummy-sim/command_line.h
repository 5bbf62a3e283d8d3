#pragma once
// Running a rummy-sim command line: parse, run the chosen subcommand, print its JSON result as one
// line on stdout. Every failure (CLI11's own, a bad card, an unknown name) is one line on stderr
// and exit status 2, with nothing on stdout; --help and --version print and exit 0.

#include <CLI/CLI.hpp>

#include <functional>
#include <nlohmann/json.hpp>

namespace RummySim {

// The chosen subcommand's work; throws UsageError (arguments.h) for arguments it cannot use.
using CommandRunner = std::function<nlohmann::ordered_json()>;

inline constexpr int kUsageExitCode = 2;

int RunCommandLine(CLI::App& app, int argc, char** argv, const CommandRunner& runner);

}  // namespace RummySim
