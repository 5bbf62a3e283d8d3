#pragma once
// The builders of the table's smaller parts, laid out for 1920x1080 canvas units with the
// generated artwork: a meld table (with its meld view and highlight templates), a seat panel and
// the joker powerup button. A game screen's layout places them; what they show is driven by the
// table view and the game's controller.
//
// - A meld table: a MeldTableView on an element of the given size. Its meld views start at
//   kMeldViewSize and lay their cards at kMeldCardScale of a card view, under a badge row (the
//   points pill, and the gold double medal); its highlight is the soft area glow, kMeldHighlightPad
//   larger than the meld. The faint layout guide shows only with debugModeEnabled.
// - A seat panel (kSeatPanelSize): the name on top, the score in gold with the winning score
//   beside it, and the points laid ("MELD") and left in the hand ("HAND") below.
// - The joker button (kJokerButtonSize): a round button with the joker, the balance in a pill at
//   its upper right, and a plus sign at its lower right when the balance is 0. The element
//   carries the Button that the controller listens to.

#include <string>

#include "platform/scene/element.h"
#include "platform/scene/geometry.h"

namespace Table {

class JokerButton;
class MeldTableView;
class PlayerInfo;

inline constexpr float kMeldCardScale = 0.5f;  // of a card view, as designed
inline constexpr Platform::Vec2 kMeldViewSize{300, 250};
inline constexpr Platform::Vec2 kMeldHighlightPad{28, 28};
inline constexpr Platform::Vec2 kSeatPanelSize{250, 122};
inline constexpr Platform::Vec2 kJokerButtonSize{104, 104};

MeldTableView& BuildMeldTable(Platform::Element& parent, std::string name, Platform::Vec3 at,
                              Platform::Vec2 size);
PlayerInfo& BuildSeatPanel(Platform::Element& parent, std::string name, Platform::Vec3 at);
JokerButton& BuildJokerButton(Platform::Element& parent, std::string name, Platform::Vec3 at);

}  // namespace Table
