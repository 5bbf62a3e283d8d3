#pragma once
// WindowPlacement: where the game's window was and how large, kept between runs as local settings
// in the key-value store, and fitted back onto the displays there are when the game starts again.
//
// Stored keys (integers): "Window.X", "Window.Y", "Window.Width", "Window.Height" (the window
// as it was last shown in a window, in window units) and "Window.FullScreen" (1 when the game
// ended in full screen). Nothing is read unless all four of the first keys are there.
// "Window.SoftwareRendering" (1) remembers that OpenGL was found drawn by the processor, so later
// runs start SDL's software renderer straight away (sdl_host.h).

#include <SDL_rect.h>

#include <optional>
#include <span>

namespace Platform {
class KeyValueStore;
}

namespace Platform::Sdl {

struct WindowPlacement {
    SDL_Rect bounds{};  // position and size in window units
    bool fullScreen = false;

    friend bool operator==(const WindowPlacement& a, const WindowPlacement& b) {
        return SDL_RectEquals(&a.bounds, &b.bounds) == SDL_TRUE && a.fullScreen == b.fullScreen;
    }
};

std::optional<WindowPlacement> LoadWindowPlacement(const KeyValueStore& store);
// Writes the keys (the caller flushes the store).
void SaveWindowPlacement(KeyValueStore& store, const WindowPlacement& placement);

bool LoadSoftwareRendering(const KeyValueStore& store);
void SaveSoftwareRendering(KeyValueStore& store, bool software);

// The placement made to fit `displays` (their usable bounds): at most the size of the display it
// is mostly on and at least `minimum`; a window with too little on any display to be dragged
// back (a display unplugged since, a screen made smaller) is centred on the first one. With no
// display known it is left as it is.
WindowPlacement FitToDisplays(WindowPlacement placement, std::span<const SDL_Rect> displays,
                              SDL_Point minimum);

}  // namespace Platform::Sdl
