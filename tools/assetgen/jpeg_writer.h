#pragma once
// Writes opaque pictures as JPEG files. The table felts are fine noise over a smooth lamp light:
// as PNG they are large and slow to decode (the game waits for the felt before it shows a table),
// while a JPEG of high quality with full-resolution colour decodes several times faster and shows
// no difference at their size.

#include <filesystem>
#include <string>

#include "draw.h"

namespace AssetGen {

inline constexpr int kPhotoQuality = 92;

// The canvas's colours as they lie (an opaque canvas: its alpha is not kept), baseline JPEG at
// `quality` (1-100), no chroma subsampling. False, with the reason in `error`, when the file
// cannot be written.
bool WriteJpeg(const std::filesystem::path& path, const Canvas& canvas, int quality,
               std::string& error);

}  // namespace AssetGen
