/*
 * Assembles the element trees of the table's parts and wires each part's component to the pieces
 * it will drive later. A public builder makes an element, adds its component, creates labels and
 * pictures as children and stores their addresses in the component's fields. BuildMeldTable works
 * at one remove: it hands over BuildMeldView and BuildMeldHighlight as templates instead of laying
 * out a meld itself. Fixed captions and icons get no field, since nothing here needs them again.
 */
#include "table/table_parts.h"

#include <utility>

#include "effects/screen_helpers.h"
#include "platform/scene/button.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/highlight.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"
#include "table/card_artwork.h"
#include "table/card_fan_controller.h"
#include "table/joker_button.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"
#include "table/player_info.h"

namespace Table {

using Platform::Color;
using Platform::Element;
using Platform::TextAlignment;
using Platform::Vec2;
using Platform::Vec3;

namespace {

constexpr Color kPanelText{0.96f, 0.93f, 0.84f, 1};
constexpr Color kCaptionText{0.78f, 0.84f, 0.78f, 0.9f};
constexpr Color kGoldText{1.0f, 0.84f, 0.36f, 1};

// The meld's cards: a little more than a quarter of a card shows under the next one, so its
// corner index stays in view at every size.
constexpr float kMeldCardSpacing = 30;
constexpr float kMinVisibleShare = 0.28f;
constexpr Vec2 kScoreBadgeSize{64, 30};
constexpr Vec2 kDoubleBadgeSize{32, 32};
// The row clears the 32-unit medal by 4 units and the 30-unit pill by 6. Stacked in a column, the
// badges take 64 + 12 = 76 across and 30 + 6 + 32 = 68 down.
constexpr float kBadgeRowHeight = 36;  // the badges and a little air under them
// The badges one above the other, with air on both sides.
constexpr Vec2 kBadgeColumn{kScoreBadgeSize.x + 12, kScoreBadgeSize.y + 6 + kDoubleBadgeSize.y};

Element& Node(Element& parent, std::string name, Vec3 at, Vec2 size) {
    Element& element = parent.CreateChild(std::move(name));
    element.SetLocalPosition(at);
    element.SetSize(size);
    return element;
}

// The Text component is dereferenced unchecked, so Effects::Label must return an element that
// carries one. With wrapping off, long text stays on one line.
Platform::Text& Label(Element& parent, float fontSize, Vec3 at, Vec2 size, TextAlignment alignment,
                      Color color, std::string text = {}) {
    return *Effects::Label(
                parent, std::move(text),
                {.size = fontSize, .color = color, .alignment = alignment, .wrap = false}, at, size)
                .GetComponent<Platform::Text>();
}

void BuildMeldView(Element& root) {
    root.SetSize(kMeldViewSize);
    auto& view = root.AddComponent<MeldView>();
    // The card size here and the fan's cardScale below both come from kMeldCardScale. Change them
    // together, or the view reckons with cards of another size than the fan's.
    view.cardStyle = {kCardSize * kMeldCardScale, kMeldCardSpacing, kBadgeRowHeight, kBadgeColumn,
                      kMinVisibleShare};
    Element& surface = Node(root, "Cards", {}, kMeldViewSize);
    view.cardSurface = &surface;
    auto& fan = Node(surface, "Fan", {}, kMeldViewSize).AddComponent<CardFanController>();
    fan.alignment = CardAlignment::Center;
    fan.cardScale = kMeldCardScale;
    view.cardFan = &fan;

    Element& score = Effects::Picture(root, "ScoreBadge", "UI/Badge-Score", kScoreBadgeSize);
    view.scoreImage = &score;
    view.scoreLabel = &Label(score, 20, {0, 1, 0}, kScoreBadgeSize - Vec2{8, 4},
                             TextAlignment::MiddleCenter, kGoldText);
    view.doubleImage = &Effects::Picture(root, "DoubleBadge", "UI/Badge-Double", kDoubleBadgeSize);
}

void BuildMeldHighlight(Element& root) {
    Effects::Picture(root, "Glow", "UI/Glow-Area", kMeldViewSize + kMeldHighlightPad)
        .StretchToParent();
    root.AddComponent<Platform::Highlight>();
}

}  // namespace

MeldTableView& BuildMeldTable(Element& parent, std::string name, Vec3 at, Vec2 size) {
    Element& element = Node(parent, std::move(name), at, size);
    auto& table = element.AddComponent<MeldTableView>();
    table.meldViewTemplate = Platform::Template("MeldView", BuildMeldView);
    table.highlightTemplate = Platform::Template("MeldHighlight", BuildMeldHighlight);
    table.highlightPadding = kMeldHighlightPad;
    // Nothing here ties the guide's size to the table's, so code that resizes the table must
    // resize the guide too, as TablePlacement::PlaceMiddle does.
    table.debugImage =
        &Effects::Picture(element, "Guide", "UI/DropArea", size, {}, {1, 1, 1, 0.2f});
    return table;
}

// Boxes are placed by their centres and share a left edge: 0 - 111 for the name, -30 - 81 for the
// score and -76 - 35 for the MELD caption all give -111, 14 units inside the panel's edge at -125.
// To widen a box and keep that edge, move its centre right by half the added width.
PlayerInfo& BuildSeatPanel(Element& parent, std::string name, Vec3 at) {
    Element& panel =
        Effects::Panel(parent, std::move(name), Effects::PanelStyle::Dark, kSeatPanelSize, at);
    auto& info = panel.AddComponent<PlayerInfo>();
    info.playerName =
        &Label(panel, 26, {0, 36, 0}, {222, 34}, TextAlignment::MiddleLeft, kPanelText);
    info.scoreLabel =
        &Label(panel, 40, {-30, -4, 0}, {162, 46}, TextAlignment::MiddleLeft, kGoldText, "0");
    info.winScoreLabel =
        &Label(panel, 22, {66, -8, 0}, {90, 30}, TextAlignment::MiddleRight, kCaptionText);
    // Each caption's box reaches 15 units into its number's box: MELD ends at -41 and its number
    // starts at -56. A caption wider than 55 units would run into the number.
    Label(panel, 17, {-76, -41, 0}, {70, 24}, TextAlignment::MiddleLeft, kCaptionText, "MELD");
    info.meldLabel =
        &Label(panel, 22, {-26, -41, 0}, {60, 26}, TextAlignment::MiddleLeft, kPanelText, "0");
    Label(panel, 17, {34, -41, 0}, {70, 24}, TextAlignment::MiddleLeft, kCaptionText, "HAND");
    info.deadwoodLabel =
        &Label(panel, 22, {84, -41, 0}, {60, 26}, TextAlignment::MiddleLeft, kPanelText, "0");
    return info;
}

JokerButton& BuildJokerButton(Element& parent, std::string name, Vec3 at) {
    Element& element = Effects::MakeButton(parent, std::move(name), "", Effects::ButtonStyle::Round,
                                           kJokerButtonSize, at)
                           .GetElement();
    auto& button = element.AddComponent<JokerButton>();
    Effects::Picture(element, "Icon", "Icons/Joker", {64, 64}, {0, 2, 0});
    // 104 / 2 - 10 gives 42, so the count sits at (42, 42) and the plus at (42, -42). The 48-unit
    // pill reaches x = 66, 14 units past the button's edge.
    const Vec3 corner{kJokerButtonSize.x / 2 - 10, kJokerButtonSize.y / 2 - 10, 0};
    Element& count = Effects::Picture(element, "Count", "UI/Badge", {48, 34}, corner);
    button.countLabel =
        &Label(count, 22, {0, 1, 0}, {44, 30}, TextAlignment::MiddleCenter, Color::White(), "0");
    button.plusImage =
        &Effects::Picture(element, "Plus", "Icons/Plus", {38, 38}, {corner.x, -corner.y, 0});
    return button;
}

}  // namespace Table
