#pragma once
// The generated card artwork (tools/assetgen) set up for the card views: the card template and a
// CardFactory filled with every face, face shadow, group marker and the backs of the themes.
//
// A card view is kCardSize canvas units, half the size of the card pictures, so cards stay crisp
// when a fan or a hover enlarges them up to twice. Its children, in drawing order: "HintGlow" (lit
// while a hint points at the card, reaching kCardGlowPad past it), "FaceShadow"
// (the suit's shadow, reaching kShadowPad past the card on every side), "Front", the face copy
// ("Face-<short form>"), "Group" (the group marker) and "Back".

#include <string>
#include <vector>

#include "platform/scene/engine_core.h"
#include "platform/scene/geometry.h"
#include "rules/game_enums.h"

namespace Table {

class CardFactory;

inline constexpr Platform::Vec2 kCardSize{160, 224};  // as designed: 320x448 pictures at half
inline constexpr float kShadowPad = 8;                // the pictures' 16 px shadow pad at half size
inline constexpr float kCardGlowPad = 20;  // the card glow picture's 40 px pad at half size

// The card view template: collider, CardController, and the images named above.
const Platform::Template& StandardCardTemplate();

// The sprite of a theme's card back ("Cards/Back-Default", "Cards/Back-Theme2"...).
std::string CardBackSprite(RummyLibrary::Theme theme);

// Every picture of the standard card views with the back of `theme`, the most used first.
std::vector<std::string> CardPictures(RummyLibrary::Theme theme);

// Fills `factory` with the standard template, the 52 faces, the jokers of rank 0 to 4, the
// shadows, the group markers 1 to 4 and the back of `theme`, and has their pictures prefetched.
void ConfigureStandardCardArtwork(CardFactory& factory,
                                  RummyLibrary::Theme theme = RummyLibrary::Theme::Default);

}  // namespace Table
