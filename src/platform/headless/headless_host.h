#pragma once
// The headless backend: runs the scene engine with no window, no sound device and no clock of the
// machine, for tests and tools.
//
// - Time: every frame lasts exactly FrameTime() seconds (1/60 unless set), so runs repeat exactly.
// - Step(n) runs n frames; RunFor(s) runs the whole frames that cover s seconds; RunUntil stops at
//   the first frame after which a condition holds.
// - Input is given in canvas units of the topmost canvas (the screen is 1920x1080 pixels unless
//   set, which maps one canvas unit to one pixel). PointerDown/Move/Up and KeyDown only queue
//   input for the next frame; Tap, Drag and PressBack also run the frames they need.
// - Sounds: the audio backend records every clip started and every voice stopped.
// - Drawing: the renderer keeps the last frame's draw list.
// - Text is measured with the game's fonts, as the SDL backend draws it (font_metrics.h).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/audio_backend.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/event_system.h"
#include "platform/scene/renderer.h"

namespace Platform::Headless {

struct RecordedSound {
    uint64_t voice = 0;
    std::string clip;
    float volume = 0;
    uint64_t frame = 0;
};

class RecordingAudio : public AudioBackend {
public:
    explicit RecordingAudio(const Clock& clock) : clock(clock) {}
    void Play(uint64_t voice, std::string_view clip, float volume) override;
    void Stop(uint64_t voice) override;
    void StopAll() override { ++allStopped; }

    const std::vector<RecordedSound>& Started() const { return started; }
    const std::vector<uint64_t>& Stopped() const { return stopped; }
    // How often every voice was silenced at once.
    int AllStopped() const { return allStopped; }
    void Clear();

private:
    const Clock& clock;
    std::vector<RecordedSound> started;
    std::vector<uint64_t> stopped;
    int allStopped = 0;
};

class CapturingRenderer : public Renderer {
public:
    void Draw(const DrawFrame& frame) override {
        last = frame;
        ++framesDrawn;
    }
    const DrawFrame& Last() const { return last; }
    uint64_t FramesDrawn() const { return framesDrawn; }

private:
    DrawFrame last;
    uint64_t framesDrawn = 0;
};

class HeadlessHost {
public:
    static constexpr double kDefaultFrameTime = 1.0 / 60;

    explicit HeadlessHost(Vec2 screenSize = {Engine::kReferenceWidth, Engine::kReferenceHeight},
                          double frameTime = kDefaultFrameTime);
    HeadlessHost(const HeadlessHost&) = delete;
    HeadlessHost& operator=(const HeadlessHost&) = delete;

    Engine& GetEngine() { return *engine; }
    double FrameTime() const { return frameTime; }
    // A window resized between frames.
    void SetScreenSize(Vec2 pixels) { engine->SetScreenSize(pixels); }
    void SetFrameTime(double seconds);

    void Step(int frames = 1);
    void RunFor(double seconds);
    // Runs frames until `condition` holds after one (true), or `timeoutSeconds` have run (false).
    bool RunUntil(const std::function<bool()>& condition, double timeoutSeconds);

    // Input, in canvas units of the topmost canvas.
    Vec2 CanvasToScreen(Vec2 canvasPoint) const;
    void PointerDown(Vec2 canvasPoint, int pointerId = 0);
    void PointerMove(Vec2 canvasPoint, int pointerId = 0);
    void PointerUp(Vec2 canvasPoint, int pointerId = 0);
    void MouseMove(Vec2 canvasPoint);
    void KeyDown(Key key, bool shift = false);
    // Press, one frame, release, one frame.
    void Tap(Vec2 canvasPoint, int pointerId = 0);
    // Press at `from`, one frame; `moves` equal steps to `to`, one frame each; release, one frame.
    void Drag(Vec2 from, Vec2 to, int moves = 5, int pointerId = 0);
    // The mouse wheel turned `notches` at the point (y away from the user), then one frame.
    void Scroll(Vec2 canvasPoint, Vec2 notches);
    // The key, then one frame.
    void PressKey(Key key, bool shift = false);
    // The back key, then one frame.
    void PressBack() { PressKey(Key::Escape); }

    // Look-up for tests.
    Element* Find(std::string_view path) const { return engine->FindElement(path); }
    Element* FindByName(std::string_view name) const { return engine->FindByName(name); }
    // The topmost raycast target under a canvas point.
    Element* ElementAt(Vec2 canvasPoint) const;

    const std::vector<RecordedSound>& SoundsStarted() const { return audio->Started(); }
    std::vector<std::string> ClipsStarted() const;
    const std::vector<uint64_t>& VoicesStopped() const { return audio->Stopped(); }
    int AllVoicesStopped() const { return audio->AllStopped(); }
    void ClearSounds() { audio->Clear(); }
    const DrawFrame& LastDrawFrame() const { return renderer->Last(); }

private:
    std::unique_ptr<Engine> engine;
    std::shared_ptr<RecordingAudio> audio;
    std::shared_ptr<CapturingRenderer> renderer;
    double frameTime;
};

}  // namespace Platform::Headless
