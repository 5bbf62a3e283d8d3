#pragma once
// The command line of rummy-table.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace RummyTable {

struct AppOptions {
    std::string scene;    // empty: the default scene, or the scene of `mode`
    std::string mode;     // a game mode's name ("Regular", "Speed"...); empty: the scene's own
    bool watch = false;   // every seat of a game is played by the computer
    std::string preview;  // a gallery: "cards", "fans", "effects", "melds"...; empty: none
    std::filesystem::path dataDir;
    std::optional<uint64_t> seed;
    int width = 0;  // 0: the default size
    int height = 0;
    std::filesystem::path assets;
    std::filesystem::path screenshot;  // empty: open a window
    std::filesystem::path tour;        // empty: no tour; else the folder of its pictures
    int frames = 30;
    bool framesGiven = false;
    bool frameStats = false;  // print frame times and CPU time at the end
    bool dataDirGiven = false;
    // --autoplay: games of each mode played with the user's seat driven by gestures; 0: none.
    int autoplay = 0;
    std::string autoplayMode;  // a mode's name, or "all" (the default)
    std::string difficulty = "Medium";
    std::string speed = "Zippy";
    bool json = false;
};

inline constexpr int kUsageExitCode = 2;

// Fills `options`; returns the exit status when the program should stop now (--help, --version,
// or a mistake, which is reported on stderr).
std::optional<int> ParseCommandLine(int argc, char** argv, AppOptions& options);

// $XDG_DATA_HOME/rummy-table, else ~/.local/share/rummy-table, else ./rummy-table-data.
std::filesystem::path DefaultDataDirectory();

}  // namespace RummyTable
