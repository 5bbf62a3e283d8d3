#pragma once
// Reads JPEG pictures (the table felts) with libjpeg straight into ARGB8888 surfaces. IMG_Load
// gives RGB rows that then need a second surface and a conversion pass over every pixel; for a
// 1920x1080 felt that doubles the time before a table can be shown.

#include <filesystem>
#include <string>

#include "platform/sdl/sdl_handles.h"

namespace Platform::Sdl {

// The picture, opaque; null with the reason in `error` when the file cannot be read as JPEG.
SurfacePtr ReadJpeg(const std::filesystem::path& path, std::string& error);

}  // namespace Platform::Sdl
