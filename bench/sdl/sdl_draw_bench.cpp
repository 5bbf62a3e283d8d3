// sdl_draw_bench: whole frames of a busy table drawn off-screen by the SDL backend's software
// renderer (no GPU, the slowest case), reported as milliseconds per frame (median and p99).
//
//   sdl_draw_bench [--frames N] [--sizes 1280x720,1920x1080] [--scene NAME]
//                  [--compositor on|off|both] [--screenshot FILE]
//
// The scenes: "busy" (every card on screen in overlapping fans with shadows, cards turning and
// flipping, panels, glows and changing texts), "four-seat" (a full four-seat table with 20 cards
// in flight, four_seat_table.h) and, when the galleries are built, "Preview/fans" and
// "Preview/effects". Each is measured with the software compositor and without it (every copy
// drawn whole), unless --compositor names one. --screenshot writes the last frame measured to a
// PNG file, to look at what was measured.
//
// Besides the wall time of each frame (drawing and presenting), the CPU time the frame took on
// this thread is given: on a busy machine it shows the frame's own cost where the wall time also
// counts the waits for a core.

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "four_seat_table.h"
#include "platform/core/resources.h"
#include "platform/scene/engine.h"
#include "platform/sdl/sdl_host.h"

#if __has_include("shell/preview_scenes.h")
#include "shell/preview_scenes.h"
#define RUMMY_HAS_PREVIEWS 1
#else
#define RUMMY_HAS_PREVIEWS 0
#endif

