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
#include "table/table_lift.h"
#include "table/table_parts.h"
#include "table/table_placement.h"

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
constexpr Vec2 kAreaGlowPad{60, 60};
constexpr Vec2 kTurnGlowPad{70, 70};
constexpr float kUserHandSpacing = 84;
constexpr float kOpponentScale = 0.6f;
constexpr float kOpponentSpacing = 34;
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

Platform::Image& Picture(Element& element, std::string sprite, Color color = Color::White()) {
    auto& image = element.AddComponent<Platform::Image>(std::move(sprite), color);
    image.SetRaycastTarget(false);
    return image;
}

Platform::Text& Label(Element& parent, std::string name, std::string text, float fontSize,
                      Vec2 size, Platform::TextAlignment alignment, Color color) {
    Element& element = Node(parent, std::move(name), {}, size);
    auto& label = element.AddComponent<Platform::Text>(std::move(text), fontSize);
    label.SetAlignment(alignment);
    label.SetColor(color);
    return label;
}

// A fan whose frame, spacing and card scale the placement may set for the window's shape.
CardFanController& Fan(Element& parent, std::string name, Vec2 frame, CardAlignment alignment,
                       bool compact, float spacing = CardFanController::kDefaultSpacing,
                       float scale = 1) {
    auto& fan = Node(parent, std::move(name), {}, frame).AddComponent<CardFanController>();
    fan.alignment = alignment;
    fan.spacing = spacing;
    fan.cardScale = scale;
    fan.compactToFit = compact;
    return fan;
}

Platform::Highlight& Glow(Element& parent, std::string name, std::string sprite, Vec2 size,
                          bool nineSlice) {
    Element& element = Node(parent, std::move(name), {}, size);
    Platform::Image& image = Picture(element, std::move(sprite));
    if (nineSlice) {
        image.SetBorder(kAreaGlowBorder);
    }
    return element.AddComponent<Platform::Highlight>();
}

Element& RoundButton(Element& parent, std::string name, std::string icon) {
    Element& element = Node(parent, std::move(name), {}, {104, 104});
    element.AddComponent<Platform::Image>("UI/Button-Round");
    element.AddComponent<Platform::Button>();
    Picture(Node(element, "Icon", {0, 2, 0}, {60, 60}), std::move(icon));
    return element;
}

MeldTableView& MeldTable(Element& parent, int32_t index, Vec3 at, Vec2 size) {
    return BuildMeldTable(parent, "MeldTable" + std::to_string(index), at, size);
}

// Across, on the 1920x1080 window.

SeatPlace Bottom() {
    SeatPlace seat;
    seat.side = SeatSide::Bottom;
    seat.handAnchor = Platform::Anchor::Bottom;
    seat.panelAnchor = Platform::Anchor::BottomLeft;
    seat.hand = {0, -400, 0};
    seat.handFrame = {1200, 240};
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
    // Wide enough for a long hand of backs, clear of the panel beside it.
    seat.handFrame = {500, 170};
    seat.handSpacing = kOpponentSpacing;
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
    seat.handSpacing = kOpponentSpacing;
    seat.handScale = kSideScale;
    seat.panel = {x < 0 ? -820.0f : 820.0f, 385, 0};
    seat.deal = {x < 0 ? -700.0f : 700.0f, 290, 0};
    seat.dealerJoker = seat.deal;
    return seat;
}

// Across: the opponents along the top (and down the sides), the user's hand along the bottom;
// between them, on the left the stock and the pile over the melding band (the discard's drop
// area and the meld area side by side), on the right the meld tables, the opponents' over the
// user's. The melding buttons, the hint and the joker stand in two rows in the bottom-right
// corner, the menu in the top-right one (left of a right-hand seat's panel).
constexpr float kPileRow = 210;
constexpr float kMeldingRow = -50;
// The two rows of buttons in the bottom-right corner, right of the hand.
constexpr float kUpperRow = -360;
constexpr float kLowerRow = -480;

