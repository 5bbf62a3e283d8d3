#pragma once
// The layouts of the main menu's cards and panels: the mode card, the locked card, the resume
// card, the strip they sit in and the first-time tutorial panel. Each card is a paper card 380 x
// 580 canvas units that is a button as a whole: a coloured header with the mode's name, its
// picture, one line on the mode, and a footer that is the never-played, statistics or resume face.

#include "platform/scene/element.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/geometry.h"
#include "shell/game_type_options.h"

namespace Shell {

inline constexpr Platform::Vec2 kMenuCardSize{380, 580};

// A GameVariantMenuCard, a LockedMenuCard and a ResumeGameMenuCard, for Instantiate.
const Platform::Template& GameVariantCardLayout();
const Platform::Template& LockedCardLayout();
const Platform::Template& ResumeCardLayout();

// The strip across `parent` (stretched to its width), centred `y` above its middle: the resume
// slot, then the mode cards.
GameTypeOptions& BuildGameSelection(Platform::Element& parent, float y);
// The first-time panel: a welcome, "Play the tutorial" and "Skip".
GameTypeOptions& BuildFirstTimePanel(Platform::Element& parent, float y);

}  // namespace Shell
