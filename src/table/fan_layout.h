#pragma once
// FanLayout: where the cards of a fan go, as a pure function of the fan's settings, its frame, the
// size of its first card and the number of cards. Nothing here touches the scene, so every layout
// can be computed and checked on its own.
//
// All values are in the space that holds the fan and its cards (y up). The frame is the fan's
// rectangle centred on its position; the card size is the frame size of the first card (its
// rectangle times its scale), which is what the fan measures its edges against.
//
// Guarantees:
// - Left, Center and Right lay the cards out along x at the fan's y; Top and Bottom along y at the
//   fan's x; z is always the fan's z.
// - Left puts the first place's left edge on the frame's left edge and Right the last place's right
//   edge on the frame's right edge, both in list order from left to right. Top puts the first
//   place's top edge on the frame's top edge, Bottom the last place's bottom edge on the frame's
//   bottom edge, both in list order from top to bottom. Center centres the places on the fan's x.
// - With a visible-card limit (not for Center) only the last `maxCardCount` cards spread out; the
//   cards before them stack on the first place.
// - With compaction the spacing of Left, Right, Top and Bottom shrinks, when the places would
//   reach past the frame, until they span it exactly (never below 0: a frame narrower than a card
//   stacks them); a single place needs no spacing. A Center fan whose frame is narrower than
//   spacing x (count + 1) takes the spacing width / (count + 1).

#include <cstdint>
#include <span>
#include <type_traits>

#include "cards/enums.h"
#include "platform/scene/geometry.h"

namespace Table {

enum class CardAlignment : int32_t {
    Left = 0,
    Center = 1,
    Right = 2,
    Top = 3,
    Bottom = 4,
};

inline std::span<const RummyLibrary::EnumMember<CardAlignment>> EnumMembers(
    std::type_identity<CardAlignment>) {
    static constexpr RummyLibrary::EnumMember<CardAlignment> members[] = {
        {CardAlignment::Left, "Left"},     {CardAlignment::Center, "Center"},
        {CardAlignment::Right, "Right"},   {CardAlignment::Top, "Top"},
        {CardAlignment::Bottom, "Bottom"},
    };
    return members;
}

struct FanLayout {
    CardAlignment alignment = CardAlignment::Center;
    float spacing = 40;         // distance between the centres of neighbouring places
    int32_t maxCardCount = -1;  // places that spread out; 0 or less: no limit
    bool compactToFit = false;
    Platform::Vec3 position;   // the fan's local position: the frame's centre
    Platform::Vec2 frameSize;  // the fan's rectangle
    Platform::Vec2 cardSize;   // the first card's frame size; zero for an empty fan

    // The number of distinct places that `count` cards take.
    int32_t PlaceCount(int32_t count) const;
    // The place of the card at `index`: equal to `index` unless the visible-card limit stacks it.
    int32_t PlaceForIndex(int32_t index, int32_t count) const;
    // The spacing used for `count` cards, after compaction.
    float EffectiveSpacing(int32_t count) const;
    Platform::Vec3 PositionForCardAtIndex(int32_t index, int32_t count) const;
};

}  // namespace Table
