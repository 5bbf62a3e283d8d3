/*
 * Plays the part of a player's hand: finds elements by name in the live tree, turns their
 * positions into screen pixels, queues pointer or key events and runs frames. Step is the clock
 * for all of it: waits count its fixed slices of game time, so their limits do not depend on how
 * fast the machine draws. RunTour takes one TourGuide through the stops in order, each beginning
 * on the screen the one before left, which is why the first failure ends the walk.
 */
#include "tour.h"

#include <cstdio>
#include <system_error>

#include "platform/core/log.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/canvas.h"
#include "platform/scene/event_system.h"
#include "platform/scene/scene_manager.h"
#include "platform/sdl/screenshot.h"

namespace RummyTable {

namespace {

// Game time per frame of the walk: animations play as at 20 frames a second.
constexpr double kFrameTime = 1.0 / 20;
// One frame each, so the moves of a drag take 8 x 0.05 = 0.4 seconds of game time.
constexpr int kDragMoves = 8;
constexpr int kPointer = 0;

void Collect(Platform::Element& element, std::string_view name,
             std::vector<Platform::Element*>& found) {
    // Leaves out the whole subtree, so nothing below a hidden or dying element is found.
    if (!element.ActiveInHierarchy() || element.IsPendingDestroy()) {
        return;
    }
    if (element.Name() == name) {
        found.push_back(&element);
    }
    // Parents come before their children, and a match does not end the search below it.
    for (Platform::Element* child : element.ChildrenSnapshot()) {
        Collect(*child, name, found);
    }
}

}  // namespace

std::vector<Platform::Element*> TourGuide::Named(std::string_view name) const {
    std::vector<Platform::Element*> found;
    for (Platform::Element* root : host.GetEngine().CanvasRoots()) {
        Collect(*root, name, found);
    }
    return found;
}

Platform::Vec2 TourGuide::ScreenPixel(const Platform::Element& element) const {
    const Platform::Vec3 at = element.WorldPosition();
    const auto* canvas =
        const_cast<Platform::Element&>(element).Root().GetComponent<Platform::Canvas>();
    return canvas != nullptr ? canvas->CanvasToScreen({at.x, at.y}) : Platform::Vec2{};
}

bool TourGuide::TapElement(const Platform::Element& element) {
    Platform::EventSystem& events = host.GetEngine().Events();
    // Worked out once, before any frame runs: the press may move the element, and the release
    // belongs on the same pixel.
    const Platform::Vec2 pixel = ScreenPixel(element);
    events.QueuePointerDown(kPointer, pixel);
    // Press and release go into separate frames, so a tap takes two of them.
    Step();
    events.QueuePointerUp(kPointer, pixel);
    Step();
    lastTap = std::chrono::steady_clock::now();
    // Says that the tap was sent, not that anything answered it; callers wait for the effect.
    return true;
}

bool TourGuide::Tap(std::string_view name) {
    const std::vector<Platform::Element*> found = Named(name);
    return !found.empty() && TapElement(*found.back());
}

bool TourGuide::TapNth(std::string_view name, size_t index) {
    const std::vector<Platform::Element*> found = Named(name);
    return index < found.size() && TapElement(*found[index]);
}

bool TourGuide::Drag(std::string_view name, Platform::Vec2 by) {
    const std::vector<Platform::Element*> found = Named(name);
    if (found.empty()) {
        return false;
    }
    Platform::Element& element = *found.back();
    const auto* canvas = element.Root().GetComponent<Platform::Canvas>();
    if (canvas == nullptr) {
        return false;
    }
    Platform::EventSystem& events = host.GetEngine().Events();
    // The start is fixed here, so that an element following the pointer does not shift the rest of
    // the path.
    const Platform::Vec3 at = element.WorldPosition();
    events.QueuePointerDown(kPointer, canvas->CanvasToScreen({at.x, at.y}));
    Step();
    for (int move = 1; move <= kDragMoves; ++move) {
        // For a drag by -1400 the moves land at -175, -350 and so on to -1400; the release repeats
        // the last point. The cast keeps the division from being an integer one, which would give
        // 0 until the last move.
        const float part = static_cast<float>(move) / kDragMoves;
        events.QueuePointerMove(kPointer,
                                canvas->CanvasToScreen({at.x + by.x * part, at.y + by.y * part}));
        Step();
    }
    events.QueuePointerUp(kPointer, canvas->CanvasToScreen({at.x + by.x, at.y + by.y}));
    Step();
    return true;
}

void TourGuide::Back() {
    host.GetEngine().Events().QueueKeyDown(Platform::Key::Escape);
    Step();
}

bool TourGuide::WaitFor(const std::function<bool()>& condition, double seconds) {
    // The condition is tested before each frame, so one that already holds costs no time. The
    // default 30 seconds come to about 600 frames.
    for (double waited = 0; waited <= seconds; waited += kFrameTime) {
        if (condition()) {
            return true;
        }
        Step();
    }
    // The last frame may have met the condition after the loop's final test.
    return condition();
}

// The name alone is not enough: a scene counts only once no load is running.
bool TourGuide::InScene(std::string_view scene) {
    return host.GetEngine().Scenes().ActiveSceneName() == scene &&
           !host.GetEngine().Scenes().IsLoading();
}

bool TourGuide::WaitForScene(std::string_view scene, double seconds) {
    return WaitFor([this, scene] { return InScene(scene); }, seconds);
}

bool TourGuide::WaitForElement(std::string_view name, double seconds) {
    return WaitFor([this, name] { return !Named(name).empty(); }, seconds);
}

bool TourGuide::HasBehaviour(const std::type_info& type) const {
    for (Platform::Element* root : host.GetEngine().Roots()) {
        for (Platform::Behaviour* behaviour :
             root->GetComponentsInChildren<Platform::Behaviour>()) {
            // typeid of the dereferenced pointer gives the object's real class, so a derived class
            // does not match. A behaviour on an element about to be destroyed counts as gone,
            // which lets a wait for a dialog to close end.
            if (typeid(*behaviour) == type && behaviour->IsActiveAndEnabled() &&
                !behaviour->GetElement().IsPendingDestroy()) {
                return true;
            }
        }
    }
    return false;
}

bool TourGuide::WaitForBehaviour(const std::type_info& type, double seconds) {
    // The type is captured by reference because std::type_info cannot be copied; the lambda is
    // used only during this call.
    return WaitFor([this, &type] { return HasBehaviour(type); }, seconds);
}

void TourGuide::Wait(double seconds) {
    for (double waited = 0; waited < seconds; waited += kFrameTime) {
        Step();
    }
}

void TourGuide::Step() {
    host.Frame(kFrameTime);
    host.Present();
    // How long a tap takes to bring up a scene (its fade included), in real time.
    const std::string& scene = host.GetEngine().Scenes().ActiveSceneName();
    // While no frame has drawn, drawnScene stays as it was and the next Step tries again, so each
    // change of scene is logged once.
    if (scene != drawnScene && host.GetEngine().FrameDrew()) {
        drawnScene = scene;
        const std::chrono::duration<double, std::milli> since =
            std::chrono::steady_clock::now() - lastTap;
        Platform::Log::Info("Tour: " + scene + " first drawn " + std::to_string(since.count()) +
                            " ms after the last tap");
    }
}

bool TourGuide::Shoot(const std::filesystem::path& file) {
    // The picture is a whole one, whether or not anything changed.
    host.GetEngine().Redraw();
    host.Frame(kFrameTime);
    // Read between Frame and Present, since SDL does not promise the drawn picture after
    // presenting. Taking a picture also moves the game on by one frame.
    Platform::Sdl::SurfacePtr pixels = host.ReadPixels();
    host.Present();
    return pixels && Platform::Sdl::SavePng(*pixels, file);
}

int RunTour(Platform::Sdl::SdlHost& host, const std::filesystem::path& dir) {
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    // The error code decides, because create_directories also returns false for a folder that
    // already exists.
    if (error) {
        std::fprintf(stderr, "rummy-table: the tour cannot write into %s: %s\n",
                     dir.string().c_str(), error.message().c_str());
        return 1;
    }
    TourGuide guide(host);
    for (const TourStop& stop : TourStops()) {
        if (!stop.reach(guide)) {
            // Where it got stuck, for whoever mends the way there.
            const std::filesystem::path stuck = dir / (std::string(stop.name) + "-stuck.png");
            // The joined text is a temporary that lives until the end of the whole call, so its
            // c_str() is still valid while fprintf runs.
            std::fprintf(
                stderr, "rummy-table: the tour could not reach the stop %s%s\n", stop.name,
                guide.Shoot(stuck) ? (" (the screen then: " + stuck.string() + ")").c_str() : "");
            return 1;
        }
        const std::filesystem::path file = dir / (std::string(stop.name) + ".png");
        if (!guide.Shoot(file)) {
            std::fprintf(stderr, "rummy-table: the tour could not write %s\n",
                         file.string().c_str());
            return 1;
        }
        // Finished pictures are listed on stdout and failures go to stderr, so the two can be
        // separated.
        std::printf("%s\n", file.string().c_str());
    }
    return 0;
}

}  // namespace RummyTable
