/*
 * Parses the command line, runs the work that parsing selected, and turns the outcome into output
 * and an exit status. The subcommand's callback fills the runner during the parse, so the runner
 * is looked at only afterwards. Usage errors and run failures both end in one error line and
 * differ in their status.
 */
#include "command_line.h"

#include <iostream>
#include <optional>
#include <string>

#include "arguments.h"
#include "json_output.h"
#include "platform/core/message_text.h"

namespace RummySim {
namespace {

int Fail(const std::string& reason, int status = kUsageExitCode) {
    std::cerr << "rummy-sim: error: " << Platform::ReadableMessage(reason) << '\n';
    return status;
}

// CLI11 reports a misspelt subcommand as a missing one; name the word instead.
std::optional<std::string> UnknownCommand(CLI::App& app) {
    const auto words = app.remaining();
    // With a subcommand recognised, the parse failed for some other reason, and with no words left
    // there is nothing to name. CLI11's own message is used then.
    if (!app.get_subcommands().empty() || words.empty()) {
        return std::nullopt;
    }
    std::string names;
    // The filter that accepts everything lists all registered subcommands. Without a filter the
    // call gives those that were parsed.
    for (const CLI::App* command : app.get_subcommands([](CLI::App*) { return true; })) {
        names += (names.empty() ? "" : ", ") + command->get_name();
    }
    return "unknown subcommand " + Platform::QuotedInput(words.front()) + " (expected one of " +
           names + ")";
}

}  // namespace

int RunCommandLine(CLI::App& app, int argc, char** argv, const CommandRunner& runner) {
    app.require_subcommand(1);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 reports help and version requests as exceptions too, with exit code 0.
        if (error.get_exit_code() == 0) {
            return app.exit(error);  // --help, --version
        }
        return Fail(UnknownCommand(app).value_or(error.what()));
    }
    if (!runner) {
        return Fail("no command given");
    }
    try {
        const nlohmann::ordered_json result = runner();
        if (!result.is_null()) {
            PrintJsonLine(result, std::cout);
        }
    } catch (const UsageError& error) {
        return Fail(error.what());
    } catch (const RunFailure& error) {
        return Fail(error.what(), kFailureExitCode);
    }
    return 0;
}

}  // namespace RummySim
