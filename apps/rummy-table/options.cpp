/*
 * Turns the command line into an AppOptions with CLI11, in two stages. Checks attached to the
 * options (allowed values, ranges, excludes, needs) work during the parse; rules that look at the
 * finished values, such as the picture's file name, come after it. Paths and the size are parsed
 * into local strings and passed on only after those checks, while the other options write straight
 * into the caller's struct, which may therefore be partly filled when a later check refuses. An
 * empty result means carry on; any number, 0 included, is an exit status.
 */
#include "options.h"

#include <CLI/CLI.hpp>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/core/message_text.h"
#include "platform/core/random.h"
#include "scenes.h"

namespace RummyTable {
namespace {

constexpr int kMaxSide = 16384;  // SDL's largest surface side on common renderers

// "WxH" with both sides from 1 to kMaxSide.
bool ParseSize(const std::string& text, int& width, int& height) {
    // The first x splits the text: "1280x720" gives "1280" and "720". A second x ends up in the
    // height part, where the digits test refuses it.
    const size_t cross = text.find('x');
    if (cross == std::string::npos) {
        return false;
    }
    const auto side = [](const std::string& part, int& value) {
        // Digits only, because std::stoi would take a sign or leading spaces and ignore trailing
        // letters. Five digits at most keep it within int, so it cannot throw: the largest value
        // is 99999, which the range test then refuses.
        if (part.empty() || part.size() > 5 ||
            part.find_first_not_of("0123456789") != std::string::npos) {
            return false;
        }
        value = std::stoi(part);
        return value >= 1 && value <= kMaxSide;
    };
    // The height is read only when the width passes. A refused side may already be stored:
    // "20000x10" leaves 20000 in width, so the caller must stop on false.
    return side(text.substr(0, cross), width) && side(text.substr(cross + 1), height);
}

// One line, like every other mistake on the command line.
int Refuse(const std::string& reason) {
    // Prints and hands back the status instead of exiting, so a caller can write return
    // Refuse(...).
    std::fprintf(stderr, "rummy-table: error: %s\n", Platform::ReadableMessage(reason).c_str());
    return kUsageExitCode;
}

// Compares the extension without regard to case, so "Shot.PNG" passes. A file named just ".png"
// has no extension for std::filesystem and is refused.
bool IsPngName(const std::filesystem::path& file) {
    std::string extension = file.extension().string();
    for (char& c : extension) {
        // std::tolower is undefined for negative values, which a plain char can hold for bytes
        // outside ASCII.
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return extension == ".png";
}

}  // namespace

std::filesystem::path DefaultDataDirectory() {
    // Only an absolute path counts; an empty or relative value falls through to HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/') {
        return std::filesystem::path(xdg) / "rummy-table";
    }
    // An empty HOME is passed over, since it would give a path relative to the working directory.
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return std::filesystem::path(home) / ".local" / "share" / "rummy-table";
    }
    return std::filesystem::current_path() / "rummy-table-data";
}

