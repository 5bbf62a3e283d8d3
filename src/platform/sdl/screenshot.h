#pragma once
// Screenshots: what a renderer has drawn, read back and written as a PNG. Read before
// SDL_RenderPresent: after it the back buffer's content is undefined.

#include <SDL.h>

#include <filesystem>

#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {

// The whole drawing surface as an ARGB8888 surface; null when it cannot be read (logged).
SurfacePtr ReadPixels(SDL_Renderer* renderer);

// Writes the surface as a PNG; false when it cannot be written (logged).
bool SavePng(SDL_Surface& surface, const std::filesystem::path& file);

}  // namespace Platform::Sdl
