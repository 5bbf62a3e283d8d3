#include "platform/sdl/sdl_host.h"

#include <SDL_image.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/fonts/ttf_font_metrics.h"
#include "platform/sdl/screenshot.h"

namespace Platform::Sdl {
namespace {

constexpr int kMinimumWindowWidth = 320;   // below this the table's cards cannot be told apart
constexpr int kMinimumWindowHeight = 180;  // the same at 16:9
constexpr int kMaximumFrameRate = 240;
// The longest single sleep while idle; the wait is simply taken again after it.
constexpr double kLongestWaitSeconds = 3600;

double SecondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

std::vector<SDL_Rect> UsableDisplayBounds() {
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayUsableBounds(i, &bounds) == 0 && bounds.w > 0 && bounds.h > 0) {
            displays.push_back(bounds);
        }
    }
    return displays;
}

// With no display SDL falls back to a video driver that shows nothing; a window there is only
// wanted when SDL_VIDEODRIVER asks for it.
bool IsFallbackDriver() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    const bool invisible = driver != nullptr && (SDL_strcmp(driver, "offscreen") == 0 ||
                                                 SDL_strcmp(driver, "dummy") == 0);
    return invisible && (asked == nullptr || asked[0] == '\0');
}

// A Linux desktop names its display in DISPLAY (X11) or WAYLAND_DISPLAY. With neither, and no
// driver chosen through SDL_VIDEODRIVER, no window can be shown, and asking SDL would only put the
// Wayland library's complaint about XDG_RUNTIME_DIR on stderr.
std::optional<std::string> MissingDisplay() {
#if defined(__linux__) && !defined(__ANDROID__)
    const auto named = [](const char* variable) {
        const char* value = SDL_getenv(variable);
        return value != nullptr && value[0] != '\0';
    };
    if (!named("SDL_VIDEODRIVER") && !named("DISPLAY") && !named("WAYLAND_DISPLAY")) {
        return "neither DISPLAY nor WAYLAND_DISPLAY names a display";
    }
#endif
    return std::nullopt;
}

void SetIcon(SDL_Window* window, const std::string& sprite) {
    if (sprite.empty()) {
        return;
    }
    if (const std::optional<std::filesystem::path> path =
            Resources::Resolve(sprite, ResourceKind::Picture)) {
        if (SurfacePtr icon{IMG_Load(path->c_str())}) {
            SDL_SetWindowIcon(window, icon.get());
        }
    }
}

// Ctrl+Q ends the game as closing the window does.
bool IsQuitShortcut(const SDL_Event& event) {
    return event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_q &&
           (event.key.keysym.mod & KMOD_CTRL) != 0;
}

}  // namespace

SdlHost::SdlHost(const SdlHostOptions& options)
    : libraries(options.offscreen ? 0 : SDL_INIT_VIDEO) {}

