// assetgen: renders Rummy Table's artwork and synthesises its sounds at build time.
//
//   assetgen --out DIR --font-dir DIR [--jobs N]
//
// Every file is named by its resource name plus extension under the output folder, and listed in
// DIR/manifest.txt with its size and, for stretchable sprites, its nine-slice borders.
//
// Naming scheme
//   Cards/<short form>.qoi     faces by the card's short text form: AS, 10H, QC, 7D ...;
//                              jokers 0J to 4J (each its own hue). 320x448, opaque card with
//                              transparent rounded corners.
//   Cards/Front.qoi            the plain front under a face.
//   Cards/Back-<theme>.qoi     card backs: Back-Default, Back-Theme2, Back-Theme3.
//   Cards/Shadow-<suit>.qoi    face shadows: Shadow-Hearts, -Diamonds, -Spades, -Clubs; jokers
//                              Shadow-0J to Shadow-4J. The card's size plus 16 px on every side
//                              ("pad 16"), centred on the card.
//   Cards/Group<g>.qoi         group markers for groups 1 to 4: card-sized overlays.
//   Themes/<theme>-Bg.jpg      table felts, 1920x1080, JPEG ("jpeg 92": its quality);
//                              <theme>-Preview.png (theme store card picture) and
//                              <theme>-Icon.png (round swatch).
//   UI/...                     Button-{Primary,Secondary,Danger}[-Pressed], Button-Round[-Pressed],
//                              Panel, Panel-Header, Panel-Header-<difficulty> (Easy, Medium, Hard,
//                              Expert), Panel-Dark, Panel-Inset, Badge, Badge-Score,
//                              Badge-Double, Badge-Selected, Glow-Card ("pad 40"), Glow-Round,
//                              Glow-Area, DropArea, Cursor, Bar-Track, Bar-Fill, Divider,
//                              SpeedOverlay, Fade. Nine-slice borders are in the manifest.
//   Icons/<name>.png           128x128: Menu, Hint, Undo, Commit, Recall, Discard, SoundOn,
//                              SoundOff, Close, Back, Play, Help, Stats, Themes, Sort (white,
//                              tintable);
//                              Coin, Chip, Joker, Lock, Video, Star, Trophy, Plus, Bolt, Dealer
//                              (in colour).
//   Player/...                 Guest, LoadingCameo (cameos), OfflineCameoTimer, ConnectionLost
//                              (overlays laid over a cameo).
//   Results/...                game-over pictures by index: 0 Lost, 1 Won, 2 LostTeam.
//   Store/JokerPack<n>.png     joker pack pictures 1 to 3.
//   Badges/JokerPower-<type>   the dealer's joker powers: Wild, Double, DiscardSplit.
//   Badges/Difficulty-<d>      96x96 medals of the computer's strengths, one to four stars.
//   Modes/<mode>.png           game mode pictures by GameMode name (Regular ... DealerGambit).
//   AppIcon/<size>.png         the desktop icon, square, at 16, 24, 32, 48, 64, 128, 256 and 512;
//   AppIcon/Scalable.svg       the same drawing as SVG.
//   Sounds/<file>.wav          every sound effect by its file name (ButtonTap ...
//                              magic_flourish_05, DominoAlert, SlotSpinningTriggerOnSpinTap);
//                              16-bit PCM mono at 44100 Hz, peaks below full scale.
//   Fonts/DejaVuSans.ttf, Fonts/DejaVuSans-Bold.ttf   copied from --font-dir.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <string>
#include <thread>

#include <cairo.h>

#include "draw.h"
#include "generators.h"

namespace {

constexpr const char* kUsage =
    "usage: assetgen --out DIR --font-dir DIR [--jobs N]\n"
    "Renders the game's artwork and sounds into DIR and copies the DejaVu fonts from the\n"
    "font folder. --jobs sets the number of threads (default: the machine's cores, at most 8).\n";

struct Options {
    std::filesystem::path out;
    std::filesystem::path fontDir;
    unsigned jobs = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
};

// Parses the command line into `options`; on a mistake prints why and returns false.
bool Parse(int argc, char** argv, Options& options, bool& help) {
    for (int i = 1; i < argc; ++i) {
        const std::string flag = argv[i];
        if (flag == "--help" || flag == "-h") {
            help = true;
            return true;
        }
        if (flag != "--out" && flag != "--font-dir" && flag != "--jobs") {
            std::fprintf(stderr, "assetgen: unknown option %s\n", flag.c_str());
            return false;
        }
        if (i + 1 >= argc) {
            std::fprintf(stderr, "assetgen: %s needs a value\n", flag.c_str());
            return false;
        }
        const std::string value = argv[++i];
        if (flag == "--out") {
            options.out = value;
        } else if (flag == "--font-dir") {
            options.fontDir = value;
        } else {
            char* end = nullptr;
            const long jobs = std::strtol(value.c_str(), &end, 10);
            if (end == value.c_str() || *end != '\0' || jobs < 1 || jobs > 64) {
                std::fprintf(stderr, "assetgen: --jobs wants a number from 1 to 64\n");
                return false;
            }
            options.jobs = static_cast<unsigned>(jobs);
        }
    }
    if (options.out.empty() || options.fontDir.empty()) {
        std::fprintf(stderr, "assetgen: --out and --font-dir are required\n");
        return false;
    }
    return true;
}

}  // namespace

// Fontconfig keeps a pattern cache for the life of the process that cairo's reset cannot free;
// sanitizer builds read this list and do not report it. Other builds never call it.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}
extern "C" const char* __lsan_default_options() {
    return "print_suppressions=0";
}

int main(int argc, char** argv) {
    Options options;
    bool help = false;
    if (!Parse(argc, argv, options, help)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    if (help) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    const auto started = std::chrono::steady_clock::now();
    const char* fonts[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"};
    for (const char* font : fonts) {
        // Checked first, so a wrong folder fails before seconds of rendering.
        if (!std::filesystem::is_regular_file(options.fontDir / font)) {
            std::fprintf(stderr, "assetgen: %s not found in %s\n", font,
                         options.fontDir.string().c_str());
            return 1;
        }
    }
    try {
        AssetGen::AssetSink sink(options.out);
        // The table felts are the slowest files to encode: queued first, they start at once.
        AssetGen::GenerateThemes(sink);
        AssetGen::GenerateCards(sink);
        AssetGen::GenerateUiArt(sink);
        AssetGen::GenerateIcons(sink);
        AssetGen::GeneratePictures(sink);
        AssetGen::GenerateSounds(sink);
        AssetGen::GenerateAppIcon(sink);
        for (const char* font : fonts) {
            sink.Copy(options.fontDir / font, std::string("Fonts/") + font);
        }
        AssetGen::LoadFonts();
        sink.Run(options.jobs);
        sink.WriteManifest();
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::printf("assetgen: wrote %zu files to %s in %.2f s\n", sink.Count(),
                    options.out.string().c_str(), seconds);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "assetgen: %s\n", failure.what());
        return 1;
    }
    // Releases cairo's font caches, so leak checkers see a clean exit.
    cairo_debug_reset_static_data();
    return 0;
}