TableLayout Landscape(int32_t seats) {
    TableLayout layout;
    layout.shape = TableShape::Landscape;
    layout.seats.push_back(Bottom());
    // The meld tables' edges, and the melding band's left edge (by the side seat's hand, or the
    // window's edge).
    float tablesLeft = -40;
    float tablesRight = 920;
    float bandLeft = -930;
    if (seats == 2) {
        layout.seats.push_back(Top({-530, 430, 0}));
        layout.stock = {-790, kPileRow, 0};
        layout.discardPile = {-450, kPileRow, 0};
        layout.discardPileFrame = {500, 200};
        layout.menuButton = {{890, 470, 0}, Platform::Anchor::TopRight};
    } else {
        layout.seats.push_back(Side(-850));
        if (seats == 4) {
            layout.seats.push_back(Top({-420, 430, 0}));
        }
        layout.seats.push_back(Side(850));
        layout.stock = {-710, kPileRow, 0};
        layout.discardPile = {-415, kPileRow, 0};
        layout.discardPileFrame = {430, 200};
        tablesLeft = -60;
        tablesRight = 770;
        bandLeft = -775;
        layout.menuButton = {{620, 470, 0}, Platform::Anchor::TopRight};
    }
    const float tablesWidth = tablesRight - tablesLeft;
    const float tablesX = (tablesLeft + tablesRight) / 2;
    layout.meldTables = {{tablesX, -110, 0}, {tablesX, 185, 0}};
    layout.meldTableSizes = {{tablesWidth, 260}, {tablesWidth, 260}};
    // Beside the pile's top right corner.
    layout.inspectButton = layout.discardPile + Vec3{layout.discardPileFrame.x / 2 + 46,
                                                     layout.discardPileFrame.y / 2 - 36, 0};
    const Vec2 spot{kCardSize.x * kPileCardScale + 40, 200};
    layout.meldDiscard = {bandLeft + spot.x / 2, kMeldingRow, 0};
    const float areaLeft = bandLeft + spot.x + 20;
    const float areaRight = tablesLeft - 20;
    layout.meldArea = {(areaLeft + areaRight) / 2, kMeldingRow, 0};
    layout.meldAreaSize = {areaRight - areaLeft, spot.y};
    // The discard, commit, recall and undo buttons in the bottom-right corner beside the hint and
    // the joker, away from the paths the cards take between the hand, the melding band and the
    // meld tables (a card in flight over a button would take its tap).
    const Vec2 corner = Platform::Anchor::BottomRight;
    layout.discardButton = {{660, kLowerRow, 0}, corner};
    layout.meldingControls = {EdgePlace{{775, kLowerRow, 0}, corner},
                              EdgePlace{{775, kUpperRow, 0}, corner},
                              EdgePlace{{660, kUpperRow, 0}, corner}};
    layout.hintButton = {{890, kUpperRow, 0}, corner};
    layout.jokerButton = {{890, kLowerRow, 0}, corner};
    // Over the user's meld table, clear of the corner's buttons and a side seat's hand.
    layout.jokerChoice = layout.meldTables.front() + Vec3{0, 10, 0};
    layout.jokerChoiceSize = {tablesWidth, 280};
    layout.splitLabel = layout.discardPile + Vec3{0, -130, 0};
    // At the hand's left end: above its cards and the user's panel, right of a side seat's hand
    // and of the dealer's joker with its power's badge.
    layout.sortButton = {{-604, -220, 0}, Platform::Anchor::BottomLeft};
    // Over the user's meld table, clear of the hand, the hint and a side seat's hand.
    layout.jokerConfirmation = {{490, -160, 0}, Platform::Anchor::BottomRight};
    layout.jokerCancel = {{720, -60, 0}, Platform::Anchor::BottomRight};
    // Right of the opponent's hand (Speed is a game of two).
    layout.speedOverlay = {{540, 430, 0}, Platform::Anchor::Top};
    return layout;
}