std::unique_ptr<SdlHost> SdlHost::Create(const SdlHostOptions& options, std::string& error) {
    if (const std::optional<std::string> missing = MissingDisplay();
        missing && !options.offscreen) {
        error = *missing;
        return nullptr;
    }
    // Windows scales the windows of programs that do not say they handle density themselves.
    SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
    if (!options.appId.empty()) {
        // SDL 2 takes the class from its environment when the video driver starts, not from a
        // hint; a class the user set there is kept.
        setenv("SDL_VIDEO_X11_WMCLASS", options.appId.c_str(), 0);
        setenv("SDL_VIDEO_WAYLAND_WMCLASS", options.appId.c_str(), 0);
    }
    SDL_SetHint(SDL_HINT_APP_NAME, options.title.c_str());
    std::unique_ptr<SdlHost> host(new SdlHost(options));
    if (!host->libraries.Ok()) {
        error = host->libraries.Error();
        return nullptr;
    }
    const int width = std::max(options.width, 1);
    const int height = std::max(options.height, 1);
    if (options.offscreen) {
        host->target.reset(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
        if (host->target) {
            host->sdlRenderer.reset(SDL_CreateSoftwareRenderer(host->target.get()));
        }
    } else {
        if (IsFallbackDriver()) {
            error = std::string("SDL found only its ") + SDL_GetCurrentVideoDriver() + " driver";
            return nullptr;
        }
        SDL_Rect bounds{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height};
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (options.placement) {
            const std::vector<SDL_Rect> displays = UsableDisplayBounds();
            const WindowPlacement fitted = FitToDisplays(
                *options.placement, displays, {kMinimumWindowWidth, kMinimumWindowHeight});
            bounds = fitted.bounds;
            flags |= fitted.fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0;
        }
        host->window.reset(
            SDL_CreateWindow(options.title.c_str(), bounds.x, bounds.y, bounds.w, bounds.h, flags));
        if (!host->window) {
            error = SDL_GetError();
            return nullptr;
        }
        SDL_SetWindowMinimumSize(host->window.get(), kMinimumWindowWidth, kMinimumWindowHeight);
        host->windowedBounds = bounds;
        host->RememberWindowedBounds();
        SetIcon(host->window.get(), options.iconSprite);
        host->CreateWindowRenderer(options);
    }
    if (!host->sdlRenderer) {
        error = std::string("no renderer could be created: ") + SDL_GetError();
        return nullptr;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(host->sdlRenderer.get(), &info);
    Log::Info(std::string("Drawing with SDL's ") + (info.name != nullptr ? info.name : "?") +
              " renderer" +
              (options.offscreen
                   ? std::string(" off-screen")
                   : std::string(" on the ") + SDL_GetCurrentVideoDriver() + " video driver"));
    if (options.sound) {
        host->audio = std::make_shared<SdlAudio>();
    }
    // The software renderer draws into these pixels: off-screen the host's surface, in a window
    // the window's (asked each time: a new size gives a new surface).
    SdlHost* const self = host.get();
    host->renderer = std::make_shared<SdlRenderer>(host->sdlRenderer.get(), [self] {
        return self->target ? self->target.get() : SDL_GetWindowSurface(self->window.get());
    });
    host->engine = std::make_unique<Engine>();
    host->engine->SetRenderer(host->renderer);
    host->engine->SetFontMetrics(std::make_shared<Fonts::TtfFontMetrics>());
    if (host->audio) {
        host->engine->SetAudioBackend(host->audio);
    }
    host->input = std::make_unique<InputMapper>(host->engine->Events());
    if (options.frameStats) {
        host->stats = std::make_unique<FrameStats>();
    }
    host->UpdateScreenSize();
    SDL_AddEventWatch(&SdlHost::LifecycleWatch, host.get());
    host->watching = true;
    return host;
}

SdlHost::~SdlHost() {
    if (watching) {
        SDL_DelEventWatch(&SdlHost::LifecycleWatch, this);
    }
    // Scene objects get their last callbacks while the renderer and the sound still exist.
    input.reset();
    if (engine) {
        engine->Shutdown();
    }
    engine.reset();
    renderer.reset();
}

void SdlHost::CreateWindowRenderer(const SdlHostOptions& options) {
    const char* chosen = SDL_getenv("SDL_RENDER_DRIVER");
    const bool userChose = chosen != nullptr && chosen[0] != '\0';
    const Uint32 vsync = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (!options.softwareRendering || userChose) {
        sdlRenderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_ACCELERATED | vsync));
        if (sdlRenderer && !userChose) {
            if (const std::optional<std::string> rasteriser = SoftwareRasteriser()) {
                Log::Info("OpenGL is drawn by the processor here (" + *rasteriser +
                          "); SDL's software renderer draws instead");
                sdlRenderer.reset();
                foundSoftwareRasteriser = true;
            }
        }
    }
    if (!sdlRenderer) {
        // The window's own pixels, not a texture of yet another OpenGL context behind it.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        sdlRenderer.reset(SDL_CreateRenderer(window.get(), -1, SDL_RENDERER_SOFTWARE | vsync));
    }
}

std::optional<std::string> SdlHost::SoftwareRasteriser() const {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(sdlRenderer.get(), &info) != 0 || info.name == nullptr ||
        SDL_strncmp(info.name, "opengl", 6) != 0) {
        return std::nullopt;
    }
    // The renderer's context is current; glGetString is looked up as SDL itself does.
    using GetString = const unsigned char* (*)(unsigned);
    void* address = SDL_GL_GetProcAddress("glGetString");
    if (address == nullptr) {
        return std::nullopt;
    }
    GetString getString = nullptr;
    std::memcpy(&getString, &address, sizeof getString);
    constexpr unsigned kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(getString(kGlRenderer));
    if (name == nullptr) {
        return std::nullopt;
    }
    for (const char* software : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"}) {
        if (SDL_strstr(name, software) != nullptr) {
            return std::string(name);
        }
    }
    return std::nullopt;
}

int SdlHost::LifecycleWatch(void* data, SDL_Event* event) {
    auto* host = static_cast<SdlHost*>(data);
    if ((event->type == SDL_APP_WILLENTERBACKGROUND || event->type == SDL_APP_TERMINATING) &&
        host->onSuspend) {
        host->onSuspend();
    }
    return 1;
}

void SdlHost::UpdateScreenSize() {
    int pixelWidth = 0;
    int pixelHeight = 0;
    if (SDL_GetRendererOutputSize(sdlRenderer.get(), &pixelWidth, &pixelHeight) != 0) {
        return;
    }
    int windowWidth = pixelWidth;
    int windowHeight = pixelHeight;
    if (window) {
        SDL_GetWindowSize(window.get(), &windowWidth, &windowHeight);
    }
    const Vec2 pixels{static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    engine->SetScreenSize(pixels);
    input->SetScreen({static_cast<float>(windowWidth), static_cast<float>(windowHeight)}, pixels);
}

void SdlHost::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT || IsQuitShortcut(event)) {
            quitRequested = true;
        } else if (event.type == SDL_APP_WILLENTERBACKGROUND) {
            // The system takes the touches away with the screen.
            input->CancelAll();
        } else if (event.type == SDL_WINDOWEVENT) {
            HandleWindowEvent(event.window);
        } else if (event.type == SDL_RENDER_TARGETS_RESET ||
                   event.type == SDL_RENDER_DEVICE_RESET) {
            engine->Redraw();
        } else if (event.type != SDL_KEYDOWN || !HandleFullScreenKey(event.key)) {
            input->Handle(event);
        }
    }
}

