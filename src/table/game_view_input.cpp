// The input half of the table view, its pointer and its draw stage: one press at a time takes a
// card up, a press that travelled less than the tap threshold is a tap, and a drop is judged by
// where the card lies. Taps and drops end in the user actions, which send the moves.

#include <algorithm>
#include <memory>
#include <utility>

#include "cards/card_enums.h"
#include "platform/scene/button.h"
#include "platform/scene/tween.h"
#include "rules/persian_meld.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"

namespace Table {

using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::DrawMove;
using RummyLibrary::DrawType;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;

namespace {

// Seconds a split joker takes to rise out of the hand; short, so a tap answers at once.
constexpr double kLiftTime = 0.12;
// How far a split joker rises; as designed.
constexpr float kSplitLift = 50;

// An element that is missing, or that carries no Button, is skipped without an error, so a table
// built without one of the controls still wires the rest.
void OnClick(const Platform::Ref<Platform::Element>& element, GameView* view,
             void (GameView::*handler)()) {
    if (auto* button = element ? element->GetComponent<Platform::Button>() : nullptr) {
        button->onClick.Subscribe(view, [view, handler] { (view->*handler)(); });
    }
}

}  // namespace

void GameView::WireControls() {
    OnClick(commitButton, this, &GameView::CommitButtonTapped);
    OnClick(recallButton, this, &GameView::RecallButtonTapped);
    OnClick(undoButton, this, &GameView::UndoButtonTapped);
    OnClick(discardImage, this, &GameView::DiscardButtonTapped);
    if (auto* inspect =
            discardInspect ? discardInspect->GetComponent<Platform::Button>() : nullptr) {
        inspect->onClick.Subscribe(this, [this] { GameViewShowDiscardInspect(); });
    }
}

// Looked up anew on each call, because the current player changes as the turn passes. It is null
// without a board, so callers test it before use.
CardFanController* GameView::ActiveHandFan() const {
    return board != nullptr ? HandFan(board->CurrentPlayer()) : nullptr;
}

Vec2 GameView::ToTable(Vec2 world) const {
    return GetElement().WorldToLocal(world);
}

// --- giving the turn

void GameView::EnableMove() {
    touchEnabled = true;
    // A press and a dragged card left from before the turn are dropped here. With dragCard null,
    // later drag events can no longer move a card that was taken up under the old state.
    press.Clear();
    dragCard = nullptr;
    if (board == nullptr) {
        return;
    }
    // The two meld stages hand over to the melding mode, and the hints below belong to the draw
    // stage alone. In any other stage input stays on but nothing is highlighted.
    const GameStage stage = board->Stage();
    if (stage == GameStage::Meld || stage == GameStage::MeldDiscard) {
        EnableMeldingMode();
        return;
    }
    if (stage != GameStage::Draw) {
        return;
    }
    if (deckHighlight && deckFan && deckFan->Count() > 0) {
        deckHighlight->SetBool(Platform::Highlight::kPresent, true);
        deckHighlight->SetBool(Platform::Highlight::kActive, true);
    }
    StartRoutine(ResizeHandHighlight(0, false));
    PresentDiscardHighlight();
    // A discard-pile card the hand may not take is tinted.
    const auto& draws = board->GetPossibleDrawMoves();
    if (drawDiscardFan) {
        for (CardController* view : drawDiscardFan->Cards()) {
            // The flag set here is more than a tint: Drawable and HandleClickForDrawStage read it
            // as "may not be taken". With five cards in the pile and a draw move for the last one
            // only, the other four are marked. Cards are matched by unique id, and draws that name
            // no card are passed over.
            const bool takeable = std::any_of(draws.begin(), draws.end(), [view](const auto& draw) {
                return draw->card != nullptr && draw->card->UniqueId() == view->Card()->UniqueId();
            });
            view->SetSelected(!takeable);
        }
    }
    if (SplitPowerInPlay()) {
        PresentDealerHighlight(board->CurrentPlayer() == board->Dealer() &&
                               board->DealerJoker()->Count() == 1);
        if (board->JokersInHand(board->CurrentPlayer()) > 0) {
            StartRoutine(PresentHandHighlight(0));
        }
    }
}

// A true result also proves that the board exists. IsSplitCandidate uses the board without testing
// it, so its callers ask this first.
bool GameView::SplitPowerInPlay() const {
    return board != nullptr && board->Config()->Variant() == GameMode::DealerGambit &&
           board->JokerType() == RummyLibrary::JokerType::DiscardSplit;
}

// --- the press

bool GameView::OffersCard(const CardController& view) const {
    if (!touchEnabled || board == nullptr) {
        return false;
    }
    const auto holds = [&view](const Platform::Ref<CardFanController>& fan) {
        return fan && fan->Contains(&view);
    };
    // Joker, Layoff and Meld answer by the fan that holds the card. Draw leaves the switch and is
    // judged below by the board's stage as well, since the mode alone does not prove that a draw
    // is due.
    switch (mode) {
        case GameViewMode::Joker:
            return holds(possibilitiesFanController);
        case GameViewMode::Layoff:
            return false;
        case GameViewMode::Meld: {
            const CardFanController* hand = ActiveHandFan();
            return (hand != nullptr && hand->Contains(&view)) ||
                   (holds(meldFan) && !IsForcedMeldCard(view)) ||
                   (holds(dealerFanController) && IsMeldableDealerJoker(view));
        }
        case GameViewMode::Draw:
            break;
    }
    return board->Stage() == GameStage::Draw &&
           (Drawable(view) || (SplitPowerInPlay() && IsSplitCandidate(view)));
}

bool GameView::Drawable(const CardController& view) const {
    return (deckFan && deckFan->Contains(&view)) ||
           (drawDiscardFan && drawDiscardFan->Contains(&view) && !view.Selected());
}

CardController* GameView::PickCard(Vec2 at) const {
    CardFanController* hand = ActiveHandFan();
    const auto under = [at](CardFanController* fan) {
        return fan != nullptr ? fan->ControllerForLocation(at.x, at.y) : nullptr;
    };
    if (mode == GameViewMode::Meld) {
        // The hand is searched first. A card that is found but not on offer, such as a forced meld
        // card, does not end the search; the next fan is still tried.
        for (CardFanController* fan : {hand, meldFan.Get(), dealerFanController.Get()}) {
            if (CardController* view = under(fan); view != nullptr && OffersCard(*view)) {
                return view;
            }
        }
        return nullptr;
    }
    if (mode != GameViewMode::Draw || board->Stage() != GameStage::Draw) {
        return nullptr;
    }
    for (CardFanController* fan : {deckFan.Get(), drawDiscardFan.Get()}) {
        // The first card found under the point settles the search, even when it may not be drawn.
        // A tinted pile card thus gives null and does not let the press through to a hand card at
        // the same spot.
        if (CardController* view = under(fan)) {
            return Drawable(*view) ? view : nullptr;
        }
    }
    // While drawing, the hand can still be arranged.
    return under(hand);
}

void GameView::OnBeginDrag(const Platform::PointerEventData& data) {
    if (!touchEnabled || board == nullptr) {
        return;
    }
    // The card is picked where the press began, not where the pointer is now, because the pointer
    // may already have slid off the card by the time the drag is reported.
    const Vec2 pressedAt = ToTable(data.pressPosition);
    const Vec2 at = ToTable(data.position);
    // A refused press must leave before anything is stored, or it would overwrite the dragged card
    // and the home position of the press already being followed.
    if (!press.Begin(data.pointerId, pressedAt, at)) {
        return;
    }
    CardController* view = PickCard(pressedAt);
    dragCard = view;
    if (view == nullptr) {
        return;
    }
    // A card still sliding or bouncing stops where it is and follows the pointer instead.
    view->StopBounce();
    Platform::Element& element = view->GetElement();
    Platform::Tween::Cancel(element);
    // Read only after the bounce and the tween are stopped, so home is the place where the card
    // really halted. OnEndDrag restores this position and scale when the press turns out to be a
    // tap.
    dragHome = element.LocalPosition();
    dragHomeScale = element.LocalScale();
    // The card takes the scale of the hand's cards while it is held, so one from another fan can
    // be compared with the hand it is carried to.
    const float scale = ActiveHandFan() != nullptr ? ActiveHandFan()->cardScale : 1;
    element.SetLocalScale({scale, scale, scale});
    view->BringToFront();
    // Keeps the grabbed point under the pointer. A card at (100, -400) pressed at (110, -380)
    // gives the offset (-10, -20); with the pointer at (150, -300) the card lies at (140, -320).
    dragOffset = {dragHome.x - pressedAt.x, dragHome.y - pressedAt.y};
    element.SetLocalPosition({at.x + dragOffset.x, at.y + dragOffset.y, 0});
    if (mode == GameViewMode::Meld) {
        HandleDragForMeld(*view);
    } else {
        HandleDragForDraw(*view);
    }
}

void GameView::OnDrag(const Platform::PointerEventData& data) {
    // The press is told of the movement before touchEnabled is tested, so its record of the
    // pointer stays current even while input is off.
    if (!press.Move(data.pointerId, ToTable(data.position)) || !touchEnabled) {
        return;
    }
    CardController* view = dragCard.Get();
    if (view == nullptr) {
        return;
    }
    const Vec2 at = press.PrevLocation();
    view->GetElement().SetLocalPosition({at.x + dragOffset.x, at.y + dragOffset.y, 0});
    if (mode == GameViewMode::Meld) {
        HandleDragForMeld(*view);
    } else {
        HandleDragForDraw(*view);
    }
}

void GameView::OnEndDrag(const Platform::PointerEventData& data) {
    // The press is ended before any other test, so it is closed even when no card was taken up or
    // input went off during the drag.
    const PointerPress::Release release = press.End(data.pointerId, ToTable(data.position));
    if (release == PointerPress::Release::Ignored) {
        return;
    }
    CardController* view = dragCard.Get();
    dragCard = nullptr;
    // Input that was switched off during a drag is treated like a tap as far as the card goes: it
    // returns to its home and scale, but no tap is handled and no move is sent.
    if (release == PointerPress::Release::Tap || !touchEnabled) {
        if (view != nullptr) {
            // Back where it was taken up, so the tap finds the card it was meant for.
            view->GetElement().SetLocalPosition(dragHome);
            view->GetElement().SetLocalScale(dragHomeScale);
        }
        if (touchEnabled) {
            HandleTap(ToTable(data.pressPosition));
        }
        return;
    }
    if (view == nullptr) {
        return;
    }
    if (mode == GameViewMode::Meld) {
        HandleEndDragForMeld(*view);
    } else {
        HandleEndDragForDraw(*view);
    }
}

void GameView::OnPointerClick(const Platform::PointerEventData& data) {
    // A click of another pointer while one press is followed is not the user's gesture.
    if (press.IsPressed() || dragCard) {
        return;
    }
    HandleTap(ToTable(data.position));
}

void GameView::HandleTap(Vec2 at) {
    if (!touchEnabled || board == nullptr) {
        return;
    }
    // Joker and Layoff are decided by the view's mode alone. Draw and Meld are instead told apart
    // by the board's stage, so a tap follows the rules of the stage the game is really in.
    switch (mode) {
        case GameViewMode::Joker:
            HandleClickForJokerSelection(at);
            return;
        case GameViewMode::Layoff:
            HandleClickForLayoff(at);
            return;
        case GameViewMode::Draw:
        case GameViewMode::Meld:
            break;
    }
    const GameStage stage = board->Stage();
    if (stage == GameStage::Draw) {
        HandleClickForDrawStage(at);
    } else if (stage == GameStage::Meld || stage == GameStage::MeldDiscard) {
        HandleClickForMeldStage(at);
    }
}

void GameView::SendMove(MovePtr move) {
    // Input goes off before the move is handed over, so a second tap cannot send another move.
    // EnableMove turns it on again.
    touchEnabled = false;
    MoveHandler(this, std::move(move));
}

void GameView::FlyBack() {
    // The dragged card may have come from any of these fans, so each one is laid out again and the
    // fan that owns the card puts it back in place.
    for (const auto& fan : {deckFan, drawDiscardFan, meldFan, dealerFanController}) {
        if (fan) {
            fan->RearrangeCards(true);
        }
    }
    if (CardFanController* hand = ActiveHandFan()) {
        hand->RearrangeCards(true);
    }
}

// --- arranging the hand

bool GameView::MoveHandCard(CardController* view, int32_t index) {
    CardFanController* hand = ActiveHandFan();
    if (!touchEnabled || hand == nullptr || !hand->Contains(view)) {
        return false;
    }
    std::vector<CardController*> order = hand->Cards();
    // The card is taken out first, so the index counts only the other cards. In a hand of five, an
    // index of 5 is clamped to 4, which is the end.
    std::erase(order, view);
    index = std::clamp(index, 0, static_cast<int32_t>(order.size()));
    order.insert(order.begin() + index, view);
    // The board's hand may hold cards the fan does not show (those in the meld area): the card goes
    // right after the hand card that now precedes it in the fan.
    const PlayerId seat = board->CurrentPlayer();
    const RummyLibrary::RummyHand& cards = *board->HandOf(seat);
    const int32_t own = cards.IndexOfCard(view->Card());
    if (own < 0) {
        return false;
    }
    int32_t target = 0;
    if (index > 0) {
        const int32_t before = cards.IndexOfCard(order[static_cast<size_t>(index) - 1]->Card());
        // Taking the card out shifts those behind it down by one. In A B C D, putting D after A
        // has own 3 and before 0, so the target is 1. Putting A after C has own 0 and before 2, so
        // the target is 2, because C has by then moved to 1.
        target = own > before ? before + 1 : before;
    }
    board->MoveCardToIndex(seat, view->Card(), target);
    hand->SortFromCollection(cards, true);
    return true;
}

bool GameView::SortHand() {
    CardFanController* hand = ActiveHandFan();
    // Sorting is refused while a split joker is raised, since laying out the hand again would drop
    // the joker while split mode was still on.
    if (!touchEnabled || hand == nullptr || isDiscardSplitMode) {
        return false;
    }
    const PlayerId seat = board->CurrentPlayer();
    const RummyLibrary::RummyHand& cards = *board->HandOf(seat);
    CardLibrary::CardCollection order(cards);
    order.Sort(CardLibrary::CardSort::SuitRank);
    // If sorting by suit changes nothing, the hand is already in that order and is sorted by rank
    // instead. Repeated calls therefore switch between the two orders.
    const bool bySuit = order.ToString() != cards.ToString();
    if (!bySuit) {
        order.Sort(CardLibrary::CardSort::RankSuit);
    }
    int32_t index = 0;
    for (const CardLibrary::PlayingCardPtr& card : order) {
        // Cards are placed from the front, so each move leaves the slots already filled untouched.
        // The loop runs over the sorted copy, because the board's own hand changes under it.
        board->MoveCardToIndex(seat, card, index++);
    }
    if (bySuit) {
        board->CheckPlayerSort(seat);
    }
    hand->SortFromCollection(cards, true);
    PlaySound(RummyLibrary::Sounds::CardSlide);
    return true;
}

void GameView::ArrangeInHand(CardController& view) {
    CardFanController* hand = ActiveHandFan();
    if (hand == nullptr) {
        return;
    }
    const int32_t index = hand->InsertCardAtLocation(&view);
    if (!MoveHandCard(&view, index)) {
        FlyBack();
    }
}

// --- drawing

std::shared_ptr<DrawMove> GameView::DrawFor(const CardController* view) const {
    if (view == nullptr || board == nullptr) {
        return nullptr;
    }
    const PlayerId seat = board->CurrentPlayer();
    if (!Drawable(*view)) {
        return nullptr;
    }
    // Only the last card of the pile is a plain discard draw; one lying deeper is a MeldDiscard.
    // In a pile of five, the fifth card gives Discard and the third MeldDiscard. Drawable has
    // passed, so a card outside the stock must be in the pile, and that fan exists.
    const DrawType type = deckFan && deckFan->Contains(view)   ? DrawType::Deck
                          : view == drawDiscardFan->LastCard() ? DrawType::Discard
                                                               : DrawType::MeldDiscard;
    return std::make_shared<DrawMove>(seat, type, view->Card()->Copy());
}

bool GameView::DrawCard(CardController* view) {
    if (!touchEnabled || board == nullptr || board->Stage() != GameStage::Draw) {
        return false;
    }
    const std::shared_ptr<DrawMove> draw = DrawFor(view);
    if (draw == nullptr) {
        return false;
    }
    if (isDiscardSplitMode) {
        // A raised joker counts only for a draw from the pile; a stock draw goes out as an
        // ordinary one. The joker must be copied before LeaveSplitMode, which clears splitJoker.
        if (CardController* joker = splitJoker.Get();
            joker != nullptr && draw->drawType != DrawType::Deck) {
            draw->isSplitDiscard = true;
            draw->joker = joker->Card()->Copy();
            draw->isDealerJoker =
                dealerFanController && dealerFanController->Contains(splitJoker.Get());
        }
        LeaveSplitMode();
    }
    SendMove(draw);
    return true;
}

bool GameView::IsSplitCandidate(const CardController& view) const {
    // A dealer whose own joker is still in place can split with that one only, even when the hand
    // holds jokers too. Everyone else uses a joker from the hand.
    if (board->CurrentPlayer() == board->Dealer() && board->DealerJoker()->Count() == 1) {
        return dealerFanController && dealerFanController->Contains(&view);
    }
    const CardFanController* hand = ActiveHandFan();
    return hand != nullptr && hand->Contains(&view) && view.ShowsJoker();
}

bool GameView::LiftSplitJoker(CardController* view) {
    if (!touchEnabled || board == nullptr || board->Stage() != GameStage::Draw ||
        !SplitPowerInPlay()) {
        return false;
    }
    // With a joker already up, the call lowers it whatever card was passed, null included, and
    // reports success.
    if (isDiscardSplitMode) {
        LeaveSplitMode();
        return true;
    }
    if (view == nullptr || !IsSplitCandidate(*view)) {
        return false;
    }
    Platform::Element& element = view->GetElement();
    const Vec3 at = element.LocalPosition();
    Platform::Tween::MoveTo(element, {at.x, at.y + kSplitLift, at.z}, kLiftTime);
    isDiscardSplitMode = true;
    splitJoker = view;
    SetShown(discardSplitLabel, true);
    PlaySound(RummyLibrary::Sounds::CardSlide);
    return true;
}

void GameView::LeaveSplitMode() {
    // Remembered before the flag is cleared. Taps on empty table also end up here, and without a
    // raised joker the hand need not be laid out again.
    const bool lifted = isDiscardSplitMode;
    isDiscardSplitMode = false;
    splitJoker = nullptr;
    SetShown(discardSplitLabel, false);
    if (dealerFanController) {
        dealerFanController->RearrangeCards(true);
    }
    if (CardFanController* hand = ActiveHandFan(); hand != nullptr && lifted) {
        hand->RearrangeCards(true);
    }
}

void GameView::HandleClickForDrawStage(Vec2 at) {
    CardController* tapped = deckFan ? deckFan->ControllerForLocation(at.x, at.y) : nullptr;
    if (tapped == nullptr && drawDiscardFan) {
        tapped = drawDiscardFan->ControllerForLocation(at.x, at.y);
        if (tapped != nullptr && tapped->Selected()) {
            // A tinted card cannot be taken: the tap does nothing.
            return;
        }
    }
    if (tapped != nullptr) {
        DrawCard(tapped);
        return;
    }
    if (!SplitPowerInPlay()) {
        return;
    }
    CardController* candidate = nullptr;
    if (board->CurrentPlayer() == board->Dealer() && board->DealerJoker()->Count() == 1) {
        candidate =
            dealerFanController ? dealerFanController->ControllerForLocation(at.x, at.y) : nullptr;
    } else if (CardFanController* hand = ActiveHandFan()) {
        candidate = hand->ControllerForLocation(at.x, at.y);
    }
    // While a joker is up, a tap away from the stock and the pile only lowers it, even if it hits
    // another joker. Changing jokers therefore takes two taps.
    if (candidate == nullptr || isDiscardSplitMode || !IsSplitCandidate(*candidate)) {
        LeaveSplitMode();
        return;
    }
    LiftSplitJoker(candidate);
}

void GameView::HandleDragForDraw(CardController& view) {
    CardFanController* hand = ActiveHandFan();
    const Platform::Highlight* enabled = handHighlight.Get();
    // The glow shows where a release would send the card: the hand once the card overlaps it,
    // otherwise the fan it came from. The loop below compares against this one choice, so the
    // other glows are switched off.
    if (hand != nullptr && hand->OverlapsCard(&view)) {
        enabled = handHighlight.Get();
    } else if (deckFan && deckFan->Contains(&view)) {
        enabled = deckHighlight.Get();
    } else if (drawDiscardFan && drawDiscardFan->Contains(&view)) {
        enabled = discardHighlight.Get();
    }
    for (const auto& highlight : {handHighlight, deckHighlight, discardHighlight}) {
        if (highlight) {
            highlight->SetBool(Platform::Highlight::kEnabled, highlight.Get() == enabled);
            highlight->SetBool(Platform::Highlight::kActive, false);
        }
    }
}

void GameView::HandleEndDragForDraw(CardController& view) {
    CardFanController* hand = ActiveHandFan();
    if (hand != nullptr && hand->OverlapsCard(&view)) {
        if (hand->Contains(&view)) {
            ArrangeInHand(view);
        } else if (!DrawCard(&view)) {
            FlyBack();
        }
    } else {
        FlyBack();
    }
    // The stage is read again because the drop may just have sent a draw. The stock and pile glows
    // return only if a draw is still due, while the enabled flag is cleared in either case.
    if (board->Stage() == GameStage::Draw) {
        if (deckHighlight && deckFan && deckFan->Count() > 0) {
            deckHighlight->SetBool(Platform::Highlight::kPresent, false);
            deckHighlight->SetBool(Platform::Highlight::kActive, true);
        }
        if (discardHighlight) {
            discardHighlight->SetBool(Platform::Highlight::kPresent, false);
            discardHighlight->SetBool(Platform::Highlight::kActive, true);
        }
    }
    for (const auto& highlight : {deckHighlight, discardHighlight, handHighlight}) {
        if (highlight) {
            highlight->SetBool(Platform::Highlight::kEnabled, false);
        }
    }
}

// --- hints

void GameView::DisplayDrawMoveHint(const std::shared_ptr<DrawMove>& draw) {
    if (draw == nullptr) {
        return;
    }
    // Both kinds of pile draw share one fan, so only the stock needs telling apart. If the fan
    // shows no view for the card, the hint is silently left out.
    CardFanController* from = (draw->drawType == DrawType::Deck ? deckFan : drawDiscardFan).Get();
    if (CardController* view = from != nullptr ? from->ControllerForCard(draw->card) : nullptr) {
        view->BounceUp();
    }
}

}  // namespace Table
