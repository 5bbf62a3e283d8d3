#pragma once
// Running a rummy-sim command line: parse, run the chosen subcommand, print its JSON result as one
// line on stdout (a subcommand that prints its own output returns null). Every failure of the
// command line (CLI11's own, a bad card, an unknown name) is one line on stderr and exit status 2,
// with nothing on stdout; a command that cannot do its work (RunFailure) ends with one line on
// stderr and exit status 1; --help and --version print and exit 0.

#include <CLI/CLI.hpp>

#include <functional>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace RummySim {

// The chosen subcommand's work; throws UsageError (arguments.h) for arguments it cannot use.
using CommandRunner = std::function<nlohmann::ordered_json()>;

// A command whose arguments are sound but whose work failed (no saved game to resume, a broken
// invariant); its message is the error line.
class RunFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

inline constexpr int kUsageExitCode = 2;
inline constexpr int kFailureExitCode = 1;

int RunCommandLine(CLI::App& app, int argc, char** argv, const CommandRunner& runner);

}  // namespace RummySim