namespace {

using Shell::kPreviewEffectsScene;
using Shell::kPreviewFansScene;
using Shell::RegisterPreviewScenes;

using Platform::Element;

// Turns its element about z and, when asked, flips it about y: the effects of a live table.
class Spinner : public Platform::Behaviour {
public:
    Spinner(float degreesPerSecond, bool flip) : speed(degreesPerSecond), flip(flip) {}

protected:
    void Update() override {
        const float step = speed * static_cast<float>(GetClock().DeltaTime());
        Platform::Vec3 rotation = GetElement().LocalRotation();
        (flip ? rotation.y : rotation.z) += step;
        GetElement().SetLocalRotation(rotation);
    }

private:
    float speed;
    bool flip;
};

// Counts up every frame, as a score does while it is being added.
class Counter : public Platform::Behaviour {
protected:
    void Update() override {
        GetElement().GetComponent<Platform::Text>()->SetText("Score " + std::to_string(++value));
    }

private:
    int value = 0;
};

std::vector<std::string> AllCards() {
    std::vector<std::string> cards;
    for (const char* suit : {"H", "S", "D", "C"}) {
        for (const char* rank :
             {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
            cards.push_back(std::string("Cards/") + rank + suit);
        }
    }
    cards.push_back("Cards/0J");
    cards.push_back("Cards/1J");
    return cards;
}

void BuildBusyTable(Platform::Engine& engine) {
    Element& canvas = engine.CreateRoot("Canvas");
    canvas.AddComponent<Platform::Canvas>();
    canvas.CreateChild("Felt").AddComponent<Platform::Image>("Themes/Default-Bg");
    canvas.Find("Felt")->SetSize({1920, 1080});

    for (int i = 0; i < 6; ++i) {
        Element& panel = canvas.CreateChild("Panel");
        panel.SetLocalPosition({-800.0f + 320.0f * static_cast<float>(i), 470, 0});
        panel.SetSize({280, 110});
        panel.AddComponent<Platform::Image>("UI/Panel-Dark")
            .SetBorder(Platform::NineSliceBorder{28, 28, 28, 28});
        Element& label = panel.CreateChild("Score");
        label.SetSize({260, 90});
        label.AddComponent<Platform::Text>("Score 0", 34);
        label.AddComponent<Counter>();
        Element& name = panel.CreateChild("Name");
        name.SetLocalPosition({0, -70, 0});
        name.SetSize({260, 40});
        name.AddComponent<Platform::Text>("Player " + std::to_string(i + 1), 26);
    }

    // Four fans of 13 or 14 cards, each card over its shadow; the two jokers glow.
    const std::vector<std::string> cards = AllCards();
    for (size_t i = 0; i < cards.size(); ++i) {
        const int row = static_cast<int>(i) / 14;
        const int column = static_cast<int>(i) % 14;
        const Platform::Vec3 position{-780.0f + 120.0f * static_cast<float>(column),
                                      260.0f - 230.0f * static_cast<float>(row), 0};
        Element& card = canvas.CreateChild("Card");
        card.SetLocalPosition(position);
        card.SetSize({150, 210});
        if (i + 2 >= cards.size()) {
            Element& glow = card.CreateChild("Glow");
            glow.SetSize({188, 262});
            glow.AddComponent<Platform::Image>("UI/Glow-Card");
            glow.AddComponent<Platform::Highlight>().SetBool(Platform::Highlight::kActive, true);
        }
        Element& shadow = card.CreateChild("Shadow");
        shadow.SetLocalPosition({0, -4, 0});
        shadow.SetSize({165, 231});
        shadow.AddComponent<Platform::Image>("Cards/Shadow-Spades");
        card.CreateChild("Face").AddComponent<Platform::Image>(cards[i]);
        card.Find("Face")->SetSize({150, 210});
        if (column == 13) {
            card.AddComponent<Spinner>(90.0f, row % 2 == 0);
        }
    }
}

struct Figures {
    double median = 0;
    double p99 = 0;
    double mean = 0;
    double cpuMedian = 0;
    double cpuP99 = 0;
};

// Milliseconds of CPU time this thread has used.
double ThreadCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

// The median and the 99th percentile of `times` (sorted here).
std::pair<double, double> MedianAndP99(std::vector<double>& times) {
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times[std::min(times.size() - 1, times.size() * 99 / 100)]};
}

Figures Measure(const std::string& scene, int width, int height, int frames, bool compositing,
                const std::string& screenshot) {
    Platform::Sdl::SdlHostOptions options;
    options.offscreen = true;
    options.sound = false;
    options.width = width;
    options.height = height;
    std::string error;
    auto host = Platform::Sdl::SdlHost::Create(options, error);
    if (!host) {
        std::fprintf(stderr, "sdl_draw_bench: %s\n", error.c_str());
        std::exit(1);
    }
    host->GetRenderer().SetCompositing(compositing);
    Platform::SceneManager& scenes = host->GetEngine().Scenes();
    scenes.RegisterScene("busy", BuildBusyTable);
    scenes.RegisterScene(Bench::kFourSeatTableScene, Bench::BuildFourSeatTable);
#if RUMMY_HAS_PREVIEWS
    RegisterPreviewScenes(scenes);
#endif
    scenes.LoadScene(scene);
    scenes.ProcessPendingLoad();
    // Warm-up: pictures decoded, caches filled.
    for (int i = 0; i < 10; ++i) {
        host->Frame(1.0 / 60);
        host->Present();
    }
    std::vector<double> times;
    std::vector<double> cpuTimes;
    times.reserve(static_cast<size_t>(frames));
    cpuTimes.reserve(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) {
        const auto start = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuMilliseconds();
        host->Frame(1.0 / 60);
        if (i + 1 == frames && !screenshot.empty()) {
            host->SaveScreenshot(screenshot);
        }
        host->Present();
        cpuTimes.push_back(ThreadCpuMilliseconds() - cpuStart);
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    Figures figures;
    for (const double t : times) {
        figures.mean += t / static_cast<double>(times.size());
    }
    std::tie(figures.median, figures.p99) = MedianAndP99(times);
    std::tie(figures.cpuMedian, figures.cpuP99) = MedianAndP99(cpuTimes);
    return figures;
}

}  // namespace

int main(int argc, char** argv) {
    int frames = 300;
    std::vector<std::pair<int, int>> sizes = {{1280, 720}, {1920, 1080}};
    std::string only;
    std::vector<bool> compositorModes = {true, false};
    std::string screenshot;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        if (flag == "--frames") {
            frames = std::max(1, std::atoi(argv[i + 1]));
        } else if (flag == "--sizes") {
            sizes.clear();
            std::string list = argv[i + 1];
            for (size_t start = 0; start < list.size();) {
                const size_t end = std::min(list.find(',', start), list.size());
                int w = 0, h = 0;
                if (std::sscanf(list.substr(start, end - start).c_str(), "%dx%d", &w, &h) == 2 &&
                    w > 0 && h > 0) {
                    sizes.emplace_back(w, h);
                }
                start = end + 1;
            }
        } else if (flag == "--scene") {
            only = argv[i + 1];
        } else if (flag == "--compositor" && std::string(argv[i + 1]) != "both") {
            compositorModes = {std::string(argv[i + 1]) == "on"};
        } else if (flag == "--screenshot") {
            screenshot = argv[i + 1];
        } else if (flag != "--compositor") {
            std::fprintf(stderr,
                         "usage: sdl_draw_bench [--frames N] [--sizes WxH,WxH] [--scene NAME] "
                         "[--compositor on|off|both] [--screenshot FILE]\n");
            return 2;
        }
    }
    if (std::getenv("RUMMY_ASSETS") == nullptr) {
        Platform::Resources::SetAssetsRoot(RUMMY_ASSETS_DIR);
    }
    std::vector<std::string> scenes = {"busy", Bench::kFourSeatTableScene};
#if RUMMY_HAS_PREVIEWS
    scenes.push_back(kPreviewFansScene);
    scenes.push_back(kPreviewEffectsScene);
#endif
    if (!only.empty()) {
        scenes = {only};
    }
    std::printf(
        "%-16s %-10s %-11s %8s %8s %8s %8s %8s   (ms per frame, software renderer, %d "
        "frames)\n",
        "scene", "size", "compositor", "median", "p99", "mean", "cpu med", "cpu p99", frames);
    for (const std::string& scene : scenes) {
        for (const auto& [width, height] : sizes) {
            for (const bool compositing : compositorModes) {
                const Figures f = Measure(scene, width, height, frames, compositing, screenshot);
                const std::string size = std::to_string(width) + "x" + std::to_string(height);
                std::printf("%-16s %-10s %-11s %8.2f %8.2f %8.2f %8.2f %8.2f\n", scene.c_str(),
                            size.c_str(), compositing ? "on" : "off", f.median, f.p99, f.mean,
                            f.cpuMedian, f.cpuP99);
            }
        }
    }
    return 0;
}
