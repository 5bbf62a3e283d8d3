#pragma once
// SdlHost: the SDL2 backend. Owns a scene engine and gives it a window (or an off-screen
// surface), a renderer, input and sound, and runs its frame loop.
//
// - Window: resizable, high-density aware (SDL_WINDOW_ALLOW_HIGHDPI). The engine's screen is the
//   renderer's output in pixels (SDL_GetRendererOutputSize, not the window size), brought up to
//   date before every frame, so the canvas scaler lays out crisply for any size and density.
//   It opens where `placement` says (fitted to the displays there are now) and Placement() tells
//   where it is, so the game can remember it (window_placement.h). F11 and Alt+Enter switch
//   between the window and full screen (the desktop's own resolution, so nothing is rescaled).
// - Renderer: accelerated with vsync where there is one, else SDL's software renderer. OpenGL
//   that the processor draws (Mesa's llvmpipe on a machine without a graphics card) counts as
//   none: SDL's software renderer is faster at this game and starts in a fraction of the time.
//   Finding that out costs an OpenGL start, so the game remembers it (softwareRendering) unless
//   SDL_RENDER_DRIVER chooses.
// - Off-screen: the software renderer draws into a surface in memory; no display, no video
//   driver. Screenshots read the pixels back (see screenshot.h).
// - The frame loop (Run) runs the engine at its target frame rate while anything moves: vsync
//   paces it where present, a sleep otherwise. When nothing changes (Engine::NextFrameDue) it
//   sleeps until the next event or the engine's next timer, and the window keeps its picture;
//   the time slept passes on the engine's clock as idle time. Frame(seconds) runs one frame
//   without presenting, for screenshots and tests: events are handled, then the engine frame
//   draws if anything changed; Present shows it (and does nothing for a frame that drew nothing).
// - With `frameStats`, every frame's time from its start to its picture presented is recorded
//   (frame_stats.h).
// - Phones send the game to the background or end it without further notice: the suspend
//   handler runs inside SDL's event watch for SDL_APP_WILLENTERBACKGROUND and
//   SDL_APP_TERMINATING, so stored data can be flushed in time.
// - Closing the window, Ctrl+Q, SIGINT or SIGTERM ends Run (and sets QuitRequested in Frame);
//   the caller flushes what it stores after it.
// Main thread only.

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/scene/engine_core.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/input_mapper.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_handles.h"
#include "platform/sdl/sdl_libraries.h"
#include "platform/sdl/sdl_renderer.h"
#include "platform/sdl/window_placement.h"

namespace Platform::Sdl {

struct SdlHostOptions {
    std::string title = "Rummy Table";
    int width = 1280;  // window units, or pixels off-screen
    int height = 720;
    // Where the window was last time; it then opens there with that size (not width and height).
    std::optional<WindowPlacement> placement;
    bool offscreen = false;
    bool frameStats = false;
    // Straight to SDL's software renderer: OpenGL was found to be drawn by the processor before.
    bool softwareRendering = false;
    bool vsync = true;
    bool sound = true;
    std::string iconSprite;  // a picture resource for the window icon; none when empty
    // The desktop's name for the program (X11 window class, Wayland app id), so the task switcher
    // matches the window to its launcher and icon; SDL's own choice when empty.
    std::string appId;
};

class SdlHost {
public:
    // Null when no display (or renderer) can be had; `error` then says why in one line. SDL's
    // invisible drivers ("offscreen", "dummy") count as a display only when SDL_VIDEODRIVER
    // names them.
    static std::unique_ptr<SdlHost> Create(const SdlHostOptions& options, std::string& error);
    SdlHost(const SdlHost&) = delete;
    SdlHost& operator=(const SdlHost&) = delete;
    ~SdlHost();

    Engine& GetEngine() { return *engine; }
    SdlRenderer& GetRenderer() { return *renderer; }
    InputMapper& Input() { return *input; }
    // Null when sound was not asked for.
    SdlAudio* Audio() { return audio.get(); }
    SDL_Renderer* RawRenderer() const { return sdlRenderer.get(); }
    bool IsOffscreen() const { return window == nullptr; }

    void Frame(double seconds);
    void Present();
    // Null unless frame statistics were asked for.
    const FrameStats* Stats() const { return stats.get(); }
    // The pixels of the frame drawn last; between Frame and Present.
    SurfacePtr ReadPixels() const;
    bool SaveScreenshot(const std::filesystem::path& file) const;

    void Run();
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }

    // The window's place and size as last shown in a window, and whether it is in full screen now;
    // nothing off-screen.
    std::optional<WindowPlacement> Placement() const;
    void ToggleFullScreen();
    // This run found OpenGL drawn by the processor and draws with SDL's software renderer.
    bool FoundSoftwareRasteriser() const { return foundSoftwareRasteriser; }

    void SetSuspendHandler(std::function<void()> handler) { onSuspend = std::move(handler); }

private:
    explicit SdlHost(const SdlHostOptions& options);
    static int LifecycleWatch(void* host, SDL_Event* event);
    void CreateWindowRenderer(const SdlHostOptions& options);
    // The name of the OpenGL driver when the processor draws it; nothing for a graphics card.
    std::optional<std::string> SoftwareRasteriser() const;
    void PumpEvents();
    void HandleWindowEvent(const SDL_WindowEvent& event);
    // F11 and Alt+Enter; true when the key was one of them.
    bool HandleFullScreenKey(const SDL_KeyboardEvent& key);
    void UpdateScreenSize();
    void RememberWindowedBounds();
    // Sleeps until an event arrives or `seconds` have passed (for ever without them).
    void WaitForEvent(std::optional<double> seconds);

    SdlLibraries libraries;
    WindowPtr window;
    SurfacePtr target;  // the off-screen drawing surface
    RendererPtr sdlRenderer;
    std::shared_ptr<SdlAudio> audio;
    std::shared_ptr<SdlRenderer> renderer;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<InputMapper> input;
    std::function<void()> onSuspend;
    std::unique_ptr<FrameStats> stats;
    Uint64 frameStart = 0;
    SDL_Rect windowedBounds{};
    bool watching = false;
    bool foundSoftwareRasteriser = false;
    bool quitRequested = false;
};

}  // namespace Platform::Sdl
