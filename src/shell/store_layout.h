#pragma once
// The look the two stores (themes, joker packs) share: a paper panel with a header band in the
// table's colour (a ThemeBackdrop), the store's title on it, a close button at its right end and
// a row for the store's cards below it; and the cards, paper panels that are buttons as a whole.

#include <string>

#include "effects/screen_helpers.h"
#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/text.h"

namespace Shell {

inline constexpr Platform::Vec2 kStorePanelSize{1560, 900};
inline constexpr float kStoreHeaderHeight = 150;

inline const Effects::TextStyle kStoreTitle{
    .size = 60, .font = Platform::FontStyle::Bold, .wrap = false};
inline const Effects::TextStyle kStoreCardName{
    .size = 44, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
inline const Effects::TextStyle kStoreCardLine{
    .size = 30, .color = Effects::kInkColour, .wrap = false};
inline const Effects::TextStyle kStoreNotice{
    .size = 32, .color = {0.62f, 0.12f, 0.08f, 1}, .font = Platform::FontStyle::Bold};

// The parts of a store's panel.
struct StoreFrame {
    Platform::Element* header = nullptr;
    Platform::Button* close = nullptr;
    // The cards' row, the panel's width below the header; its centre is the row's.
    Platform::Element* content = nullptr;
};

StoreFrame BuildStoreFrame(Platform::Element& panel, const std::string& title);

// A paper card of `size` that is a button as a whole.
Platform::Button& StoreCard(Platform::Element& parent, std::string name, Platform::Vec2 size);

}  // namespace Shell
