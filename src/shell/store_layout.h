#pragma once
// The look the two stores (themes, joker packs) share: a paper panel with a header band in the
// table's colour (a ThemeBackdrop) holding the store's title, a close button and the store's own
// extras (the joker store's balances), the store's cards below it and a line for notices at the
// bottom; and the cards, paper panels that are buttons as a whole.
//
// StoreShape lays the panel out for the window's shape, again whenever the window turns: in a
// landscape window the cards stand in a row at the reference size; in a portrait one (a phone
// held upright) they stand in a column, the extras get a row of their own under the title, and
// the panel grows to fill the window, so the cards are as large as the screen allows.

#include <optional>
#include <string>
#include <vector>

#include "effects/screen_helpers.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"

namespace Shell {

inline const Effects::TextStyle kStoreTitle{
    .size = 60, .font = Platform::FontStyle::Bold, .wrap = false};
inline const Effects::TextStyle kStoreCardName{
    .size = 44, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold, .wrap = false};
inline const Effects::TextStyle kStoreCardLine{
    .size = 30, .color = Effects::kInkColour, .wrap = false};
inline const Effects::TextStyle kStoreNotice{
    .size = 32, .color = {0.62f, 0.12f, 0.08f, 1}, .font = Platform::FontStyle::Bold};

class StoreShape : public Platform::Behaviour {
public:
    static constexpr float kHeaderHeight = 150;
    static constexpr float kExtrasRow = 90;  // the header's second row, upright
    static constexpr float kCardGap = 60;
    static constexpr float kMargin = 40;
    static constexpr float kNoticeRow = 90;
    static constexpr float kMinimumWidth = 1400;        // title, extras and close in one row
    static constexpr float kMinimumUprightWidth = 900;  // title and close

    Platform::Ref<Platform::Element> panel;
    Platform::Ref<Platform::Element> header;
    Platform::Ref<Platform::Element> title;
    Platform::Ref<Platform::Button> close;
    Platform::Ref<Platform::Element> content;
    Platform::Ref<Platform::Element> notice;
    // In the header beside the title, or under it upright; none for a store without.
    Platform::Ref<Platform::Element> extras;
    // The cards in order, children of `content`.
    std::vector<Platform::Ref<Platform::Element>> cards;

    // The window is taller than wide.
    bool Upright() const;
    // Lays the panel out for the window as it is now.
    void Layout();

protected:
    void LateUpdate() override;

private:
    std::optional<bool> laidOutUpright;
    Platform::Vec2 laidOutWindow;
};

// The store's frame on its dialog's panel, with the StoreShape (on the dialog's element) that
// lays it out once the store has given it its cards and extras.
StoreShape& BuildStoreFrame(Platform::Element& dialog, const std::string& title);

// A paper card of `size` that is a button as a whole.
Platform::Button& StoreCard(Platform::Element& parent, std::string name, Platform::Vec2 size);
// The looks of a paper card that is a button (`sprite` is its paper): it lights up when hovered,
// darkens when pressed and greys out when it cannot be tapped.
Platform::ButtonLooks PaperCardLooks(const std::string& sprite);

}  // namespace Shell