// Upright, on the 1080x1920 window: from the top, the opponents' band, their meld table, the
// stock and the pile, the user's meld table, the melding band, the user's row and the hand.

constexpr float kUprightEdge = 397;  // the centre of a panel in a corner, 18 in from the edge
constexpr float kUserRow = -610;     // the user's panel and the screen's buttons

SeatPlace UprightBottom() {
    SeatPlace seat;
    seat.side = SeatSide::Bottom;
    seat.handAnchor = Platform::Anchor::Bottom;
    seat.panelAnchor = Platform::Anchor::BottomLeft;
    seat.hand = {0, -820, 0};
    seat.handFrame = {1040, 240};
    seat.handSpacing = kUserHandSpacing;
    seat.handScale = 1;
    seat.panel = {-kUprightEdge, kUserRow, 0};
    seat.deal = {-kUprightEdge, -480, 0};
    // Beside the panel, its power badge on its corner.
    seat.dealerJoker = {-170, kUserRow, 0};
    return seat;
}

// The opponent across: its panel in the top-left corner and its hand beside it in a game of two;
// between the side seats' panels, its hand under it, in a game of four.
SeatPlace UprightTop(bool besidePanel) {
    SeatPlace seat;
    seat.side = SeatSide::Top;
    seat.handAnchor = Platform::Anchor::Top;
    seat.panelAnchor = Platform::Anchor::Top;
    seat.hand = besidePanel ? Vec3{240, 870, 0} : Vec3{0, 735, 0};
    seat.handFrame = besidePanel ? Vec2{520, 170} : Vec2{560, 150};
    seat.handSpacing = kOpponentSpacing;
    seat.handScale = kOpponentScale;
    seat.panel = {besidePanel ? -kUprightEdge : 0.0f, 880, 0};
    seat.deal = {seat.panel.x, 760, 0};
    seat.dealerJoker = {-170, 870, 0};
    return seat;
}

SeatPlace UprightSide(bool left) {
    const float sign = left ? -1.0f : 1.0f;
    SeatPlace seat;
    seat.side = left ? SeatSide::Left : SeatSide::Right;
    seat.handAnchor = left ? Platform::Anchor::TopLeft : Platform::Anchor::TopRight;
    seat.panelAnchor = seat.handAnchor;
    seat.hand = {sign * 470, 590, 0};
    seat.handFrame = {130, 400};
    seat.handSpacing = kOpponentSpacing;
    seat.handScale = kSideScale;
    seat.panel = {sign * kUprightEdge, 880, 0};
    seat.deal = {sign * kUprightEdge, 760, 0};
    seat.dealerJoker = seat.deal;
    return seat;
}

