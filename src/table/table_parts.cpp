#include "table/table_parts.h"

#include <utility>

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

constexpr Platform::NineSliceBorder kDarkPanelBorder{28, 28, 28, 28};
constexpr Platform::NineSliceBorder kAreaGlowBorder{80, 80, 80, 80};
constexpr Platform::NineSliceBorder kDropAreaBorder{40, 40, 40, 40};
constexpr Platform::NineSliceBorder kScoreBadgeBorder{28, 26, 28, 26};
constexpr Platform::NineSliceBorder kCountBadgeBorder{24, 22, 24, 22};
constexpr Color kPanelText{0.96f, 0.93f, 0.84f, 1};
constexpr Color kCaptionText{0.78f, 0.84f, 0.78f, 0.9f};
constexpr Color kGoldText{1.0f, 0.84f, 0.36f, 1};

// The meld's cards: a little more than a quarter of a card shows under the next one, so its
// corner index stays in view at every size.
constexpr float kMeldCardSpacing = 30;
constexpr float kMinVisibleShare = 0.28f;
constexpr Vec2 kScoreBadgeSize{64, 30};
constexpr Vec2 kDoubleBadgeSize{32, 32};
constexpr float kBadgeRowHeight = 36;  // the badges and a little air under them

Element& Node(Element& parent, std::string name, Vec3 at, Vec2 size) {
    Element& element = parent.CreateChild(std::move(name));
    element.SetLocalPosition(at);
    element.SetSize(size);
    return element;
}

// A picture that lets pointers through to what lies under it.
Platform::Image& Picture(Element& element, std::string sprite, Color color = Color::White()) {
    auto& image = element.AddComponent<Platform::Image>(std::move(sprite), color);
    image.SetRaycastTarget(false);
    return image;
}

Platform::Text& Label(Element& parent, std::string name, float fontSize, Vec3 at, Vec2 size,
                      TextAlignment alignment, Color color, std::string text = {}) {
    auto& label = Node(parent, std::move(name), at, size)
                      .AddComponent<Platform::Text>(std::move(text), fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    return label;
}

void BuildMeldView(Element& root) {
    root.SetSize(kMeldViewSize);
    auto& view = root.AddComponent<MeldView>();
    view.cardStyle = {kCardSize * kMeldCardScale, kMeldCardSpacing, kBadgeRowHeight,
                      kMinVisibleShare};
    Element& surface = Node(root, "Cards", {}, kMeldViewSize);
    view.cardSurface = &surface;
    auto& fan = Node(surface, "Fan", {}, kMeldViewSize).AddComponent<CardFanController>();
    fan.alignment = CardAlignment::Center;
    fan.cardScale = kMeldCardScale;
    view.cardFan = &fan;

    Element& score = Node(root, "ScoreBadge", {}, kScoreBadgeSize);
    Picture(score, "UI/Badge-Score").SetBorder(kScoreBadgeBorder);
    view.scoreImage = &score;
    view.scoreLabel = &Label(score, "Points", 20, {0, 1, 0}, kScoreBadgeSize - Vec2{8, 4},
                             TextAlignment::MiddleCenter, kGoldText);
    Element& doubled = Node(root, "DoubleBadge", {}, kDoubleBadgeSize);
    Picture(doubled, "UI/Badge-Double");
    view.doubleImage = &doubled;
}

void BuildMeldHighlight(Element& root) {
    Picture(root, "UI/Glow-Area").SetBorder(kAreaGlowBorder);
    root.AddComponent<Platform::Highlight>();
}

}  // namespace

MeldTableView& BuildMeldTable(Element& parent, std::string name, Vec3 at, Vec2 size) {
    Element& element = Node(parent, std::move(name), at, size);
    auto& table = element.AddComponent<MeldTableView>();
    table.meldViewTemplate = Platform::Template("MeldView", BuildMeldView);
    table.highlightTemplate = Platform::Template("MeldHighlight", BuildMeldHighlight);
    table.highlightPadding = kMeldHighlightPad;
    Element& guide = Node(element, "Guide", {}, size);
    Picture(guide, "UI/DropArea", {1, 1, 1, 0.2f}).SetBorder(kDropAreaBorder);
    table.debugImage = &guide;
    return table;
}

PlayerInfo& BuildSeatPanel(Element& parent, std::string name, Vec3 at) {
    Element& panel = Node(parent, std::move(name), at, kSeatPanelSize);
    Picture(panel, "UI/Panel-Dark").SetBorder(kDarkPanelBorder);
    auto& info = panel.AddComponent<PlayerInfo>();
    info.playerName =
        &Label(panel, "Name", 26, {0, 36, 0}, {222, 34}, TextAlignment::MiddleLeft, kPanelText);
    info.scoreLabel = &Label(panel, "Score", 40, {-30, -4, 0}, {162, 46}, TextAlignment::MiddleLeft,
                             kGoldText, "0");
    info.winScoreLabel = &Label(panel, "WinScore", 22, {66, -8, 0}, {90, 30},
                                TextAlignment::MiddleRight, kCaptionText);
    Label(panel, "MeldCaption", 17, {-76, -41, 0}, {70, 24}, TextAlignment::MiddleLeft,
          kCaptionText, "MELD");
    info.meldLabel = &Label(panel, "Meld", 22, {-26, -41, 0}, {60, 26}, TextAlignment::MiddleLeft,
                            kPanelText, "0");
    Label(panel, "HandCaption", 17, {34, -41, 0}, {70, 24}, TextAlignment::MiddleLeft, kCaptionText,
          "HAND");
    info.deadwoodLabel = &Label(panel, "Deadwood", 22, {84, -41, 0}, {60, 26},
                                TextAlignment::MiddleLeft, kPanelText, "0");
    return info;
}

JokerButton& BuildJokerButton(Element& parent, std::string name, Vec3 at) {
    Element& element = Node(parent, std::move(name), at, kJokerButtonSize);
    element.AddComponent<Platform::Image>("UI/Button-Round");
    element.AddComponent<Platform::Button>();
    auto& button = element.AddComponent<JokerButton>();
    Picture(Node(element, "Icon", {0, 2, 0}, {64, 64}), "Icons/Joker");
    const Vec3 corner{kJokerButtonSize.x / 2 - 10, kJokerButtonSize.y / 2 - 10, 0};
    Element& count = Node(element, "Count", corner, {48, 34});
    Picture(count, "UI/Badge").SetBorder(kCountBadgeBorder);
    button.countLabel = &Label(count, "Label", 22, {0, 1, 0}, {44, 30}, TextAlignment::MiddleCenter,
                               Color::White(), "0");
    Element& plus = Node(element, "Plus", {corner.x, -corner.y, 0}, {38, 38});
    Picture(plus, "Icons/Plus");
    button.plusImage = &plus;
    return button;
}

}  // namespace Table
