/*
 * Keeps the meld views of one table area in their slots, brings card views to them and puts
 * highlights under them. AddMeldMove either goes through AddMeld or picks an existing view; both
 * paths end in BringCards, which hands the cards over at once or starts the AppendCardsToMeld
 * routine. The lists hold Refs that can lose their object between calls, so lookups and layout go
 * through MeldViews, which passes over dead entries. Cards wait in inFlight until their meld view
 * takes them, which lets ClearAllCards find them in mid-flight.
 */
#include "table/meld_table_view.h"

#include <algorithm>
#include <utility>

#include "persistence/settings_access_layer.h"
#include "platform/scene/highlight.h"
#include "platform/scene/tween.h"
#include "table/card_fan_controller.h"
#include "table/game_speed.h"
#include "table/meld_table_layout.h"

namespace Table {

using RummyLibrary::RummyMeldPtr;

namespace {

void SetHighlight(Platform::Element& element, bool present, bool active, bool enabled) {
    if (auto* glow = element.GetComponent<Platform::Highlight>()) {
        glow->SetBool(Platform::Highlight::kPresent, present);
        glow->SetBool(Platform::Highlight::kActive, active);
        glow->SetBool(Platform::Highlight::kEnabled, enabled);
    }
}

}  // namespace

void MeldTableView::Start() {
    if (debugImage && !debugModeEnabled) {
        debugImage->SetActive(false);
    }
}

// A view pending destruction still resolves through its Ref but must no longer take up a slot.
// Positions in the result can therefore differ from those in `meldViews`.
std::vector<MeldView*> MeldTableView::MeldViews() const {
    std::vector<MeldView*> live;
    for (const auto& ref : meldViews) {
        if (MeldView* view = ref.Get(); view != nullptr && !view->GetElement().IsPendingDestroy()) {
            live.push_back(view);
        }
    }
    return live;
}

Platform::RoutineHandle MeldTableView::AddMeld(RummyMeldPtr meld,
                                               const std::vector<CardController*>& views,
                                               bool animated) {
    if (!meldViewTemplate) {
        return {};
    }
    Platform::Element& element = Platform::Instantiate(*meldViewTemplate, GetElement());
    auto* view = element.GetComponent<MeldView>();
    // A template without a MeldView gives nothing to lay cards on, so the fresh instance is
    // removed again and the card views stay untouched.
    if (view == nullptr) {
        Platform::Destroy(&element);
        return {};
    }
    view->SetMeld(std::move(meld));
    // Dead entries go before the new one is appended, so that size() - 1 is the view's index among
    // the live ones. With two live views and one dead, the new index is 2 of 3; uncleaned it would
    // be 3, past the last slot.
    std::erase_if(meldViews, [](const Platform::Ref<MeldView>& ref) {
        return !ref || ref->GetElement().IsPendingDestroy();
    });
    meldViews.emplace_back(view);
    // Needs the view in `meldViews` already, because the slot depends on the live count. It is
    // placed without animation so that cards flying to it can aim at its final position.
    PositionMeldForIndex(static_cast<int32_t>(meldViews.size()) - 1, *view, false);
    RearrangeMeldViews(animated);
    return BringCards(*view, views, animated);
}

Platform::RoutineHandle MeldTableView::BringCards(MeldView& view,
                                                  const std::vector<CardController*>& views,
                                                  bool animated) {
    if (!animated) {
        // At once, so a table being built (a saved game put on it) needs no frame to run.
        view.AddCards(views, false);
        return {};
    }
    // The raw pointers become Refs because a view or a card may be destroyed while the routine
    // waits.
    return StartRoutine(AppendCardsToMeld(
        &view, std::vector<Platform::Ref<CardController>>(views.begin(), views.end())));
}

Platform::RoutineHandle MeldTableView::AddMeldMove(const RummyLibrary::MeldMove& move,
                                                   const RummyLibrary::RummyMeld& tableMeld,
                                                   const std::vector<CardController*>& views,
                                                   bool animated) {
    if (move.meld == nullptr || move.meld->Type() != RummyLibrary::MeldType::Layoff) {
        return AddMeld(DisplayCopy(tableMeld), views, animated);
    }
    MeldView* target = MeldViewFor(move.layoffId);
    // The empty handle leaves the card views where they are.
    if (target == nullptr) {
        return {};
    }
    // The copy is swapped in before the cards arrive, so the meld is ahead of the fan until
    // AddCards runs.
    target->SetMeld(DisplayCopy(tableMeld));
    return BringCards(*target, views, animated);
}

Platform::Routine MeldTableView::AppendCardsToMeld(
    Platform::Ref<MeldView> view, std::vector<Platform::Ref<CardController>> views) {
    if (!view) {
        co_return;
    }
    // A meld view's position is relative to this table, while the cards fly in the space the table
    // lies in, hence the sum: table at (100, 50) and meld at (20, -10) give (120, 40). It is read
    // once, so later moves of the meld do not redirect the flight.
    const Platform::Vec3 target = view->GetElement().LocalPosition() + GetElement().LocalPosition();
    const float flight = TimingsFor(Persistence::SettingsAccessLayer::GetSpeed()).cardSpeed;
    // The cards spread on the meld at the pace of the flight.
    if (view->cardFan) {
        view->cardFan->cardSpeed = flight;
    }
    const auto arriving = static_cast<int32_t>(std::count_if(
        views.begin(), views.end(), [](const auto& card) { return static_cast<bool>(card); }));
    const int32_t held = view->cardFan ? view->cardFan->Count() : 0;
    // Sized for the count after arrival: three cards held and one coming ask for the scale of
    // four.
    const float scale = view->CardScaleFor(held + arriving);
    // Until AddCards the cards are not children of the meld view and would not go with it, so they
    // are listed here for ClearAllCards.
    inFlight.insert(inFlight.end(), views.begin(), views.end());
    for (const auto& card : views) {
        if (CardController* cardView = card.Get()) {
            cardView->RevealCard();
            cardView->BringToFront();
            // The move takes the full flight time, the scaling at most kBringWait: a 0.8 s flight
            // scales in 0.4 s, a 0.3 s flight in 0.3 s.
            Platform::Tween::MoveTo(cardView->GetElement(), target, flight);
            // Shrunk to its size on the meld by the time it joins it, so it never jumps.
            Platform::Tween::ScaleTo(cardView->GetElement(), {scale, scale, scale},
                                     std::min<double>(flight, kBringWait));
        }
    }
    co_await Platform::WaitSeconds(kBringWait);
    if (!view) {
        co_return;
    }
    // Resolved only after the wait, so cards destroyed meanwhile are left out.
    std::vector<CardController*> live;
    for (const auto& card : views) {
        if (CardController* cardView = card.Get()) {
            live.push_back(cardView);
        }
    }
    view->AddCards(live, true);
    // The meld view answers for these cards from here on; cards of other flights stay listed.
    std::erase_if(inFlight, [&views](const Platform::Ref<CardController>& card) {
        return !card || std::any_of(views.begin(), views.end(), [&card](const auto& brought) {
            return brought.Refers(card.Get());
        });
    });
    if (view->cardFan) {
        // Keeps the handle running until the spread is done: with a 0.5 s flight, about 0.9 s
        // after the start.
        co_await Platform::WaitSeconds(view->cardFan->cardSpeed);
    }
}

// The routines stop first, so none can resume and hand over cards that are being destroyed. Cards
// already on a meld go with its view's element.
void MeldTableView::ClearAllCards() {
    // Cards on their way to a meld go with it.
    StopAllRoutines();
    for (const auto& card : inFlight) {
        if (CardController* view = card.Get()) {
            view->Destroy();
        }
    }
    inFlight.clear();
    for (MeldView* view : MeldViews()) {
        Platform::Destroy(&view->GetElement());
    }
    meldViews.clear();
    ClearAllHighlights();
}

void MeldTableView::ClearAllHighlights() {
    for (auto& [view, highlight] : highlights) {
        if (Platform::Element* element = highlight.Get()) {
            Platform::Destroy(element);
        }
    }
    highlights.clear();
}

// The elements stay listed, so HighlightMeld can switch them on again instead of building new
// ones.
void MeldTableView::HideHighlights() {
    for (auto& [view, highlight] : highlights) {
        if (Platform::Element* element = highlight.Get();
            element != nullptr && element->ActiveInHierarchy()) {
            SetHighlight(*element, false, false, false);
        }
    }
}

void MeldTableView::HighlightMeld(int32_t meldId, bool possible) {
    MeldView* view = MeldViewFor(meldId);
    if (view == nullptr || !highlightTemplate) {
        return;
    }
    const Platform::Vec3 at = view->GetElement().LocalPosition();
    const auto found = std::find_if(
        highlights.begin(), highlights.end(),
        [view](const auto& entry) { return entry.first.Refers(view) && entry.second; });
    // For a meld that already has a highlight, `possible` is not consulted; only "Enabled" is set.
    if (found != highlights.end()) {
        // A highlight left behind by a meld that has moved on stays as it is.
        Platform::Element& element = *found->second;
        if (element.LocalPosition() == at) {
            if (auto* glow = element.GetComponent<Platform::Highlight>()) {
                glow->SetBool(Platform::Highlight::kEnabled, true);
            }
        }
        return;
    }
    Platform::Element& element = Platform::Instantiate(*highlightTemplate, GetElement());
    element.SetAsFirstSibling();
    element.SetLocalPosition(at);
    // The padding is the total per axis: 10 adds 5 on each side of the centred view.
    element.SetSize(view->GetElement().Size() + highlightPadding);
    SetHighlight(element, possible, possible, !possible);
    std::erase_if(highlights, [](const auto& entry) { return !entry.first || !entry.second; });
    highlights.emplace_back(view, &element);
}

bool MeldTableView::ContainsMeld(int32_t meldId) const {
    return MeldViewFor(meldId) != nullptr;
}

// A view without a meld reports id -1, so asking for -1 finds such a view.
MeldView* MeldTableView::MeldViewFor(int32_t meldId) const {
    for (MeldView* view : MeldViews()) {
        if (view->UniqueId() == meldId) {
            return view;
        }
    }
    return nullptr;
}

// Undoes the sum made for the flight target: with the table at (100, 50), (120, 40) becomes (20,
// -10). Only the offset is taken out, no scale.
Platform::Vec2 MeldTableView::ToTable(Platform::Vec2 point) const {
    const Platform::Vec3 origin = GetElement().LocalPosition();
    return {point.x - origin.x, point.y - origin.y};
}

RummyMeldPtr MeldTableView::GetMeldAtCardLocation(const CardController& card) const {
    const CardLibrary::Rectangle cardFrame = card.ComputeFrame();
    const Platform::Vec2 corner =
        ToTable({static_cast<float>(cardFrame.X()), static_cast<float>(cardFrame.Y())});
    const CardLibrary::Rectangle frame(corner.x, corner.y, cardFrame.Width(), cardFrame.Height());
    for (MeldView* view : MeldViews()) {
        // The null check must come first, as a view can be without a meld. A view that overlaps
        // but cannot take the card does not end the search.
        if (view->Meld() != nullptr && view->ComputeFrame().OverlapsRectangle(frame) &&
            view->Meld()->CanAddCard(card.Card())) {
            return view->Meld();
        }
    }
    return nullptr;
}

RummyMeldPtr MeldTableView::GetMeldAtLocation(Platform::Vec3 point) const {
    const Platform::Vec2 local = ToTable(point.XY());
    for (MeldView* view : MeldViews()) {
        // The first view hit ends the search, even if it holds no meld and the result is null.
        if (view->ContainsPoint(local.x, local.y)) {
            return view->Meld();
        }
    }
    return nullptr;
}

// `index` counts live views only, in the order of MeldViews.
void MeldTableView::PositionMeldForIndex(int32_t index, MeldView& view, bool animated) {
    const Platform::Vec2 tableSize = GetElement().Size();
    const auto count = static_cast<int32_t>(MeldViews().size());
    const MeldSlot slot = MeldSlotFor(index, count, tableSize);
    Platform::Element& element = view.GetElement();
    // The size is set before RearrangeCards below, which fits the cards to it.
    element.SetSize(MeldSizeInSlot(element.Size(), slot, tableSize));
    if (animated) {
        Platform::Tween::MoveTo(element, slot.position, MeldView::kLayoutTime);
    } else {
        // A move still running would carry the view away from the position set here.
        Platform::Tween::Cancel(element);
        element.SetLocalPosition(slot.position);
    }
    view.RearrangeCards(animated);
}

void MeldTableView::RearrangeMeldViews(bool animated) {
    const std::vector<MeldView*> live = MeldViews();
    for (size_t index = 0; index < live.size(); ++index) {
        PositionMeldForIndex(static_cast<int32_t>(index), *live[index], animated);
    }
}

}  // namespace Table
