/*
 * Keeps a window's place and two flags as integers in a key-value store, and fits a loaded
 * placement to a list of displays. Loading gives nothing or a placement with bounded numbers,
 * which FitToDisplays can then resize and recentre. The functions share no state beyond the store
 * the caller passes in.
 */
#include "platform/sdl/window_placement.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "platform/core/key_value_store.h"

namespace Platform::Sdl {
namespace {

constexpr const char* kXKey = "Window.X";
constexpr const char* kYKey = "Window.Y";
constexpr const char* kWidthKey = "Window.Width";
constexpr const char* kHeightKey = "Window.Height";
constexpr const char* kFullScreenKey = "Window.FullScreen";
constexpr const char* kSoftwareRenderingKey = "Window.SoftwareRendering";

// Less of a window than this on a display cannot be grabbed to drag it back.
constexpr int kReachableSide = 48;

// Half the int range leaves room to add a position and a size without overflow: 1073741823 twice
// is 2147483646, still an int.
int Clamped(int64_t value) {
    return static_cast<int>(std::clamp<int64_t>(value, std::numeric_limits<int>::min() / 2,
                                                std::numeric_limits<int>::max() / 2));
}

// The shared area in square units, but 0 unless both sides reach kReachableSide: a strip 47 by
// 1000 counts as nothing, 48 by 48 as 2304.
long Overlap(const SDL_Rect& a, const SDL_Rect& b) {
    SDL_Rect both;
    if (SDL_IntersectRect(&a, &b, &both) != SDL_TRUE) {
        return 0;
    }
    return both.w >= kReachableSide && both.h >= kReachableSide ? static_cast<long>(both.w) * both.h
                                                                : 0;
}

}  // namespace

std::optional<WindowPlacement> LoadWindowPlacement(const KeyValueStore& store) {
    for (const char* key : {kXKey, kYKey, kWidthKey, kHeightKey}) {
        if (!store.HasKey(key)) {
            return std::nullopt;
        }
    }
    WindowPlacement placement;
    placement.bounds = {Clamped(store.GetInt(kXKey)), Clamped(store.GetInt(kYKey)),
                        Clamped(store.GetInt(kWidthKey)), Clamped(store.GetInt(kHeightKey))};
    placement.fullScreen = store.GetInt(kFullScreenKey) == 1;
    return placement;
}

void SaveWindowPlacement(KeyValueStore& store, const WindowPlacement& placement) {
    store.SetInt(kXKey, placement.bounds.x);
    store.SetInt(kYKey, placement.bounds.y);
    store.SetInt(kWidthKey, placement.bounds.w);
    store.SetInt(kHeightKey, placement.bounds.h);
    store.SetInt(kFullScreenKey, placement.fullScreen ? 1 : 0);
}

bool LoadSoftwareRendering(const KeyValueStore& store) {
    return store.GetInt(kSoftwareRenderingKey) == 1;
}

void SaveSoftwareRendering(KeyValueStore& store, bool software) {
    store.SetInt(kSoftwareRenderingKey, software ? 1 : 0);
}

WindowPlacement FitToDisplays(WindowPlacement placement, std::span<const SDL_Rect> displays,
                              SDL_Point minimum) {
    if (displays.empty()) {
        return placement;
    }
    SDL_Rect& bounds = placement.bounds;
    // Among equals the first display wins, so with no overlap anywhere this is the first one.
    const auto best = std::max_element(displays.begin(), displays.end(),
                                       [&bounds](const SDL_Rect& a, const SDL_Rect& b) {
                                           return Overlap(bounds, a) < Overlap(bounds, b);
                                       });
    const bool reachable = Overlap(bounds, *best) > 0;
    const SDL_Rect& display = reachable ? *best : displays.front();
    // Taking the smaller of minimum and display keeps clamp's lower bound from passing its upper
    // one: a minimum of 800 on a display 640 wide gives 640.
    bounds.w = std::clamp(bounds.w, std::min(minimum.x, display.w), display.w);
    bounds.h = std::clamp(bounds.h, std::min(minimum.y, display.h), display.h);
    // Resizing keeps the top left corner, so it can lose the overlap: at x -2000, a width of 2100
    // cut to 1920 ends at -80, off a display starting at 0.
    if (!reachable || Overlap(bounds, display) == 0) {
        bounds.x = display.x + (display.w - bounds.w) / 2;
        bounds.y = display.y + (display.h - bounds.h) / 2;
    }
    return placement;
}

}  // namespace Platform::Sdl