// Options missing from the command line leave their fields as the caller passed them, so the
// defaults come from AppOptions.
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options) {
    CLI::App app{"Rummy Table: rummy against the computer, in a window.", "rummy-table"};
    app.set_version_flag("--version", std::string("rummy-table ") + RUMMY_VERSION);
    // CLI11 keeps references to these strings and fills them in app.parse, so they must live until
    // then.
    std::string size;
    std::string dataDir;
    std::string assets;
    std::string screenshot;
    // The scene names are gathered on every start, whether or not --scene is given, because the
    // check is built before parsing.
    app.add_option("--scene", options.scene, "Start in this scene (one of those listed)")
        ->check(CLI::IsMember(SceneNames()));
    app.add_option("--preview", options.preview,
                   "Open a gallery of the card views, fans, effects, meld tables, the discard-pile "
                   "inspection, the dealer's joker power, the statistics, the joker store, the "
                   "theme store, the help or the tutorial's introduction")
        ->check(
            CLI::IsMember({"cards", "fans", "effects", "melds", "discard-pile", "joker-power",
                           "statistics", "joker-store", "theme-store", "instructions", "intro"}))
        ->excludes("--scene");
    // "all" is accepted here whatever else is given; its tie to --autoplay is tested after the
    // parse.
    app.add_option(
           "--mode", options.mode,
           "Game mode of a new game: Regular, ThreePlayers, Speed, Partnership, Persian "
           "or DealerGambit (picks its scene unless --scene is given); with --autoplay also all")
        ->check(CLI::IsMember(
            {"Regular", "ThreePlayers", "Speed", "Partnership", "Persian", "DealerGambit", "all"}))
        ->excludes("--preview");
    app.add_flag("--watch", options.watch,
                 "Let the computer play every seat of the game, the user's too");
    app.add_option("--data-dir", dataDir,
                   "Folder of the saved data (default: $XDG_DATA_HOME/rummy-table or "
                   "~/.local/share/rummy-table)");
    // A CLI11 validator returns an empty string to accept and the error text to refuse. It only
    // judges here: the parsed seed is dropped, and CLI11 converts the text into options.seed
    // itself.
    app.add_option("--seed", options.seed, "Seed of the random numbers, for a repeatable run")
        ->check(CLI::Validator(
            [](const std::string& text) {
                return Platform::Random::ParseSeed(text)
                           ? std::string()
                           : std::string(Platform::Random::kSeedRule) + ", not " + text;
            },
            "SEED"));
    app.add_option("--size", size, "Window size, or picture size with --screenshot (WxH)");
    app.add_option("--assets", assets, "Folder of the game's pictures, sounds and data");
    // The pointer is kept so that --tour can exclude this option and --frames can need it.
    auto* shot = app.add_option("--screenshot", screenshot,
                                "Draw off-screen (no display needed) and write the last frame "
                                "to this PNG file (FILE.png)");
    std::string tour;
    // Naming an option in excludes works only once that option has been added, so this has to
    // follow the ones it lists.
    app.add_option("--tour", tour,
                   "Walk off-screen through every screen and dialog with real taps, from a first "
                   "start on a fresh store, and write one PNG per stop into this folder")
        ->excludes("--scene")
        ->excludes("--preview")
        ->excludes("--mode")
        ->excludes("--watch")
        ->excludes(shot);
    app.add_option("--frames", options.frames, "Frames to draw before the screenshot (default 30)")
        ->check(CLI::Range(1, 100000))
        ->needs(shot);
    // The range starts at 1, which leaves 0 in options.autoplay to mean that the option was not
    // given.
    auto* autoplay =
        app.add_option("--autoplay", options.autoplay,
                       "Play GAMES games of the mode (of each mode with --mode all, the default), "
                       "each started from the main menu, the user's seat played by the computer "
                       "through taps and drags on the table (a first start plays the tutorial "
                       "first); prints one line per game and a summary")
            ->check(CLI::Range(1, 10000))
            ->excludes("--scene")
            ->excludes("--preview")
            ->excludes("--watch")
            ->excludes("--tour");
    // needs looks at what was typed, not at the field, so the default "Medium" stands without
    // --autoplay.
    app.add_option("--difficulty", options.difficulty,
                   "With --autoplay: the strength of every seat, the user's too (default Medium)")
        ->check(CLI::IsMember({"Easy", "Medium", "Hard", "Expert"}))
        ->needs(autoplay);
    app.add_option("--speed", options.speed,
                   "With --autoplay: the game speed, Normal, Fast or Zippy (default Zippy)")
        ->check(CLI::IsMember({"Normal", "Fast", "Zippy"}))
        ->needs(autoplay);
    app.add_flag("--json", options.json, "With --autoplay: print each line as JSON")
        ->needs(autoplay);
    app.add_flag("--frame-stats", options.frameStats,
                 "At the end, print the frame time median, 99th percentile and maximum, and the "
                 "CPU time used");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // CLI11 throws for --help and --version too, with exit code 0. app.exit prints their text
        // and returns 0, which still stops the program because the optional holds a value.
        if (error.get_exit_code() == 0) {
            return app.exit(error);  // --help, --version
        }
        // CLI11's own error numbers are dropped, so each mistake ends with kUsageExitCode.
        return Refuse(error.what());
    }
    if (!size.empty() && !ParseSize(size, options.width, options.height)) {
        return Refuse("--size wants WxH, e.g. 1280x720 (sides 1 to " + std::to_string(kMaxSide) +
                      "), not " + Platform::QuotedInput(size));
    }
    if (!screenshot.empty() && !IsPngName(screenshot)) {
        return Refuse("--screenshot writes a PNG picture: give a file name ending in .png, not " +
                      Platform::QuotedInput(screenshot));
    }
    if (options.mode == "all" && options.autoplay == 0) {
        return Refuse("--mode all plays every mode in turn, which only --autoplay does");
    }
    // "all" gets this far only together with --autoplay.
    options.autoplayMode = options.mode;
    // Asked of the parser, because a typed 30 looks the same as the default.
    options.framesGiven = app.count("--frames") > 0;
    // Noted before the default folder is filled in, after which the two cases could no longer be
    // told apart.
    options.dataDirGiven = !dataDir.empty();
    options.dataDir = dataDir.empty() ? DefaultDataDirectory() : std::filesystem::path(dataDir);
    options.assets = assets;
    options.screenshot = screenshot;
    options.tour = tour;
    return std::nullopt;
}

}  // namespace RummyTable
