#pragma once
// MeldTableView: one area of the table where melds are laid, one MeldView per meld in the order
// they were laid, arranged in rows of equal slots (meld_table_layout.h), with a highlight under a
// meld that a dragged card or a layoff could go to.
//
// The table's position is its local position in the table view's space (the space of the card
// views that fly to it); meld views are its children, laid out in its own space. It holds no game
// state beyond the display copies its meld views show.
//
// How the table view uses it:
// - AddMeld(DisplayCopy(*boardMeld), views, false) when a saved game is put on the table;
// - AddMeldMove(move, *boardMeldAfterTheMove, views, true) to present a meld or a layoff, then
//   co_await the handle it returns: it ends once the cards lie spread on their meld;
// - ClearAllCards at the start of a hand; ContainsMeld to find the table of a layoff;
// - HighlightMeld / HideHighlights / ClearAllHighlights and GetMeldAtCardLocation /
//   GetMeldAtLocation for the touch input.
//
// Guarantees:
// - Adding a meld places it at once in its slot for the new count, then moves every meld to its
//   slot for that count over 0.3 s (animated) or at once; melds only ever shrink during a hand.
// - Cards brought to a meld turn face up and fly to the meld's centre, shrinking to the size they
//   take there, for the game speed's flight time (0.8, 0.5, 0.3 s), are taken into the meld after
//   0.4 s whatever the speed (still in flight or not, they glide on from where they are) and
//   spread out in the meld's order at the same pace.
// - At most one highlight per meld, drawn under the melds; ClearAllCards removes the highlights
//   with the melds they stood under.

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "platform/core/routine.h"
#include "platform/scene/behaviour.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/geometry.h"
#include "platform/scene/scene_object.h"
#include "rules/moves.h"
#include "rules/rummy_meld.h"
#include "table/card_controller.h"
#include "table/meld_view.h"

namespace Table {

class MeldTableView : public Platform::Behaviour {
public:
    // Seconds the cards fly before they join their meld, whatever the speed; as designed.
    static constexpr double kBringWait = 0.4;

    // Set by the table's builder.
    std::optional<Platform::Template> meldViewTemplate;
    std::optional<Platform::Template> highlightTemplate;
    Platform::Ref<Platform::Element> debugImage;
    bool debugModeEnabled = false;
    // Added to a meld view's size to size its highlight.
    Platform::Vec2 highlightPadding;

    // The live meld views, in the order their melds were laid.
    std::vector<MeldView*> MeldViews() const;

    // A new meld view showing `meld` (give it a display copy, DisplayCopy) that receives `views`.
    // Animated, the handle is the bringing of the cards, which ends once they lie spread on the
    // meld; otherwise the cards are in place on return (and the handle is empty).
    Platform::RoutineHandle AddMeld(RummyLibrary::RummyMeldPtr meld,
                                    const std::vector<CardController*>& views, bool animated);
    // A new meld (a copy of `tableMeld`), or for a layoff the cards going onto the meld view of
    // the move's LayoffId, which then shows a copy of `tableMeld`: the meld as it lies on the
    // board after the move. A layoff onto a meld this table does not hold adds nothing.
    Platform::RoutineHandle AddMeldMove(const RummyLibrary::MeldMove& move,
                                        const RummyLibrary::RummyMeld& tableMeld,
                                        const std::vector<CardController*>& views, bool animated);
    // Destroys every meld view with its card views (those still on their way to it too), and
    // the highlights.
    void ClearAllCards();
    void ClearAllHighlights();
    // Every highlight on show gets "Present", "Active" and "Enabled" false.
    void HideHighlights();
    // The meld under a dragged card (possible = false: "Enabled") or a layoff candidate
    // (possible = true: "Present" and "Active").
    void HighlightMeld(int32_t meldId, bool possible);
    bool ContainsMeld(int32_t meldId) const;
    MeldView* MeldViewFor(int32_t meldId) const;
    // The first meld whose view overlaps the card view's frame (in the table view's space) and
    // that can take its card; none otherwise.
    RummyLibrary::RummyMeldPtr GetMeldAtCardLocation(const CardController& view) const;
    // The first meld whose view contains the point (in the table view's space), edges included.
    RummyLibrary::RummyMeldPtr GetMeldAtLocation(Platform::Vec3 point) const;
    void PositionMeldForIndex(int32_t index, MeldView& view, bool animated);
    void RearrangeMeldViews(bool animated);

protected:
    void Start() override;

private:
    // The cards into the meld: at once, or flown there by AppendCardsToMeld.
    Platform::RoutineHandle BringCards(MeldView& view, const std::vector<CardController*>& views,
                                       bool animated);
    Platform::Routine AppendCardsToMeld(Platform::Ref<MeldView> view,
                                        std::vector<Platform::Ref<CardController>> views);
    // A point of the table view's space in the table's own space.
    Platform::Vec2 ToTable(Platform::Vec2 point) const;

    std::vector<Platform::Ref<MeldView>> meldViews;
    // Cards flying to a meld that has not taken them yet.
    std::vector<Platform::Ref<CardController>> inFlight;
    std::vector<std::pair<Platform::Ref<MeldView>, Platform::Ref<Platform::Element>>> highlights;
};

}  // namespace Table