void SdlHost::HandleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            UpdateScreenSize();
            RememberWindowedBounds();
            engine->Redraw();
            break;
        case SDL_WINDOWEVENT_MOVED:
            RememberWindowedBounds();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
            // Uncovered: the picture the window kept may be gone.
            engine->Redraw();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            input->CancelAll();
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // Nothing stays hovered by a mouse that is gone (a lit button, a raised card).
            engine->Events().QueueMouseLeave();
            break;
        default:
            break;
    }
}

bool SdlHost::HandleFullScreenKey(const SDL_KeyboardEvent& key) {
    const SDL_Keycode code = key.keysym.sym;
    const bool enter = code == SDLK_RETURN || code == SDLK_KP_ENTER;
    const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
    if (code != SDLK_F11 && !(enter && alt)) {
        return false;
    }
    if (key.repeat == 0) {
        ToggleFullScreen();
    }
    return true;
}

void SdlHost::ToggleFullScreen() {
    if (!window) {
        return;
    }
    const bool fullScreen = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0;
    if (SDL_SetWindowFullscreen(window.get(), fullScreen ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) !=
        0) {
        Log::Warning(std::string("Full screen could not be switched: ") + SDL_GetError());
    }
    engine->Redraw();
}

void SdlHost::RememberWindowedBounds() {
    // Full screen, maximised and minimised sizes are the desktop's, not the player's choice.
    constexpr Uint32 kNotChosen =
        SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED;
    if (!window || (SDL_GetWindowFlags(window.get()) & kNotChosen) != 0) {
        return;
    }
    SDL_GetWindowPosition(window.get(), &windowedBounds.x, &windowedBounds.y);
    SDL_GetWindowSize(window.get(), &windowedBounds.w, &windowedBounds.h);
}

std::optional<WindowPlacement> SdlHost::Placement() const {
    if (!window) {
        return std::nullopt;
    }
    return WindowPlacement{windowedBounds,
                           (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN) != 0};
}

void SdlHost::Frame(double seconds) {
    frameStart = SDL_GetPerformanceCounter();
    UpdateScreenSize();
    PumpEvents();
    engine->Frame(seconds);
}

void SdlHost::Present() {
    if (!engine->FrameDrew()) {
        if (stats) {
            stats->AddUnchangedFrame();
        }
        return;
    }
    SDL_RenderPresent(sdlRenderer.get());
    if (stats) {
        stats->AddDrawnFrame(SecondsSince(frameStart) * 1000);
    }
}

SurfacePtr SdlHost::ReadPixels() const {
    return Sdl::ReadPixels(sdlRenderer.get());
}

bool SdlHost::SaveScreenshot(const std::filesystem::path& file) const {
    SurfacePtr pixels = ReadPixels();
    return pixels && SavePng(*pixels, file);
}

void SdlHost::WaitForEvent(std::optional<double> seconds) {
    const double wait = std::min(seconds.value_or(kLongestWaitSeconds), kLongestWaitSeconds);
    // Rounded up, so a timer is not woken for a moment early and waited for again.
    const auto milliseconds = static_cast<int>(std::ceil(wait * 1000));
    if (milliseconds > 0) {
        SDL_WaitEventTimeout(nullptr, milliseconds);
    }
}

void SdlHost::Run() {
    const auto budget = [this] {
        return 1.0 / std::clamp(engine->TargetFrameRate(), 1, kMaximumFrameRate);
    };
    double delta = budget();
    while (!quitRequested) {
        const Uint64 start = SDL_GetPerformanceCounter();
        Frame(delta);
        Present();
        if (quitRequested) {
            break;
        }
        const std::optional<double> due = engine->NextFrameDue();
        // With vsync the present has already waited; otherwise sleep off the rest of the frame.
        const double spent = SecondsSince(start);
        if (spent < budget()) {
            SDL_Delay(static_cast<Uint32>((budget() - spent) * 1000));
        }
        delta = SecondsSince(start);
        if (due && *due <= 0) {
            continue;
        }
        // Nothing moves: the window keeps its picture until input or the engine's next timer.
        const Uint64 idleStart = SDL_GetPerformanceCounter();
        WaitForEvent(due ? std::optional<double>(*due - delta) : std::nullopt);
        engine->PassIdleTime(SecondsSince(idleStart));
    }
}

}  // namespace Platform::Sdl
