/*
 * Builds a store dialog's frame, then sizes and places its parts for the current window.
 * BuildStoreFrame makes the pieces and leaves them unplaced; the store adds its cards and extras,
 * and LateUpdate calls Layout the first time and whenever the window's size changes. Layout works
 * outward: the cards first, then the panel that must hold them, then positions measured from each
 * parent's centre, and last one scale for the whole panel.
 */
#include "shell/store_layout.h"

#include <algorithm>
#include <utility>

#include "effects/dialog.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/image.h"
#include "shell/theme_backdrop.h"

namespace Shell {

using Platform::Color;
using Platform::Element;
using Platform::Vec2;

namespace {

// The window in canvas units: the size of the topmost element, the canvas root.
Vec2 WindowOf(const Element& element) {
    const Element* top = &element;
    while (top->Parent() != nullptr) {
        top = top->Parent();
    }
    return top->Size();
}

}  // namespace

StoreShape& BuildStoreFrame(Element& dialog, const std::string& title) {
    auto& shape = dialog.AddComponent<StoreShape>();
    // The dialog must already carry an Effects::Dialog with a panel, as both are dereferenced
    // here.
    Element& panel = *dialog.GetComponent<Effects::Dialog>()->Panel();
    shape.panel = &panel;
    Element& header = Effects::Panel(panel, "Header", Effects::PanelStyle::Paper, {});
    auto& backdrop = header.AddComponent<ThemeBackdrop>();
    backdrop.backgroundImage = header.GetComponent<Platform::Image>();
    shape.header = &header;
    shape.title = &Effects::Label(header, title, kStoreTitle, {}, {});
    shape.close =
        &Effects::MakeButton(header, "Close", "", Effects::ButtonStyle::Round, {104, 104});
    Effects::Picture(shape.close->GetElement(), "Icon", "Icons/Close", {64, 64}, {0, 4, 0},
                     Effects::kInkColour);
    shape.content = &panel.CreateChild("Content");
    shape.notice = &Effects::Label(panel, "", kStoreNotice, {}, {});
    shape.notice->SetActive(false);
    return shape;
}

bool StoreShape::Upright() const {
    const Vec2 window = WindowOf(GetElement());
    return window.y > window.x;
}

void StoreShape::LateUpdate() {
    const Vec2 window = WindowOf(GetElement());
    // Only the window's size is compared, so cards or extras changed later need a Layout call of
    // their own. A Layout that returned early leaves laidOutUpright empty and is tried again next
    // frame.
    if (!laidOutUpright || window.x != laidOutWindow.x || window.y != laidOutWindow.y) {
        Layout();
    }
}

void StoreShape::Layout() {
    if (!panel || !header || !title || !close || !content || !notice) {
        return;
    }
    const bool upright = Upright();
    laidOutUpright = upright;
    laidOutWindow = WindowOf(GetElement());

    // The cards: a row across, or a column upright, centred in the content.
    Vec2 cardsSize{};
    for (const auto& card : cards) {
        const Vec2 size = card->Size();
        cardsSize = upright ? Vec2{std::max(cardsSize.x, size.x), cardsSize.y + size.y}
                            : Vec2{cardsSize.x + size.x, std::max(cardsSize.y, size.y)};
    }
    // An empty list needs its own case, since size() - 1 would wrap around to a huge unsigned
    // number.
    const float gaps = cards.empty() ? 0 : kCardGap * static_cast<float>(cards.size() - 1);
    (upright ? cardsSize.y : cardsSize.x) += gaps;
    // The leading edge of the next card. Across, two cards of 400 by 500 make the content 860
    // wide: along starts at -430, the first centre is -230, along moves to 30 and the second
    // centre is 230. Upright it starts at the top edge and falls.
    float along = upright ? cardsSize.y / 2 : -cardsSize.x / 2;
    for (const auto& card : cards) {
        const Vec2 size = card->Size();
        if (upright) {
            card->SetLocalPosition({0, along - size.y / 2, 0});
            along -= size.y + kCardGap;
        } else {
            card->SetLocalPosition({along + size.x / 2, 0, 0});
            along += size.x + kCardGap;
        }
    }
    content->SetSize(cardsSize);

    const bool extrasRow = upright && extras;
    const float headerHeight = kHeaderHeight + (extrasRow ? kExtrasRow : 0);
    const float width =
        std::max(cardsSize.x + 2 * kMargin, upright ? kMinimumUprightWidth : kMinimumWidth);
    // From the top: a border of 20, header, margin, cards, notice row. Across, with cards 500
    // high, that is 20 + 150 + 40 + 500 + 90 = 800. The positions below subtract the same parts
    // from height / 2, so a change here must be made there too.
    const float height = 20 + headerHeight + kMargin + cardsSize.y + kNoticeRow;
    panel->SetSize({width, height});

    const float headerWidth = width - 40;
    header->SetSize({headerWidth, headerHeight});
    header->SetLocalPosition({0, height / 2 - 20 - headerHeight / 2, 0});
    // The title's row is the header's top one.
    const float titleY = headerHeight / 2 - kHeaderHeight / 2 + 4;
    // Leaves 140 free on each side: the close button, 104 wide and centred 80 from the edge,
    // reaches 132 in.
    title->SetSize({headerWidth - 2 * 140, kHeaderHeight});
    title->SetLocalPosition({0, titleY, 0});
    close->GetElement().SetLocalPosition({headerWidth / 2 - 80, titleY, 0});
    if (extras) {
        const float extrasWidth = extras->Size().x;
        extras->SetLocalPosition(
            extrasRow ? Platform::Vec3{0, -headerHeight / 2 + kExtrasRow / 2 + 10, 0}
                      : Platform::Vec3{-headerWidth / 2 + extrasWidth / 2 + 30, titleY, 0});
    }
    content->SetLocalPosition({0, height / 2 - 20 - headerHeight - kMargin - cardsSize.y / 2, 0});
    notice->SetSize({width - 80, kNoticeRow - 20});
    notice->SetLocalPosition({0, -height / 2 + kNoticeRow / 2 + 10, 0});

    // Upright, as large as the window allows; across, the reference size when it fits.
    const Vec2 window = laidOutWindow;
    const float fit = std::min(window.x * 0.94f / width, window.y * 0.92f / height);
    // Across, a panel of 1400 by 800 in a window of 1920 by 1080 would fit at about 1.24 but stays
    // at 1; a smaller window shrinks it.
    const float scale = upright ? fit : std::min(fit, 1.0f);
    panel->SetLocalScale({scale, scale, 1});
}

Platform::Button& StoreCard(Element& parent, std::string name, Vec2 size) {
    Element& card = Effects::Panel(parent, std::move(name), Effects::PanelStyle::Paper, size);
    card.GetComponent<Platform::Image>()->SetRaycastTarget(true);
    auto& button = card.AddComponent<Platform::Button>();
    button.SetLooks(PaperCardLooks(card.GetComponent<Platform::Image>()->Sprite()));
    return button;
}

Platform::ButtonLooks PaperCardLooks(const std::string& sprite) {
    // The Secondary looks supply whatever else ButtonLooks holds; only the four states set below
    // are replaced.
    Platform::ButtonLooks looks = Effects::LooksOf(Effects::ButtonStyle::Secondary);
    looks.normal = {sprite, Color{0.96f, 0.95f, 0.92f, 1}};
    looks.hovered = {sprite, Color::White()};
    looks.pressed = {sprite, Color{0.84f, 0.8f, 0.72f, 1}};
    looks.disabled = {sprite, Color{0.7f, 0.7f, 0.7f, 1}};
    return looks;
}

}  // namespace Shell
