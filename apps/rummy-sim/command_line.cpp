#include "command_line.h"

#include <iostream>

#include "arguments.h"
#include "json_output.h"

namespace RummySim {
namespace {

int Fail(const std::string& reason) {
    std::cerr << "rummy-sim: error: " << reason << '\n';
    return kUsageExitCode;
}

}  // namespace

int RunCommandLine(CLI::App& app, int argc, char** argv, const CommandRunner& runner) {
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        if (error.get_exit_code() == 0) {
            return app.exit(error);  // --help, --version
        }
        return Fail(error.what());
    }
    if (!runner) {
        return Fail("no command given");
    }
    try {
        PrintJsonLine(runner(), std::cout);
    } catch (const UsageError& error) {
        return Fail(error.what());
    }
    return 0;
}

}  // namespace RummySim
