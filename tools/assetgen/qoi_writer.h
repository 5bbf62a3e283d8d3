#pragma once
// Writes pictures as QOI files ("Quite OK Image", lossless RGBA; SDL_image reads it). The game
// decodes dozens of card pictures before it can show a table, and QOI decodes them about two and a
// half times faster than PNG, at a size not much larger.

#include <filesystem>
#include <string>

#include "draw.h"

namespace AssetGen {

// The canvas's colours unpremultiplied as cairo writes them to PNG, so both formats hold the same
// pixels. False, with the reason in `error`, when the file cannot be written.
bool WriteQoi(const std::filesystem::path& path, const Canvas& canvas, std::string& error);

}  // namespace AssetGen