TableLayout Upright(int32_t seats) {
    TableLayout layout;
    layout.shape = TableShape::Upright;
    layout.seats.push_back(UprightBottom());
    float pileRow = 300;
    if (seats == 2) {
        layout.seats.push_back(UprightTop(true));
        layout.meldTables = {{0, 25, 0}, {0, 600, 0}};
        layout.meldTableSizes = {{1040, 310}, {1040, 310}};
    } else {
        // The opponents' table between the side seats' hands.
        layout.seats.push_back(UprightSide(true));
        if (seats == 4) {
            layout.seats.push_back(UprightTop(false));
        }
        layout.seats.push_back(UprightSide(false));
        pileRow = 265;
        layout.meldTables = {{0, 5, 0}, {0, 505, 0}};
        layout.meldTableSizes = {{1040, 290}, {780, 260}};
    }
    layout.stock = {-430, pileRow, 0};
    layout.discardPile = {50, pileRow, 0};
    layout.discardPileFrame = {620, 200};
    layout.inspectButton = {450, pileRow, 0};
    layout.splitLabel = {layout.discardPile.x, pileRow + 120, 0};
    layout.meldArea = {-200, -335, 0};
    layout.meldAreaSize = {620, 240};
    layout.meldDiscard = {270, -300, 0};
    // The melding band stays above the user's row on a window of any height.
    layout.meldingAnchor = Platform::Anchor::Bottom;
    layout.discardButton = {{270, -460, 0}, layout.meldingAnchor};
    const Vec2 right = Platform::Anchor::BottomRight;
    layout.meldingControls = {EdgePlace{{470, -440, 0}, right}, EdgePlace{{470, -320, 0}, right},
                              EdgePlace{{470, -200, 0}, right}};
    layout.jokerChoice = layout.meldTables.front();
    layout.jokerChoiceSize = {1040, 300};
    // Within a thumb's reach, right of the user's panel.
    layout.menuButton = {{470, kUserRow, 0}, Platform::Anchor::BottomRight};
    layout.hintButton = {{350, kUserRow, 0}, Platform::Anchor::BottomRight};
    layout.jokerButton = {{230, kUserRow, 0}, Platform::Anchor::BottomRight};
    // Between the dealer's joker with its badge and the joker button, under the joker's
    // confirmation.
    layout.sortButton = {{70, kUserRow, 0}, Platform::Anchor::Bottom};
    // Above the user's row, clear of the melding controls and the discard's button.
    layout.jokerConfirmation = {{0, -415, 0}, Platform::Anchor::Bottom};
    layout.jokerCancel = {{230, -315, 0}, Platform::Anchor::Bottom};
    layout.speedOverlay = {{0, 720, 0}, Platform::Anchor::Top};
    return layout;
}

}  // namespace

TableShape ShapeOf(Vec2 window) {
    return window.y > window.x ? TableShape::Upright : TableShape::Landscape;
}

Vec2 ReferenceSizeOf(TableShape shape) {
    const Vec2 across{Platform::Engine::kReferenceWidth, Platform::Engine::kReferenceHeight};
    return shape == TableShape::Upright ? Vec2{across.y, across.x} : across;
}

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

TableLayout LayoutFor(GameMode mode, TableShape shape) {
    return shape == TableShape::Upright ? Upright(SeatCount(mode)) : Landscape(SeatCount(mode));
}

