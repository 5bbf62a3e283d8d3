/*
 * Copies the renderer's pixels into a new surface and writes surfaces out as PNG files; a failure
 * at any step is logged with SDL's reason and returned as null or false.
 */
#include "platform/sdl/screenshot.h"

#include <SDL_image.h>

#include <string>

#include "platform/core/log.h"

namespace Platform::Sdl {

SurfacePtr ReadPixels(SDL_Renderer* renderer) {
    int width = 0;
    int height = 0;
    if (SDL_GetRendererOutputSize(renderer, &width, &height) != 0) {
        Log::Error(std::string("Screenshot: no drawing surface (") + SDL_GetError() + ")");
        return nullptr;
    }
    // The same format as the read below asks for, since SDL writes the pixels straight into this
    // memory, row by row at its pitch.
    SurfacePtr surface(
        SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    if (!surface || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                         surface->pixels, surface->pitch) != 0) {
        Log::Error(std::string("Screenshot: the pixels could not be read (") + SDL_GetError() +
                   ")");
        return nullptr;
    }
    return surface;
}

bool SavePng(SDL_Surface& surface, const std::filesystem::path& file) {
    // Blending leaves the drawn alpha a little under full in places; a screenshot is opaque.
    SurfacePtr opaque(SDL_ConvertSurfaceFormat(&surface, SDL_PIXELFORMAT_RGB24, 0));
    // IMG_GetError reads SDL's own error text, so the message also explains a failed conversion.
    if (!opaque || IMG_SavePNG(opaque.get(), file.c_str()) != 0) {
        Log::Error("Screenshot: " + file.string() + " could not be written (" + IMG_GetError() +
                   ")");
        return false;
    }
    return true;
}

}  // namespace Platform::Sdl
