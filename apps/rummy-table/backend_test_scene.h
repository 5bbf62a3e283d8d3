#pragma once
// "BackendTest": a scene that exercises the drawing backend on its own: the felt, a nine-slice
// panel and button, card faces with their shadows, a tinted and a half-transparent card, a
// highlight glow, a card turning about its vertical axis, and text in each alignment. The button
// plays the tap sound and turns the card over.

#include "platform/scene/scene_manager.h"

namespace RummyTable {

inline constexpr const char* kBackendTestScene = "BackendTest";

void RegisterBackendTestScene(Platform::SceneManager& scenes);

}  // namespace RummyTable
