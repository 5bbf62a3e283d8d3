#include "table/game_view_layout.h"

#include <string>
#include <utility>

#include "platform/scene/button.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/highlight.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"
#include "table/card_artwork.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"
#include "table/player_info.h"
#include "table/table_parts.h"

namespace Table {

using Platform::Color;
using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameMode;

namespace {

constexpr Platform::NineSliceBorder kDarkPanelBorder{28, 28, 28, 28};
constexpr Platform::NineSliceBorder kAreaGlowBorder{80, 80, 80, 80};
constexpr Platform::NineSliceBorder kDropAreaBorder{40, 40, 40, 40};
constexpr Color kPanelText{0.96f, 0.93f, 0.84f, 1};
constexpr float kUserHandSpacing = 84;
constexpr float kOpponentScale = 0.6f;
constexpr float kSideScale = 0.55f;

Vec2 Scaled(Vec2 size, float scale) {
    return {size.x * scale, size.y * scale};
}

Element& Node(Element& parent, std::string name, Vec3 at, Vec2 size = {100, 100}) {
    Element& element = parent.CreateChild(std::move(name));
    element.SetLocalPosition(at);
    element.SetSize(size);
    return element;
}

// Keeps the element where it stands on a 1920x1080 table and ties it to a point of its parent (a
// Platform::Anchor), so it keeps its distance from that edge or corner in any window.
void Hug(Element& element, Vec2 anchor) {
    const Vec3 at = element.LocalPosition();
    const Vec2 size = element.Size();
    element.SetAnchors(anchor, anchor);
    element.SetAnchoredPosition({at.x - (anchor.x - 0.5f) * Platform::Engine::kReferenceWidth,
                                 at.y - (anchor.y - 0.5f) * Platform::Engine::kReferenceHeight});
    element.SetSizeDelta(size);
}

Platform::Image& Picture(Element& element, std::string sprite, Color color = Color::White()) {
    auto& image = element.AddComponent<Platform::Image>(std::move(sprite), color);
    image.SetRaycastTarget(false);
    return image;
}

Platform::Text& Label(Element& parent, std::string name, std::string text, float fontSize, Vec3 at,
                      Vec2 size, Platform::TextAlignment alignment, Color color) {
    Element& element = Node(parent, std::move(name), at, size);
    auto& label = element.AddComponent<Platform::Text>(std::move(text), fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    return label;
}

CardFanController& Fan(Element& parent, std::string name, Vec3 at, Vec2 frame,
                       CardAlignment alignment, float spacing, float scale, bool compact) {
    auto& fan = Node(parent, std::move(name), at, frame).AddComponent<CardFanController>();
    fan.alignment = alignment;
    fan.spacing = spacing;
    fan.cardScale = scale;
    fan.compactToFit = compact;
    return fan;
}

Platform::Highlight& Glow(Element& parent, std::string name, std::string sprite, Vec3 at, Vec2 size,
                          bool nineSlice) {
    Element& element = Node(parent, std::move(name), at, size);
    Platform::Image& image = Picture(element, std::move(sprite));
    if (nineSlice) {
        image.SetBorder(kAreaGlowBorder);
    }
    return element.AddComponent<Platform::Highlight>();
}

Element& RoundButton(Element& parent, std::string name, std::string icon, Vec3 at) {
    Element& element = Node(parent, std::move(name), at, {104, 104});
    element.AddComponent<Platform::Image>("UI/Button-Round");
    element.AddComponent<Platform::Button>();
    Picture(Node(element, "Icon", {0, 2, 0}, {60, 60}), std::move(icon));
    return element;
}

// A seat panel with, behind it, the glow of the seat to move.
PlayerInfo& SeatPanel(Element& parent, int32_t seat, Vec3 at, Vec2 anchor,
                      std::vector<Platform::Ref<Platform::Highlight>>& turnHighlights) {
    Platform::Highlight& turn = Glow(parent, "Turn" + std::to_string(seat), "UI/Glow-Area", at,
                                     kSeatPanelSize + Vec2{70, 70}, true);
    Hug(turn.GetElement(), anchor);
    turnHighlights.emplace_back(&turn);
    PlayerInfo& info = BuildSeatPanel(parent, "Seat" + std::to_string(seat), at);
    Hug(info.GetElement(), anchor);
    return info;
}

MeldTableView& MeldTable(Element& parent, int32_t index, Vec3 at, Vec2 size) {
    return BuildMeldTable(parent, "MeldTable" + std::to_string(index), at, size);
}

SeatPlace Bottom() {
    SeatPlace seat;
    seat.side = SeatSide::Bottom;
    seat.handAnchor = Platform::Anchor::Bottom;
    seat.panelAnchor = Platform::Anchor::BottomLeft;
    seat.hand = {0, -400, 0};
    seat.handFrame = {1340, 240};
    seat.handSpacing = kUserHandSpacing;
    seat.handScale = 1;
    seat.panel = {-800, -430, 0};
    seat.deal = {-800, -250, 0};
    seat.dealerJoker = {-800, -250, 0};
    return seat;
}

SeatPlace Top(Vec3 panel) {
    SeatPlace seat;
    seat.side = SeatSide::Top;
    seat.handAnchor = Platform::Anchor::Top;
    seat.panelAnchor = Platform::Anchor::Top;
    seat.hand = {0, 415, 0};
    seat.handFrame = {900, 170};
    seat.handSpacing = 34;
    seat.handScale = kOpponentScale;
    seat.panel = panel;
    seat.deal = {panel.x, 300, 0};
    seat.dealerJoker = {-800, 400, 0};
    return seat;
}

SeatPlace Side(float x) {
    SeatPlace seat;
    seat.side = x < 0 ? SeatSide::Left : SeatSide::Right;
    seat.handAnchor = x < 0 ? Platform::Anchor::Left : Platform::Anchor::Right;
    seat.panelAnchor = x < 0 ? Platform::Anchor::TopLeft : Platform::Anchor::TopRight;
    seat.hand = {x, 20, 0};
    seat.handFrame = {130, 520};
    seat.handSpacing = 34;
    seat.handScale = kSideScale;
    seat.panel = {x < 0 ? -820.0f : 820.0f, 385, 0};
    seat.deal = {x < 0 ? -700.0f : 700.0f, 290, 0};
    seat.dealerJoker = seat.deal;
    return seat;
}

}  // namespace

int32_t SeatCount(GameMode mode) {
    switch (mode) {
        case GameMode::ThreePlayers:
            return 3;
        case GameMode::Partnership:
        case GameMode::Persian:
            return 4;
        case GameMode::Regular:
        case GameMode::Speed:
        case GameMode::DealerGambit:
            break;
    }
    return 2;
}

TableLayout LayoutFor(GameMode mode) {
    TableLayout layout;
    const int32_t seats = SeatCount(mode);
    layout.seats.push_back(Bottom());
    if (seats == 2) {
        layout.seats.push_back(Top({-560, 430, 0}));
        layout.stock = {-700, 60, 0};
        layout.discardPile = {-350, 60, 0};
        layout.discardPileFrame = {460, 200};
        layout.meldTables = {{430, -110, 0}, {430, 185, 0}};
        layout.meldTableSize = {980, 260};
        return layout;
    }
    layout.seats.push_back(Side(-850));
    if (seats == 4) {
        layout.seats.push_back(Top({-420, 430, 0}));
    }
    layout.seats.push_back(Side(850));
    layout.stock = {-640, 60, 0};
    layout.discardPile = {-310, 60, 0};
    layout.discardPileFrame = {400, 200};
    layout.meldTables = {{330, -110, 0}, {330, 185, 0}};
    layout.meldTableSize = {860, 260};
    return layout;
}

GameView& BuildGameView(Element& parent, GameMode mode) {
    const TableLayout layout = LayoutFor(mode);
    const bool dealerGambit = mode == GameMode::DealerGambit;
    const Platform::Template table("GameView", [&layout, dealerGambit](Element& root) {
        root.SetSize({Platform::Engine::kReferenceWidth, Platform::Engine::kReferenceHeight});
        root.StretchToParent();
        auto& view = root.AddComponent<GameView>();
        const Vec2 pileCard = Scaled(kCardSize, kPileCardScale);
        const Color clear = Color::Clear();

        // Touch surfaces first, so everything else lies over them.
        Element& drawSurface = Node(root, "DrawModeSurface", {}, root.Size());
        drawSurface.StretchToParent();
        drawSurface.AddComponent<Platform::Image>("", clear);
        view.drawModeSurface = &drawSurface;
        Element& meldSurface = Node(root, "MeldModeSurface", {}, root.Size());
        meldSurface.StretchToParent();
        meldSurface.AddComponent<Platform::Image>("", clear);
        view.meldModeSurface = &meldSurface;
        Element& guides = Node(root, "ReferencePositions", {});
        guides.StretchToParent();
        view.referencePositions = &guides;

        for (size_t index = 0; index < layout.meldTables.size(); ++index) {
            view.meldTableTransforms.push_back(&MeldTable(root, static_cast<int32_t>(index),
                                                          layout.meldTables[index],
                                                          layout.meldTableSize)
                                                    .GetElement());
        }

        // The melding mode's drop areas, under the cards.
        const SeatPlace& user = layout.seats.front();
        Element& meldArea = Node(meldSurface, "BaseMeldImage", {200, -150, 0}, {760, 200});
        Picture(meldArea, "UI/DropArea", {1, 1, 1, 0.5f}).SetBorder(kDropAreaBorder);
        view.baseMeldImage = &meldArea;
        Element& meldDiscard = Node(meldSurface, "MeldDiscardImage",
                                    {layout.discardPile.x, -150, 0}, {pileCard.x + 40, 200});
        Picture(meldDiscard, "UI/DropArea", {1, 1, 1, 0.5f}).SetBorder(kDropAreaBorder);
        view.meldDiscardImage = &meldDiscard;

        // Highlights, under the cards they point at.
        view.deckHighlight = &Glow(root, "DeckHighlight", "UI/Glow-Card", layout.stock,
                                   Scaled(pileCard, 400.0f / 320.0f), false);
        view.discardHighlight = &Glow(root, "DiscardHighlight", "UI/Glow-Area", layout.discardPile,
                                      {layout.discardPileFrame.x + 60, pileCard.y + 80}, true);
        view.handHighlight = &Glow(root, "HandHighlight", "UI/Glow-Area", user.hand,
                                   {user.handFrame.x, user.handFrame.y + 60}, true);
        Hug(view.handHighlight->GetElement(), user.handAnchor);
        view.meldAreaHighlight =
            &Glow(meldSurface, "MeldAreaHighlight", "UI/Glow-Area", meldArea.LocalPosition(),
                  meldArea.Size() + Vec2{60, 60}, true);
        view.meldDiscardHighlight =
            &Glow(meldSurface, "MeldDiscardHighlight", "UI/Glow-Area", meldDiscard.LocalPosition(),
                  meldDiscard.Size() + Vec2{60, 60}, true);

        // Seats.
        for (size_t index = 0; index < layout.seats.size(); ++index) {
            const SeatPlace& seat = layout.seats[index];
            const auto seatNumber = static_cast<int32_t>(index);
            const bool vertical = seat.side == SeatSide::Left || seat.side == SeatSide::Right;
            Element& hand = Fan(root, "Hand" + std::to_string(index), seat.hand, seat.handFrame,
                                vertical ? CardAlignment::Top : CardAlignment::Center,
                                seat.handSpacing, seat.handScale, true)
                                .GetElement();
            Hug(hand, seat.handAnchor);
            view.playerHandTransforms.push_back(&hand);
            Element& panel =
                SeatPanel(root, seatNumber, seat.panel, seat.panelAnchor, view.seatTurnHighlights)
                    .GetElement();
            view.playerInfoTransforms.push_back(&panel);
            Element& deal = Node(guides, "Deal" + std::to_string(index), seat.deal);
            Hug(deal, seat.panelAnchor);
            view.dealLocations.push_back(&deal);
        }

        // The stock, with a picture of its backs beneath that gives it depth, and the pile.
        Element& deckPicture = Node(root, "DeckImage", layout.stock + Vec3{-4, -5, 0}, pileCard);
        Picture(deckPicture, CardBackSprite(RummyLibrary::Theme::Default));
        view.deckImage = &deckPicture;
        view.deckLocation = &Fan(root, "Deck", layout.stock, pileCard, CardAlignment::Left, 0.5f,
                                 kPileCardScale, false)
                                 .GetElement();
        view.drawDiscardLocation =
            &Fan(root, "DiscardPile", layout.discardPile, layout.discardPileFrame,
                 CardAlignment::Left, 44, kPileCardScale, true)
                 .GetElement();
        view.discardLocation =
            &Fan(root, "MeldDiscardPile", layout.discardPile, layout.discardPileFrame,
                 CardAlignment::Left, 44, kPileCardScale, true)
                 .GetElement();
        view.meldFanTransform = &Fan(root, "MeldFan", meldArea.LocalPosition(), meldArea.Size(),
                                     CardAlignment::Center, 60, 0.8f, true)
                                     .GetElement();
        Element& inspect =
            RoundButton(root, "DiscardInspect", "Icons/Stats",
                        layout.discardPile + Vec3{layout.discardPileFrame.x / 2 + 20, 110, 0});
        inspect.SetLocalScale({0.7f, 0.7f, 1});
        view.discardInspect = &inspect;

        // The melding controls, shown by the melding mode: a column between the end of the hand
        // and the screen's own buttons in the bottom-right corner.
        const Vec3 controls{760, -430, 0};
        view.commitButton = &RoundButton(root, "Commit", "Icons/Commit", controls);
        view.recallButton =
            &RoundButton(root, "Recall", "Icons/Recall", controls + Vec3{0, 120, 0});
        view.undoButton = &RoundButton(root, "Undo", "Icons/Undo", controls + Vec3{0, 240, 0});
        for (Platform::Ref<Element> button :
             {view.commitButton, view.recallButton, view.undoButton}) {
            Hug(*button, Platform::Anchor::BottomRight);
        }
        Element& discardControl = RoundButton(root, "Discard", "Icons/Discard",
                                              meldDiscard.LocalPosition() + Vec3{0, -130, 0});
        view.discardImage = &discardControl;
        view.discardButton = discardControl.GetComponent<Platform::Button>();

        // The joker choice.
        Element& jokerSurface = Node(root, "JokerSelectionSurface", {0, -120, 0}, {1100, 300});
        Picture(jokerSurface, "UI/Panel-Dark").SetBorder(kDarkPanelBorder);
        view.jokerSelectionSurface = &jokerSurface;
        // The choice's fans lie in the table's space, where their card views live, over the
        // surface.
        const Vec3 choice = jokerSurface.LocalPosition();
        view.jokerFanController = &Fan(root, "JokerFan", choice + Vec3{-420, 0, 0}, {160, 240},
                                       CardAlignment::Center, 0, 0.8f, false);
        view.possibilitiesFanController =
            &Fan(root, "Possibilities", choice, {560, 240}, CardAlignment::Center, 150, 0.8f, true);
        view.remainderFanController = &Fan(root, "Remainder", choice + Vec3{400, 0, 0}, {240, 240},
                                           CardAlignment::Center, 40, 0.6f, true);
        view.jokerHighlight = &Glow(jokerSurface, "JokerHighlight", "UI/Glow-Card", {-420, 0, 0},
                                    Scaled(kCardSize, 1.0f), false);

        if (dealerGambit) {
            const Vec2 jokerCard = Scaled(kCardSize, kOpponentScale);
            Element& base = Node(root, "JokerBase", user.dealerJoker, jokerCard + Vec2{34, 34});
            Picture(base, "UI/Panel-Inset").SetBorder(kDarkPanelBorder);
            view.jokerBaseImage = &base;
            view.dealerHighlight = &Glow(root, "DealerHighlight", "UI/Glow-Card", user.dealerJoker,
                                         Scaled(jokerCard, 400.0f / 320.0f), false);
            view.dealerFanController = &Fan(root, "DealerJoker", user.dealerJoker, jokerCard,
                                            CardAlignment::Center, 14, kOpponentScale, false);
            for (size_t index = 0; index < layout.seats.size(); ++index) {
                Element& place = Node(guides, "JokerPlace" + std::to_string(index),
                                      layout.seats[index].dealerJoker);
                Hug(place, layout.seats[index].panelAnchor);
                view.jokerLocations.push_back(&place);
            }
            const std::vector<std::string> badges = {"Badges/JokerPower-Wild",
                                                     "Badges/JokerPower-Double",
                                                     "Badges/JokerPower-DiscardSplit"};
            Element& playerBadge =
                Node(root, "PlayerJokerBadge", user.dealerJoker + Vec3{96, 40, 0}, {76, 76});
            Hug(playerBadge, user.panelAnchor);
            view.playerJokerImage = &Picture(playerBadge, badges.front());
            const Vec3 opponentJoker = layout.seats[1].dealerJoker;
            Element& opponentBadge =
                Node(root, "OpponentJokerBadge", opponentJoker + Vec3{96, -40, 0}, {76, 76});
            Hug(opponentBadge, layout.seats[1].panelAnchor);
            view.opponentJokerImage = &Picture(opponentBadge, badges.front());
            view.playerJokerSprites = badges;
            view.opponentJokerSprites = badges;
            view.discardSplitLabel =
                &Label(root, "DiscardSplitLabel", "Tap a discard-pile card to split the pile", 28,
                       layout.discardPile + Vec3{0, -140, 0}, {600, 40},
                       Platform::TextAlignment::MiddleCenter, kPanelText)
                     .GetElement();
        }
    });
    return *Platform::Instantiate(table, parent).GetComponent<GameView>();
}

}  // namespace Table