GameView& BuildGameView(Element& parent, GameMode mode) {
    const TableLayout layout = LayoutFor(mode);
    const bool dealerGambit = mode == GameMode::DealerGambit;
    const Platform::Template table("GameView", [&layout, mode, dealerGambit](Element& root) {
        root.SetSize({Platform::Engine::kReferenceWidth, Platform::Engine::kReferenceHeight});
        root.StretchToParent();
        auto& view = root.AddComponent<GameView>();
        root.AddComponent<TableLift>().view = &view;
        // Every part is made here at the middle of the table; the placement puts it in its place
        // for the window's shape once the table wakes.
        auto& placement = root.AddComponent<TablePlacement>();
        placement.mode = mode;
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
            Element& meldTable = MeldTable(root, static_cast<int32_t>(index),
                                           layout.meldTables[index], layout.meldTableSizes[index])
                                     .GetElement();
            view.meldTableTransforms.push_back(&meldTable);
            placement.meldTables.emplace_back(&meldTable);
        }

        // The melding mode's drop areas, under the cards.
        Element& meldArea = Node(meldSurface, "BaseMeldImage", {}, layout.meldAreaSize);
        Picture(meldArea, "UI/DropArea", {1, 1, 1, 0.5f}).SetBorder(kDropAreaBorder);
        view.baseMeldImage = &meldArea;
        placement.meldArea = &meldArea;
        Element& meldDiscard = Node(meldSurface, "MeldDiscardImage", {}, {pileCard.x + 40, 200});
        Picture(meldDiscard, "UI/DropArea", {1, 1, 1, 0.5f}).SetBorder(kDropAreaBorder);
        view.meldDiscardImage = &meldDiscard;
        placement.meldDiscard = &meldDiscard;

        // Highlights, under the cards they point at.
        view.deckHighlight =
            &Glow(root, "DeckHighlight", "UI/Glow-Card", Scaled(pileCard, 400.0f / 320.0f), false);
        placement.deckHighlight = &view.deckHighlight->GetElement();
        view.discardHighlight = &Glow(root, "DiscardHighlight", "UI/Glow-Area", {}, true);
        placement.discardHighlight = &view.discardHighlight->GetElement();
        view.handHighlight = &Glow(root, "HandHighlight", "UI/Glow-Area", {}, true);
        placement.handHighlight = &view.handHighlight->GetElement();
        view.meldAreaHighlight = &Glow(meldSurface, "MeldAreaHighlight", "UI/Glow-Area", {}, true);
        placement.meldAreaHighlight = &view.meldAreaHighlight->GetElement();
        view.meldDiscardHighlight = &Glow(meldSurface, "MeldDiscardHighlight", "UI/Glow-Area",
                                          meldDiscard.Size() + kAreaGlowPad, true);
        placement.meldDiscardHighlight = &view.meldDiscardHighlight->GetElement();

        // Seats.
        for (size_t index = 0; index < layout.seats.size(); ++index) {
            const SeatPlace& seat = layout.seats[index];
            const bool vertical = seat.side == SeatSide::Left || seat.side == SeatSide::Right;
            TablePlacement::SeatParts& parts = placement.seats.emplace_back();
            Element& hand = Fan(root, "Hand" + std::to_string(index), {},
                                vertical ? CardAlignment::Top : CardAlignment::Center, true)
                                .GetElement();
            view.playerHandTransforms.push_back(&hand);
            parts.hand = &hand;
            Platform::Highlight& turn = Glow(root, "Turn" + std::to_string(index), "UI/Glow-Area",
                                             kSeatPanelSize + kTurnGlowPad, true);
            view.seatTurnHighlights.emplace_back(&turn);
            parts.turn = &turn.GetElement();
            Element& panel = BuildSeatPanel(root, "Seat" + std::to_string(index), {}).GetElement();
            view.playerInfoTransforms.push_back(&panel);
            parts.panel = &panel;
            Element& deal = Node(guides, "Deal" + std::to_string(index), {});
            view.dealLocations.push_back(&deal);
            parts.deal = &deal;
        }

        // The stock, with a picture of its backs beneath that gives it depth, and the pile.
        Element& deckPicture = Node(root, "DeckImage", {}, pileCard);
        Picture(deckPicture, CardBackSprite(RummyLibrary::Theme::Default));
        view.deckImage = &deckPicture;
        placement.deckImage = &deckPicture;
        view.deckLocation =
            &Fan(root, "Deck", pileCard, CardAlignment::Left, false, 0.5f, kPileCardScale)
                 .GetElement();
        placement.stock = view.deckLocation;
        view.drawDiscardLocation =
            &Fan(root, "DiscardPile", {}, CardAlignment::Left, true, 44, kPileCardScale)
                 .GetElement();
        placement.discardPile = view.drawDiscardLocation;
        view.discardLocation =
            &Fan(root, "MeldDiscardPile", {}, CardAlignment::Left, true, 44, kPileCardScale)
                 .GetElement();
        placement.meldDiscardPile = view.discardLocation;
        view.meldFanTransform =
            &Fan(root, "MeldFan", layout.meldAreaSize, CardAlignment::Center, true, 60, 0.8f)
                 .GetElement();
        placement.meldFan = view.meldFanTransform;
        Element& inspect = RoundButton(root, "DiscardInspect", "Icons/Stats");
        inspect.SetLocalScale({0.7f, 0.7f, 1});
        view.discardInspect = &inspect;
        placement.inspectButton = &inspect;

        // The melding controls, shown by the melding mode.
        view.commitButton = &RoundButton(root, "Commit", "Icons/Commit");
        view.recallButton = &RoundButton(root, "Recall", "Icons/Recall");
        view.undoButton = &RoundButton(root, "Undo", "Icons/Undo");
        placement.meldingControls = {view.commitButton, view.recallButton, view.undoButton};
        Element& discardControl = RoundButton(root, "Discard", "Icons/Discard");
        view.discardImage = &discardControl;
        view.discardButton = discardControl.GetComponent<Platform::Button>();
        placement.discardButton = &discardControl;

        // The joker choice. Its fans lie in the table's space, where their card views live, over
        // the surface.
        Element& jokerSurface = Node(root, "JokerSelectionSurface", {}, layout.jokerChoiceSize);
        Picture(jokerSurface, "UI/Panel-Dark").SetBorder(kDarkPanelBorder);
        view.jokerSelectionSurface = &jokerSurface;
        placement.jokerSurface = &jokerSurface;
        view.jokerFanController =
            &Fan(root, "JokerFan", {160, 240}, CardAlignment::Center, false, 0, 0.8f);
        placement.jokerFan = &view.jokerFanController->GetElement();
        view.possibilitiesFanController =
            &Fan(root, "Possibilities", {560, 240}, CardAlignment::Center, true, 150, 0.8f);
        placement.possibilitiesFan = &view.possibilitiesFanController->GetElement();
        view.remainderFanController =
            &Fan(root, "Remainder", {240, 240}, CardAlignment::Center, true, 40, 0.6f);
        placement.remainderFan = &view.remainderFanController->GetElement();
        view.jokerHighlight =
            &Glow(jokerSurface, "JokerHighlight", "UI/Glow-Card", Scaled(kCardSize, 1.0f), false);
        placement.jokerHighlight = &view.jokerHighlight->GetElement();

        if (dealerGambit) {
            const Vec2 jokerCard = Scaled(kCardSize, kOpponentScale);
            Element& base = Node(root, "JokerBase", {}, jokerCard + Vec2{34, 34});
            Picture(base, "UI/Panel-Inset").SetBorder(kDarkPanelBorder);
            view.jokerBaseImage = &base;
            placement.jokerBase = &base;
            view.dealerHighlight = &Glow(root, "DealerHighlight", "UI/Glow-Card",
                                         Scaled(jokerCard, 400.0f / 320.0f), false);
            placement.dealerHighlight = &view.dealerHighlight->GetElement();
            view.dealerFanController = &Fan(root, "DealerJoker", jokerCard, CardAlignment::Center,
                                            false, 14, kOpponentScale);
            placement.dealerFan = &view.dealerFanController->GetElement();
            for (size_t index = 0; index < layout.seats.size(); ++index) {
                Element& place = Node(guides, "JokerPlace" + std::to_string(index), {});
                view.jokerLocations.push_back(&place);
                placement.seats[index].jokerPlace = &place;
            }
            const std::vector<std::string> badges = {"Badges/JokerPower-Wild",
                                                     "Badges/JokerPower-Double",
                                                     "Badges/JokerPower-DiscardSplit"};
            Element& playerBadge = Node(root, "PlayerJokerBadge", {}, {76, 76});
            view.playerJokerImage = &Picture(playerBadge, badges.front());
            placement.playerBadge = &playerBadge;
            Element& opponentBadge = Node(root, "OpponentJokerBadge", {}, {76, 76});
            view.opponentJokerImage = &Picture(opponentBadge, badges.front());
            placement.opponentBadge = &opponentBadge;
            view.playerJokerSprites = badges;
            view.opponentJokerSprites = badges;
            view.discardSplitLabel =
                &Label(root, "DiscardSplitLabel", "Tap a discard-pile card to split the pile", 28,
                       {600, 40}, Platform::TextAlignment::MiddleCenter, kPanelText)
                     .GetElement();
            placement.splitLabel = view.discardSplitLabel;
        }
    });
    return *Platform::Instantiate(table, parent).GetComponent<GameView>();
}

}  // namespace Table
