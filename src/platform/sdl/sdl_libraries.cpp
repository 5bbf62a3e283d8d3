#include "platform/sdl/sdl_libraries.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

namespace Platform::Sdl {
namespace {

int& Holders() {
    static int holders = 0;
    return holders;
}

}  // namespace

SdlLibraries::SdlLibraries(uint32_t requested) {
    if (Holders()++ == 0) {
        // Names the game to the sound server and the window manager.
        SDL_SetHint(SDL_HINT_APP_NAME, "Rummy Table");
        // SIGINT and SIGTERM become SDL_QUIT, the same orderly end as closing the window (the
        // store is flushed), whatever the environment says; a signal the process was started
        // ignoring (nohup) stays ignored.
        SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "0", SDL_HINT_OVERRIDE);
        if (IMG_Init(IMG_INIT_PNG) == 0) {
            error = std::string("SDL_image cannot read PNG files: ") + IMG_GetError();
            return;
        }
    }
    if (TTF_Init() != 0) {
        error = std::string("SDL_ttf could not start: ") + TTF_GetError();
        return;
    }
    const uint32_t wanted = requested | SDL_INIT_EVENTS;
    if (SDL_InitSubSystem(wanted) != 0) {
        error = SDL_GetError();
        TTF_Quit();
        return;
    }
    subsystems = wanted;
    ok = true;
}

SdlLibraries::~SdlLibraries() {
    if (ok) {
        SDL_QuitSubSystem(subsystems);
        TTF_Quit();
    }
    if (--Holders() == 0) {
        IMG_Quit();
        SDL_Quit();
    }
}

}  // namespace Platform::Sdl
