/*
 * Drives an Engine frame by frame without a window, with a recording audio backend, a capturing
 * renderer and real font metrics. Input calls take canvas points, turn them into screen points and
 * queue events on the engine. PointerDown, PointerMove, PointerUp, MouseMove and KeyDown only
 * queue, so the caller must Step afterwards; Tap, Drag, Scroll and PressKey step by themselves.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <cmath>

#include "platform/fonts/ttf_font_metrics.h"
#include "platform/scene/canvas.h"

namespace Platform::Headless {

void RecordingAudio::Play(uint64_t voice, std::string_view clip, float volume) {
    // The frame number is stored with the sound, so its start can be placed in time. The clip name
    // is copied because the view may not outlive the call.
    started.push_back({voice, std::string(clip), volume, clock.FrameCount()});
}

void RecordingAudio::Stop(uint64_t voice) {
    stopped.push_back(voice);
}

void RecordingAudio::Clear() {
    started.clear();
    stopped.clear();
    allStopped = 0;
}

// The recorder takes the engine's clock, so the engine must be initialised before audio.
HeadlessHost::HeadlessHost(Vec2 screenSize, double frameTime)
    : engine(std::make_unique<Engine>()),
      audio(std::make_shared<RecordingAudio>(engine->GetClock())),
      renderer(std::make_shared<CapturingRenderer>()),
      frameTime(frameTime) {
    engine->SetScreenSize(screenSize);
    engine->SetAudioBackend(audio);
    engine->SetRenderer(renderer);
    engine->SetFontMetrics(std::make_shared<Fonts::TtfFontMetrics>());
    SetFrameTime(frameTime);
}

void HeadlessHost::SetFrameTime(double seconds) {
    // The floor keeps the divisions by frameTime in RunFor and RunUntil away from zero.
    frameTime = std::max(seconds, 1e-4);
}

void HeadlessHost::Step(int frames) {
    for (int i = 0; i < frames; ++i) {
        engine->Frame(frameTime);
    }
}

void HeadlessHost::RunFor(double seconds) {
    // Partial frames round up: 3.5 frames run as 4. The small subtraction stops rounding noise
    // from adding one, so 3.0000000001 runs as 3.
    Step(static_cast<int>(std::ceil(seconds / frameTime - 1e-6)));
}

bool HeadlessHost::RunUntil(const std::function<bool()>& condition, double timeoutSeconds) {
    const int limit = static_cast<int>(std::ceil(timeoutSeconds / frameTime - 1e-6));
    for (int i = 0; i < limit; ++i) {
        // The condition is tested after each frame, never before the first, so one that already
        // holds still costs a frame and a timeout of 0 returns false untested.
        Step();
        if (condition()) {
            return true;
        }
    }
    return false;
}

Vec2 HeadlessHost::CanvasToScreen(Vec2 canvasPoint) const {
    const std::vector<Element*> canvases = engine->CanvasRoots();
    if (!canvases.empty()) {
        // The last canvas root decides the mapping when there are several.
        return canvases.back()->GetComponent<Canvas>()->CanvasToScreen(canvasPoint);
    }
    const Vec2 screen = engine->ScreenSize();
    // Without a canvas the origin is the screen centre with y upwards: on an 800 by 600 screen,
    // (100, 50) becomes (500, 250).
    return {screen.x / 2 + canvasPoint.x, screen.y / 2 - canvasPoint.y};
}

void HeadlessHost::PointerDown(Vec2 canvasPoint, int pointerId) {
    engine->Events().QueuePointerDown(pointerId, CanvasToScreen(canvasPoint), PointerKind::Touch);
}

void HeadlessHost::PointerMove(Vec2 canvasPoint, int pointerId) {
    engine->Events().QueuePointerMove(pointerId, CanvasToScreen(canvasPoint), PointerKind::Touch);
}

void HeadlessHost::PointerUp(Vec2 canvasPoint, int pointerId) {
    engine->Events().QueuePointerUp(pointerId, CanvasToScreen(canvasPoint), PointerKind::Touch);
}

void HeadlessHost::MouseMove(Vec2 canvasPoint) {
    engine->Events().QueuePointerMove(kMousePointerId, CanvasToScreen(canvasPoint),
                                      PointerKind::Mouse);
}

void HeadlessHost::Scroll(Vec2 canvasPoint, Vec2 notches) {
    engine->Events().QueueScroll(CanvasToScreen(canvasPoint), notches);
    Step();
}

void HeadlessHost::KeyDown(Key key, bool shift) {
    engine->Events().QueueKeyDown(key, shift);
}

void HeadlessHost::Tap(Vec2 canvasPoint, int pointerId) {
    PointerDown(canvasPoint, pointerId);
    // Puts press and release in separate frames.
    Step();
    PointerUp(canvasPoint, pointerId);
    Step();
}

void HeadlessHost::Drag(Vec2 from, Vec2 to, int moves, int pointerId) {
    PointerDown(from, pointerId);
    Step();
    // At least one move is made, and the last one lands on the end point before the release. With
    // 4 moves from x 0 to 100 the pointer visits 25, 50, 75 and 100, and the drag takes 6 frames.
    const int count = std::max(moves, 1);
    for (int i = 1; i <= count; ++i) {
        PointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(count)),
                    pointerId);
        Step();
    }
    PointerUp(to, pointerId);
    Step();
}

void HeadlessHost::PressKey(Key key, bool shift) {
    KeyDown(key, shift);
    Step();
}

Element* HeadlessHost::ElementAt(Vec2 canvasPoint) const {
    // Asks the event system directly, without queueing input or running a frame.
    return engine->Events().Raycast(CanvasToScreen(canvasPoint)).element;
}

std::vector<std::string> HeadlessHost::ClipsStarted() const {
    std::vector<std::string> clips;
    for (const RecordedSound& sound : audio->Started()) {
        clips.push_back(sound.clip);
    }
    return clips;
}

}  // namespace Platform::Headless
