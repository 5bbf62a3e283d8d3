/*
 * Pairs TTF_Init with TTF_Quit, quitting only after a successful start so that SDL_ttf's user
 * count stays balanced.
 */
#include "platform/fonts/ttf_library.h"

#include <string>

#include "platform/core/log.h"

namespace Platform::Fonts {

TtfLibrary::TtfLibrary() {
    ok = TTF_Init() == 0;
    if (!ok) {
        Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
}

TtfLibrary::~TtfLibrary() {
    if (ok) {
        TTF_Quit();
    }
}

}  // namespace Platform::Fonts
