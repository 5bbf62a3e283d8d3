#pragma once
// The canvas every gallery starts from: the default felt filling the window, a title along the top
// edge, and a card factory with the standard artwork.

#include <string>

#include "effects/screen_helpers.h"
#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"

namespace Shell {

inline constexpr Platform::Color kGalleryLabelColor{1, 1, 1, 0.85f};

// The galleries' captions: light text on the felt and the dark tiles.
inline Effects::TextStyle Caption(float size) {
    return {.size = size, .color = kGalleryLabelColor};
}

Platform::Element& GalleryCanvas(Platform::Engine& engine, const std::string& title);

}  // namespace Shell
