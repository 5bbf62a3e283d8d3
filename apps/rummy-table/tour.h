#pragma once
// rummy-table --tour DIR: a walk, off-screen, through every screen and dialog a player can reach,
// by real taps, drags and back presses through the engine's event system, writing one PNG per
// stop (DIR/<stop>.png).
//
// The walk starts from a first start on a fresh store in a temporary folder (the player's own data
// is not touched) with a fixed seed, the games played by the computer in the player's seat too,
// and the quickest game speed. A stop is one entry of the list in tour_stops.cpp: its name and how
// to get there from the stop before. A stop that cannot be reached within its time ends the tour
// with a message naming it, a picture of the screen at that moment (DIR/<stop>-stuck.png) and
// exit status 1.

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/sdl/sdl_host.h"

namespace RummyTable {

// What a stop's way there can do: taps and drags on named elements, the back key, and waits for
// a scene, an element or a dialog to show. Every wait runs frames of game time; false when time
// ran out.
class TourGuide {
public:
    static constexpr double kDefaultWait = 30;  // seconds of game time

    explicit TourGuide(Platform::Sdl::SdlHost& host) : host(host) {}

    Platform::Engine& GetEngine() { return host.GetEngine(); }

    // The active elements of that name, in drawing order (the last one lies on top).
    std::vector<Platform::Element*> Named(std::string_view name) const;
    // Taps the element of that name on top (or the `index`th from the first), centre.
    bool Tap(std::string_view name);
    bool TapNth(std::string_view name, size_t index);
    bool TapElement(const Platform::Element& element);
    // Presses on the element and drags it by `by` canvas units.
    bool Drag(std::string_view name, Platform::Vec2 by);
    void Back();

    bool WaitFor(const std::function<bool()>& condition, double seconds = kDefaultWait);
    bool WaitForScene(std::string_view scene, double seconds = kDefaultWait);
    bool WaitForElement(std::string_view name, double seconds = kDefaultWait);
    // A behaviour of exactly that type, enabled.
    bool WaitForBehaviour(const std::type_info& type, double seconds = kDefaultWait);
    template <class T>
    bool WaitFor(double seconds = kDefaultWait) {
        return WaitForBehaviour(typeid(T), seconds);
    }
    // Whether a behaviour of exactly that type is enabled now.
    bool HasBehaviour(const std::type_info& type) const;
    template <class T>
    bool Has() const {
        return HasBehaviour(typeid(T));
    }
    bool InScene(std::string_view scene);
    // Lets animations settle.
    void Wait(double seconds);

    // One frame of game time, shown.
    void Step();
    bool Shoot(const std::filesystem::path& file);

private:
    Platform::Vec2 ScreenPixel(const Platform::Element& element) const;

    Platform::Sdl::SdlHost& host;
    // For the log: when the last tap ended, and the scene drawn last.
    std::chrono::steady_clock::time_point lastTap = std::chrono::steady_clock::now();
    std::string drawnScene;
};

struct TourStop {
    const char* name;  // the picture's name, DIR/<name>.png
    std::function<bool(TourGuide&)> reach;
};

// The stops, in the order they are visited.
const std::vector<TourStop>& TourStops();

// Walks every stop and writes its picture into `dir` (created when missing); the exit status.
int RunTour(Platform::Sdl::SdlHost& host, const std::filesystem::path& dir);

}  // namespace RummyTable
