#pragma once
// TablePlacement: puts the parts of a card table where the layout of the window's shape says
// (game_view_layout.h), when the table wakes and again whenever the window turns between
// landscape and upright. It runs in Update, so the table view's own check of the window's size
// (GameView::LateUpdate) then moves every card straight to its place on the new layout.
//
// It holds the parts as they were built, in the layout's seat order (the table view swaps its own
// lists for a user at seat 1; the places stay with the parts). Elements of the screen that keep
// clear of the table (its buttons) are placed with it through Keep.

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/element.h"
#include "platform/scene/scene_object.h"
#include "rules/game_enums.h"
#include "table/game_view_layout.h"

namespace Table {

class TablePlacement : public Platform::Behaviour {
public:
    struct SeatParts {
        Platform::Ref<Platform::Element> hand;
        Platform::Ref<Platform::Element> panel;
        Platform::Ref<Platform::Element> turn;
        Platform::Ref<Platform::Element> deal;
        Platform::Ref<Platform::Element> jokerPlace;  // Dealer Gambit
    };

    RummyLibrary::GameMode mode = RummyLibrary::GameMode::Regular;

    // --- parts, set by the builder; the Dealer Gambit ones may be absent
    std::vector<SeatParts> seats;
    std::vector<Platform::Ref<Platform::Element>> meldTables;
    Platform::Ref<Platform::Element> stock;
    Platform::Ref<Platform::Element> deckImage;
    Platform::Ref<Platform::Element> deckHighlight;
    Platform::Ref<Platform::Element> discardPile;
    Platform::Ref<Platform::Element> meldDiscardPile;
    Platform::Ref<Platform::Element> discardHighlight;
    Platform::Ref<Platform::Element> inspectButton;
    Platform::Ref<Platform::Element> handHighlight;
    Platform::Ref<Platform::Element> meldArea;
    Platform::Ref<Platform::Element> meldAreaHighlight;
    Platform::Ref<Platform::Element> meldFan;
    Platform::Ref<Platform::Element> meldDiscard;
    Platform::Ref<Platform::Element> meldDiscardHighlight;
    Platform::Ref<Platform::Element> discardButton;
    std::array<Platform::Ref<Platform::Element>, 3> meldingControls;
    Platform::Ref<Platform::Element> jokerSurface;
    Platform::Ref<Platform::Element> jokerHighlight;
    Platform::Ref<Platform::Element> jokerFan;
    Platform::Ref<Platform::Element> possibilitiesFan;
    Platform::Ref<Platform::Element> remainderFan;
    Platform::Ref<Platform::Element> jokerBase;
    Platform::Ref<Platform::Element> dealerHighlight;
    Platform::Ref<Platform::Element> dealerFan;
    Platform::Ref<Platform::Element> playerBadge;
    Platform::Ref<Platform::Element> opponentBadge;
    Platform::Ref<Platform::Element> splitLabel;

    // Places `element` at the layout's `place` now and whenever the table turns.
    void Keep(Platform::Element& element, EdgePlace TableLayout::*place);
    // The shape the parts stand in; landscape before the first placement.
    TableShape Shape() const { return placed.value_or(TableShape::Landscape); }

protected:
    void Awake() override;
    void Update() override;

private:
    void PlaceFor(TableShape shape);
    void PlaceSeats(const TableLayout& layout) const;
    void PlaceMiddle(const TableLayout& layout) const;
    void PlaceMelding(const TableLayout& layout) const;
    void PlaceDealerJoker(const TableLayout& layout) const;

    std::optional<TableShape> placed;
    std::vector<std::pair<Platform::Ref<Platform::Element>, EdgePlace TableLayout::*>> kept;
};

}  // namespace Table
