// rummy-sim: the headless tool of Rummy Table.

#include <CLI/CLI.hpp>

#include "bench_command.h"
#include "command_line.h"
#include "inspect_commands.h"
#include "ladder_command.h"
#include "play_command.h"

// The subcommands are registered before RunCommandLine gets the app. The callback that
// AddPlayCommand installs holds a reference to runner and fills it when play is parsed, so runner
// must stay alive until RunCommandLine has returned.
int main(int argc, char** argv) {
    CLI::App app{
        "Rummy Table without a window: inspects meld rules and hand analysis, plays "
        "computer-versus-computer games, benchmarks them and measures the strengths.",
        "rummy-sim"};
    app.set_version_flag("--version", std::string("rummy-sim ") + RUMMY_VERSION);
    RummySim::CommandRunner runner;
    RummySim::AddInspectCommands(app, runner);
    RummySim::AddPlayCommand(app, runner);
    RummySim::AddBenchCommand(app, runner);
    RummySim::AddLadderCommand(app, runner);
    return RummySim::RunCommandLine(app, argc, argv, runner);
}
