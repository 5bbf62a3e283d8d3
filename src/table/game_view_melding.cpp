// The input half of the table view in the meld stages: the meld area and its controls, the drop
// rules while melding, layoffs with their choice of target, the joker-face choice, the dealer
// joker block and discarding.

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
#include "table/meld_table_view.h"

namespace Table {

using CardLibrary::PlayingCardPtr;
using CardLibrary::Rectangle;
using Platform::Vec2;
using RummyLibrary::GameMode;
using RummyLibrary::GameStage;
using RummyLibrary::MeldMove;
using RummyLibrary::MeldType;
using RummyLibrary::RummyMeld;
using RummyLibrary::RummyMeldPtr;

namespace {

// As designed: a card counts as dropped into an area when this share of it lies inside.
constexpr double kCoverShare = 0.6;
// Seconds before the hand's glow follows a changed hand; as designed.
constexpr double kHighlightDelay = 0.5;

// Cards are matched by UniqueId, so two cards of the same rank and suit stay distinct. A null on
// either side is never a match, not even against another null, so a caller may pass a board card
// that is not set and simply get false.
bool SameCard(const PlayingCardPtr& a, const PlayingCardPtr& b) {
    return a != nullptr && b != nullptr && a->UniqueId() == b->UniqueId();
}

}  // namespace

// One reading of what lies under a dragged card, taken by DropTermsFor for both the glow during
// the drag and the drop at its end. Several terms can hold at once, since the areas may overlap
// the card together; the order in which the two handlers test them decides which one counts.
struct GameView::MeldDropTerms {
    bool hand = false;    // the card overlaps the hand fan
    bool hand60 = false;  // the hand fan covers it by 60 %
    bool area = false;    // it overlaps the meld area
    bool area60 = false;  // the meld area covers it by 60 %
    bool spot = false;    // it may be discarded on the discard spot it overlaps
    bool block = false;   // a joker over the dealer's joker, which this seat may cover
    // The card is the dealer's joker that this seat may meld, and it overlaps the dealer's fan:
    // dropping it there puts it back.
    bool dealerReturn = false;
    RummyMeldPtr meld;  // the first table meld under it that can take it
};

// --- the state of the meld stages

bool GameView::MeldingTurn() const {
    // This is the gate for moving cards. While a layoff target or a joker face is being chosen,
    // the mode is Layoff or Joker and the answer is false even though the board's stage has not
    // changed, so SelectCard and DeselectCard leave the meld area alone until the choice is over.
    if (!touchEnabled || board == nullptr || mode != GameViewMode::Meld) {
        return false;
    }
    const GameStage stage = board->Stage();
    return stage == GameStage::Meld || stage == GameStage::MeldDiscard;
}

bool GameView::IsMeldableDealerJoker(const CardController& view) const {
    // CanMeldDealerJoker is asked first, so the dealer's joker collection is read only when the
    // board allows the meld.
    return board != nullptr && board->CanMeldDealerJoker() &&
           SameCard(view.Card(), board->DealerJoker()->GetLastCard());
}

bool GameView::IsForcedMeldCard(const CardController& view) const {
    // In the MeldDiscard stage the board's MeldCard has to stay in the meld area. Deselecting,
    // recalling, laying off and stepping back all ask this before they move a card out.
    return board != nullptr && board->Stage() == GameStage::MeldDiscard &&
           SameCard(view.Card(), board->MeldCard());
}

bool GameView::IsDrawnCard(const CardController& view) const {
    return board != nullptr && SameCard(view.Card(), board->DrawnCard());
}

// The joker may come from the hand or from the meld area. The board is used without a null test,
// so callers must already know that there is one.
bool GameView::CanBlockWith(const CardController& view) const {
    const CardFanController* hand = ActiveHandFan();
    return dealerFanController && board->CanBlockDealerJoker() && view.ShowsJoker() &&
           ((hand != nullptr && hand->Contains(&view)) || (meldFan && meldFan->Contains(&view)));
}

// The variant and the joker type are set before the meld is returned, so they are in place before
// a caller appends the first card.
RummyMeldPtr GameView::NewMeld(MeldType type) const {
    RummyMeldPtr meld = board->Config()->Variant() == GameMode::Persian
                            ? std::make_shared<RummyLibrary::PersianMeld>(type)
                            : std::make_shared<RummyMeld>(type);
    meld->SetVariant(board->Config()->Variant());
    meld->SetJokerType(board->JokerType());
    return meld;
}

// The move gets a meld object of its own, so clearing or rebuilding currentMeld afterwards does
// not empty the meld that was sent. The player is set on the copy only. For a layoff the caller
// must still set layoffId on the returned move.
std::shared_ptr<MeldMove> GameView::MeldMoveFor(const RummyMeld& meld) const {
    RummyMeldPtr copy = board->Config()->Variant() == GameMode::Persian
                            ? std::make_shared<RummyLibrary::PersianMeld>(meld)
                            : std::make_shared<RummyMeld>(meld);
    copy->SetPlayer(board->CurrentPlayer());
    return std::make_shared<MeldMove>(board->CurrentPlayer(), std::move(copy));
}

// The wild transform is held by the card, not by the view, so the view has to be redrawn after the
// card reverts. Cards of other types are left untouched.
void GameView::RestoreOwnFace(CardController& view) {
    const PlayingCardPtr& card = view.Card();
    if (card != nullptr && card->Type() == CardLibrary::CardType::Wild) {
        card->RevertWildTransform();
        view.UpdateCardFace();
    }
}

// Makes currentMeld anew from the cards lying in the meld area, which is the reference when the
// two may differ. Each wild card drops its assumed face before it is appended, and the type goes
// back to Unknown. The buttons are not refreshed here; UpdateCurrentMeld does that.
void GameView::RebuildCurrentMeld() {
    currentMeld = NewMeld(MeldType::Unknown);
    if (meldFan) {
        for (CardController* view : meldFan->Cards()) {
            RestoreOwnFace(*view);
            currentMeld->AppendCard(view->Card());
        }
    }
}

// Gives null when no table holds the meld, so callers test the result before highlighting.
MeldTableView* GameView::TableHolding(int32_t meldId) const {
    for (const auto& table : meldTables) {
        if (table->ContainsMeld(meldId)) {
            return table.Get();
        }
    }
    return nullptr;
}

void GameView::ClearMeldTableHighlights() {
    for (const auto& table : meldTables) {
        table->ClearAllHighlights();
    }
}

// --- entering, refreshing and leaving melding mode

void GameView::EnableMeldingMode() {
    mode = GameViewMode::Meld;
    // With -1 no layoff target is remembered, and the next commit looks for one itself.
    layoffId = -1;
    SetShown(drawModeSurface, false);
    SetShown(meldModeSurface, true);
    SetShown(recallButton, false);
    SetShown(commitButton, false);
    if (deckFan) {
        deckFan->SetCardsActive(false);
    }
    if (discardFan && drawDiscardFan) {
        discardFan->RemoveAllCards();
        for (CardController* view : drawDiscardFan->Cards()) {
            discardFan->Add(view);
        }
        discardFan->RearrangeCards(true);
        // The button appears from five cards on: with 4 it stays hidden, with 5 it shows.
        // HandleClickForMeldStage uses the same limit for a click on the pile.
        SetShown(discardInspect, discardFan->Count() > 4);
    }
    // This has to come before the forced card is handled below, which appends to currentMeld
    // without a null test.
    RebuildCurrentMeld();
    CardFanController* hand = ActiveHandFan();
    if (hand != nullptr) {
        // Old marks go first, so that only the drawn card is marked afterwards. The mark has an
        // effect too: DropTermsFor refuses the discard spot to a selected card.
        for (CardController* view : hand->Cards()) {
            view->SetSelected(false);
        }
        // The card just taken from the top of the pile may not go back this turn.
        if (CardController* drawn = hand->ControllerForCard(board->DrawnCard())) {
            drawn->SetSelected(true);
        }
    }
    // The card that must be melded is moved from the hand to the meld area for the user. If it
    // already lies there, only its mark is set again, so entering the mode twice does not append
    // it twice.
    if (board->Stage() == GameStage::MeldDiscard && board->MeldCard() != nullptr && hand) {
        if (CardController* forced = hand->ControllerForCard(board->MeldCard())) {
            currentMeld->ClearWildCardMaps();
            currentMeld->AppendCard(forced->Card());
            forced->SetSelected(true);
            hand->Remove(forced);
            meldFan->Add(forced);
            meldFan->RearrangeCards(true);
            hand->RearrangeCards(true);
        } else if (CardController* placed = meldFan->ControllerForCard(board->MeldCard())) {
            placed->SetSelected(true);
        }
    }
    StartRoutine(PresentHandHighlight(0));
    UpdateCurrentMeld();
}

void GameView::UpdateCurrentMeld() {
    // This depends on the fan alone and is set before the early return, so the button is right
    // even after a commit has set currentMeld to null.
    SetShown(recallButton, meldFan && meldFan->Count() > 0);
    if (currentMeld == nullptr || board == nullptr) {
        return;
    }
    // Both values are passed on before the offers below are worked out, because CommitOffered asks
    // the meld whether it is valid under the current rules.
    currentMeld->SetVariant(board->Config()->Variant());
    currentMeld->SetJokerType(board->JokerType());
    SetShown(commitButton, CommitOffered());
    const bool undo = UndoOffered();
    SetShown(undoButton, undo);
    // Undo and recall are not shown together. When the forced card lies alone in the area, a
    // recall would keep it there anyway, so only undo has something to do.
    if (undo) {
        SetShown(recallButton, false);
    }
    // The image, the button and the glow of the discard place follow one answer, so they cannot
    // disagree after this call.
    const bool discard = DiscardOffered();
    SetShown(discardImage, discard);
    if (discardButton) {
        discardButton->SetInteractable(discard);
    }
    if (meldDiscardHighlight) {
        meldDiscardHighlight->SetBool(Platform::Highlight::kEnabled, discard);
    }
}

// The cards may form a meld of their own or fit onto one already on the table; CommitButtonTapped
// sorts out which of the two it is. An empty area offers nothing.
bool GameView::CommitOffered() const {
    return currentMeld != nullptr && board != nullptr && currentMeld->Count() > 0 &&
           (currentMeld->IsValidMeld() || board->IsValidLayoff(*currentMeld));
}

bool GameView::UndoOffered() const {
    if (currentMeld == nullptr || board == nullptr) {
        return false;
    }
    const int32_t count = currentMeld->Count();
    // Two situations count. In MeldDiscard there must be a draw move to take back and exactly one
    // card in the area. In Meld there must be a drawn card, no melds counted by the board and an
    // empty area: putting one card into the area makes the count 1 and withdraws the offer, and
    // recalling it brings the offer back.
    const GameStage stage = board->Stage();
    return (count == 1 && stage == GameStage::MeldDiscard && board->DrawMove() != nullptr) ||
           (count == 0 && stage == GameStage::Meld && board->DrawnCard() != nullptr &&
            board->MeldCount() == 0);
}

bool GameView::DiscardOffered() const {
    // Exactly one card must lie in the area, because DiscardButtonTapped discards the card at
    // index 0. The drawn card and a meldable dealer's joker are excluded here just as DiscardCard
    // refuses them, so the button is not offered for a move that would be turned down.
    if (currentMeld == nullptr || board == nullptr || currentMeld->Count() != 1 ||
        board->Stage() != GameStage::Meld) {
        return false;
    }
    const PlayingCardPtr& card = currentMeld->GetCardAtIndex(0);
    return !SameCard(card, board->DrawnCard()) &&
           !(board->CanMeldDealerJoker() && SameCard(card, board->DealerJoker()->GetLastCard()));
}

void GameView::CloseMeldingMode(PlayerId seat) {
    // Only Meld mode is closed here. In Draw, Layoff or Joker mode the call changes nothing.
    if (mode != GameViewMode::Meld) {
        return;
    }
    mode = GameViewMode::Draw;
    SetShown(discardInspect, false);
    SetShown(drawModeSurface, true);
    SetShown(meldModeSurface, false);
    SetShown(commitButton, false);
    SetShown(recallButton, false);
    SetShown(undoButton, false);
    if (deckFan) {
        deckFan->SetCardsActive(true);
    }
    if (drawDiscardFan) {
        drawDiscardFan->SetCardsActive(true);
    }
    if (discardFan) {
        discardFan->RemoveAllCards();
    }
    if (meldFan) {
        // The cards go to the hand of the seat passed in, not to the active hand, so the result
        // does not depend on whose turn it is by now. Faces and marks are reset before the cards
        // join that hand.
        if (CardFanController* hand = HandFan(seat)) {
            for (CardController* view : meldFan->Cards()) {
                RestoreOwnFace(*view);
                view->SetSelected(false);
                hand->Add(view);
            }
            hand->RearrangeCards(true);
        }
        meldFan->RemoveAllCards();
    }
    if (currentMeld != nullptr) {
        currentMeld->RemoveAllCards();
    }
    UpdateCurrentMeld();
}

void GameView::RecallMeldingCards() {
    if (board == nullptr || board->CurrentPlayer() == PlayerId::None || !meldFan) {
        return;
    }
    CardFanController* hand = ActiveHandFan();
    // Each card in the area has one of three destinations: the forced card is kept, the meldable
    // dealer's joker returns to the dealer's fan, and the rest go to the hand. The forced card is
    // tested first. It is put back after the area and the meld have been emptied, so both end up
    // holding it alone or nothing.
    CardController* kept = nullptr;
    for (CardController* view : meldFan->Cards()) {
        RestoreOwnFace(*view);
        if (IsForcedMeldCard(*view)) {
            kept = view;
        } else if (IsMeldableDealerJoker(*view) && dealerFanController) {
            dealerFanController->Add(view);
        } else if (hand != nullptr) {
            // The mark is worked out again instead of being kept: back in the hand, only the drawn
            // card carries it.
            view->SetSelected(IsDrawnCard(*view));
            hand->Add(view);
        }
    }
    meldFan->RemoveAllCards();
    if (currentMeld == nullptr) {
        currentMeld = NewMeld(MeldType::Unknown);
    }
    currentMeld->RemoveAllCards();
    if (kept != nullptr) {
        meldFan->Add(kept);
        currentMeld->AppendCard(kept->Card());
    }
    if (hand != nullptr) {
        // The board's own hand gives the order, so recalled cards return to their places instead
        // of staying at the end.
        hand->SortFromCollection(*board->HandOf(board->CurrentPlayer()), true);
    }
    meldFan->RearrangeCards(true);
    if (dealerFanController) {
        dealerFanController->RearrangeCards(true);
    }
    UpdateCurrentMeld();
}

// --- putting cards into the meld area and taking them out

bool GameView::SelectCard(CardController* view) {
    if (!MeldingTurn() || view == nullptr || currentMeld == nullptr || !meldFan) {
        return false;
    }
    CardFanController* hand = ActiveHandFan();
    // Only the active hand and, for a meldable joker, the dealer's fan can supply a card. A card
    // already in the meld area finds no source and is refused.
    CardFanController* from = nullptr;
    if (hand != nullptr && hand->Contains(view)) {
        from = hand;
    } else if (dealerFanController && dealerFanController->Contains(view) &&
               IsMeldableDealerJoker(*view)) {
        from = dealerFanController.Get();
    }
    if (from == nullptr) {
        return false;
    }
    // A meld holds one card of each face: a second card showing the face of one already there
    // stays out. A joker that only stood for that face makes room.
    currentMeld->ClearWildCardMaps();
    // Say the area holds the 5 and 7 of hearts with a joker standing for the 6. With the joker's
    // face cleared, the real 6 of hearts is accepted, while a second 5 of hearts is refused. On
    // refusal the jokers must be mapped again, since the check has just cleared them.
    if (currentMeld->ContainsCard(view->Card())) {
        currentMeld->UpdateWildMappings();
        return false;
    }
    currentMeld->AppendCard(view->Card());
    from->Remove(view);
    meldFan->Add(view);
    meldFan->RearrangeCards(true);
    from->RearrangeCards(true);
    UpdateCurrentMeld();
    PlaySound(RummyLibrary::Sounds::CardSlide);
    StartRoutine(ResizeHandHighlight(kHighlightDelay, true));
    return true;
}

// The shared step for taking one card out, with the fan and currentMeld changed together. It
// neither sorts the hand nor refreshes the buttons, because callers differ: DeselectCard restores
// the board's order, a drop keeps the place where the user let go, and RecallExtraCards sorts once
// after its loop.
void GameView::TakeOutOfMeldArea(CardController& view) {
    meldFan->Remove(&view);
    // The face is restored before the card leaves currentMeld, so a joker returns to its fan as
    // itself and not as the card it stood for.
    RestoreOwnFace(view);
    currentMeld->RemoveCard(view.Card());
    if (IsMeldableDealerJoker(view) && dealerFanController) {
        dealerFanController->Add(&view);
        dealerFanController->RearrangeCards(true);
    } else if (CardFanController* hand = ActiveHandFan()) {
        view.SetSelected(IsDrawnCard(view));
        hand->Add(&view);
    }
    meldFan->RearrangeCards(true);
}

// The forced card is refused here, so a click cannot take it out of the area.
bool GameView::DeselectCard(CardController* view) {
    if (!MeldingTurn() || view == nullptr || !meldFan || !meldFan->Contains(view) ||
        IsForcedMeldCard(*view)) {
        return false;
    }
    TakeOutOfMeldArea(*view);
    if (CardFanController* hand = ActiveHandFan()) {
        hand->SortFromCollection(*board->HandOf(board->CurrentPlayer()), true);
    }
    UpdateCurrentMeld();
    PlaySound(RummyLibrary::Sounds::CardSlide);
    StartRoutine(ResizeHandHighlight(kHighlightDelay, true));
    return true;
}

void GameView::HandleClickForMeldStage(Vec2 at) {
    // The pile is tested first, then the hand, the meld area and the dealer's fan. The first hit
    // ends the click even if the card is then refused, so one click never acts on two places.
    if (discardFan && discardFan->Count() > 4 &&
        discardFan->ComputeCardArea().ContainsPoint({at.x, at.y})) {
        GameViewShowDiscardInspect();
        return;
    }
    if (CardFanController* hand = ActiveHandFan()) {
        if (CardController* view = hand->ControllerForLocation(at.x, at.y)) {
            SelectCard(view);
            return;
        }
    }
    if (CardController* view = meldFan ? meldFan->ControllerForLocation(at.x, at.y) : nullptr) {
        DeselectCard(view);
        return;
    }
    if (CardController* view = dealerFanController
                                   ? dealerFanController->ControllerForLocation(at.x, at.y)
                                   : nullptr) {
        SelectCard(view);
    }
}

// --- dragging while melding

RummyMeldPtr GameView::TableMeldUnder(const CardController& view) const {
    // A dealer's joker without the wild power joins only a meld built in the meld area.
    if (IsMeldableDealerJoker(view) && board->JokerType() != RummyLibrary::JokerType::Wild) {
        return nullptr;
    }
    // The first table that reports a meld wins; later tables are not asked.
    for (const auto& table : meldTables) {
        if (RummyMeldPtr meld = table->GetMeldAtCardLocation(view)) {
            return meld;
        }
    }
    return nullptr;
}

GameView::MeldDropTerms GameView::DropTermsFor(const CardController& view) const {
    // Turns an element into a rectangle in table coordinates, taking its origin as the centre. A
    // centre at (100, 50) with a size of 40 by 20 gives a rectangle that starts at (80, 40).
    const auto rectOf = [this](const Platform::Ref<Platform::Element>& element) {
        if (!element) {
            return Rectangle();
        }
        const Platform::Vec3 world = element->LocalToWorld({0, 0, 0});
        const Vec2 centre = ToTable({world.x, world.y});
        const Vec2 size = element->Size();
        return Rectangle(centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y);
    };
    const Rectangle frame = view.ComputeFrame();
    MeldDropTerms terms;
    if (const CardFanController* hand = ActiveHandFan()) {
        terms.hand = hand->OverlapsCard(&view);
        terms.hand60 = hand->OverlapsCard(&view, kCoverShare);
    }
    const Rectangle area = rectOf(baseMeldImage);
    terms.area = area.OverlapsRectangle(frame);
    // The stricter test decides between overlapping targets. For a card of 100 by 140 units, 14000
    // in all, 60 % means that 8400 of them lie inside the area.
    terms.area60 = area.OverlapsRectangle(frame, kCoverShare);
    // A card marked as selected, such as the one just drawn, does not count as being over the
    // spot, and neither does any card during MeldDiscard. The drop is then judged by the other
    // terms.
    terms.spot = rectOf(meldDiscardImage).OverlapsRectangle(frame) && !view.Selected() &&
                 board->Stage() == GameStage::Meld;
    terms.meld = TableMeldUnder(view);
    terms.block =
        dealerFanController && dealerFanController->OverlapsCard(&view) && CanBlockWith(view);
    terms.dealerReturn = dealerFanController && IsMeldableDealerJoker(view) &&
                         dealerFanController->ComputeFrame().OverlapsRectangle(frame);
    return terms;
}

void GameView::HandleDragForMeld(CardController& view) {
    const MeldDropTerms terms = DropTermsFor(view);
    const CardFanController* hand = ActiveHandFan();
    const Platform::Highlight* enabled = nullptr;
    RummyMeldPtr target;
    // Only one target is shown at a time, so the order matters. A card well inside the hand lights
    // the hand even when it also touches a table meld. A meld in turn gives way once the meld area
    // covers 60 % of the card.
    if (terms.hand60) {
        enabled = handHighlight.Get();
    } else if (terms.block) {
        enabled = dealerHighlight.Get();
    } else if (terms.meld != nullptr && !terms.area60) {
        // No area is enabled in this case, so the loop below turns all four glows off and only the
        // meld itself lights up.
        target = terms.meld;
    } else if (terms.area) {
        enabled = meldAreaHighlight.Get();
    } else if (terms.spot) {
        enabled = meldDiscardHighlight.Get();
    } else if (terms.hand) {
        enabled = handHighlight.Get();
    } else if (terms.dealerReturn) {
        enabled = dealerHighlight.Get();
    } else if (hand != nullptr && hand->Contains(&view)) {
        // Over no target at all, the glow shows where the card could go: a card from the hand
        // points back to the hand, and one from elsewhere to the meld area.
        enabled = handHighlight.Get();
    } else {
        enabled = meldAreaHighlight.Get();
    }
    for (const auto& highlight :
         {handHighlight, meldAreaHighlight, meldDiscardHighlight, dealerHighlight}) {
        if (highlight && highlight->GetElement().ActiveInHierarchy()) {
            highlight->SetBool(Platform::Highlight::kEnabled, highlight.Get() == enabled);
        }
    }
    // Every table is cleared before the one meld is lit, so the highlight of the meld the card has
    // just left does not linger.
    for (const auto& table : meldTables) {
        table->HideHighlights();
    }
    if (target != nullptr) {
        if (MeldTableView* table = TableHolding(target->UniqueId())) {
            table->HighlightMeld(target->UniqueId(), false);
        }
    }
    if (handHighlight) {
        handHighlight->SetBool(Platform::Highlight::kActive, false);
    }
}

void GameView::HandleEndDragForMeld(CardController& view) {
    // The terms are read again at the moment of the drop instead of being kept from the last drag
    // step. Each branch below either makes a move, rearranges the cards or sends the card back, so
    // it is not left lying where it was dropped.
    const MeldDropTerms terms = DropTermsFor(view);
    CardFanController* hand = ActiveHandFan();
    const bool inMeldArea = meldFan && meldFan->Contains(&view);
    if (terms.block) {
        BlockDealerJoker(&view);
    } else if (terms.dealerReturn) {
        // From the meld area the joker also has to leave currentMeld. If it was still in the
        // dealer's fan, laying that fan out again is enough to put it back.
        if (inMeldArea) {
            TakeOutOfMeldArea(view);
            UpdateCurrentMeld();
        } else {
            dealerFanController->RearrangeCards(true);
        }
    } else if (!terms.spot && terms.hand && (terms.hand60 || terms.meld == nullptr)) {
        // The hand takes the card if it covers 60 % of it, or if there is merely contact and no
        // table meld below. With less cover and a meld below, the next branch tries a layoff. The
        // forced card may not return to the hand, so it flies back.
        if (inMeldArea && IsForcedMeldCard(view)) {
            FlyBack();
        } else if (inMeldArea) {
            TakeOutOfMeldArea(view);
            // Taking the card out may have sent it to the dealer's fan instead of the hand, so the
            // hand is asked before the card is arranged in it.
            if (hand != nullptr && hand->Contains(&view)) {
                ArrangeInHand(view);
            }
            UpdateCurrentMeld();
        } else if (hand != nullptr && hand->Contains(&view)) {
            ArrangeInHand(view);
        } else {
            FlyBack();
        }
    } else if (terms.meld != nullptr && !terms.area60) {
        // A refused layoff sends no move, so the card has to be returned here; the discard and the
        // selection below do the same.
        if (!LayOffCard(&view, terms.meld->UniqueId())) {
            FlyBack();
        }
    } else if (terms.spot && !IsMeldableDealerJoker(view)) {
        if (!DiscardCard(&view)) {
            FlyBack();
        }
    } else if (!terms.area) {
        FlyBack();
    } else if (inMeldArea) {
        // The card was only moved about inside the area, so no card changes place between fans and
        // the area is laid out afresh.
        meldFan->RearrangeCards(true);
        UpdateCurrentMeld();
    } else if (!SelectCard(&view)) {
        FlyBack();
    }
    if (board->Stage() == GameStage::Meld || board->Stage() == GameStage::MeldDiscard) {
        StartRoutine(PresentHandHighlight(kHighlightDelay));
    }
    for (const auto& highlight :
         {meldAreaHighlight, handHighlight, meldDiscardHighlight, dealerHighlight}) {
        if (highlight && highlight->GetElement().ActiveInHierarchy()) {
            highlight->SetBool(Platform::Highlight::kEnabled, false);
        }
    }
    for (const auto& table : meldTables) {
        table->HideHighlights();
    }
}

// --- the moves of the meld stages

bool GameView::DiscardCard(CardController* view) {
    // Checks everything for itself, because both the button and a drop lead here. A discard is
    // possible only in the Meld stage, from the hand or from the meld area. The result true means
    // that the move was sent; the move carries a copy of the card.
    if (!MeldingTurn() || board->Stage() != GameStage::Meld || view == nullptr ||
        IsDrawnCard(*view) || IsMeldableDealerJoker(*view)) {
        return false;
    }
    const CardFanController* hand = ActiveHandFan();
    const bool fromHand = hand != nullptr && hand->Contains(view);
    if (!fromHand && !(meldFan && meldFan->Contains(view))) {
        return false;
    }
    SendMove(
        std::make_shared<RummyLibrary::DiscardMove>(board->CurrentPlayer(), view->Card()->Copy()));
    return true;
}

// CanBlockWith is asked again here, so a caller that has not gone through the drop terms gets the
// same check.
bool GameView::BlockDealerJoker(CardController* view) {
    if (!MeldingTurn() || view == nullptr || !CanBlockWith(*view)) {
        return false;
    }
    SendMove(std::make_shared<RummyLibrary::JokerBlockMove>(board->CurrentPlayer(),
                                                            view->Card()->Copy()));
    return true;
}

bool GameView::LayOffCard(CardController* view, int32_t meldId) {
    if (!MeldingTurn() || view == nullptr) {
        return false;
    }
    const CardFanController* hand = ActiveHandFan();
    // The card may come from the hand, from the meld area unless it is the forced one, or be the
    // meldable dealer's joker. Anything else is refused.
    const bool ownCard = (hand != nullptr && hand->Contains(view)) ||
                         (meldFan && meldFan->Contains(view) && !IsForcedMeldCard(*view)) ||
                         IsMeldableDealerJoker(*view);
    if (!ownCard) {
        return false;
    }
    // The layoff holds this one card. Other cards waiting in the meld area are not added to it,
    // and currentMeld is not used.
    RummyMeldPtr layoff = NewMeld(MeldType::Layoff);
    layoff->AppendCard(view->Card());
    const std::vector<RummyMeldPtr> targets = board->GetPossibleMeldsForLayoff(*layoff);
    // The meld under the card must be among those the board accepts for this layoff; being close
    // to it is not enough.
    if (std::none_of(targets.begin(), targets.end(),
                     [meldId](const RummyMeldPtr& meld) { return meld->UniqueId() == meldId; })) {
        return false;
    }
    std::shared_ptr<MeldMove> move = MeldMoveFor(*layoff);
    move->layoffId = meldId;
    CommitLayoffMove(std::move(move));
    return true;
}

void GameView::CommitButtonTapped() {
    // Runs for a tap on the button and again from ChooseJokerFace. The mode is still Joker in the
    // second case, so MeldingTurn would refuse it; only touchEnabled is tested here.
    if (!touchEnabled || board == nullptr || currentMeld == nullptr || currentMeld->Count() == 0) {
        return;
    }
    if (!currentMeld->IsValidMeld()) {
        currentMeld->SetType(MeldType::Layoff);
        // Holds a target only if CommitLayoffMove stored one before asking for a joker face. The
        // commit that follows the choice then goes to the same meld without asking for the target
        // again.
        int32_t target = layoffId;
        if (target == -1) {
            const std::vector<RummyMeldPtr> melds = board->GetPossibleMeldsForLayoff(*currentMeld);
            if (melds.empty()) {
                // No meld takes the cards, so the meld is rebuilt from the area, which also undoes
                // the Layoff type set above.
                RebuildCurrentMeld();
                return;
            }
            if (melds.size() > 1) {
                // With several targets nothing is sent yet. The commit ends here, and
                // ChooseLayoffTarget finishes it when the user picks a meld.
                HighlightPossibleMelds(melds);
                return;
            }
            target = melds.front()->UniqueId();
        }
        std::shared_ptr<MeldMove> move = MeldMoveFor(*currentMeld);
        move->layoffId = target;
        CommitLayoffMove(std::move(move));
        return;
    }
    if (board->Config()->Variant() != GameMode::Persian && currentMeld->ContainsWildCards()) {
        // The meld first tries to settle its jokers itself, and the user is asked only about what
        // is left. As each choice comes back through this method, a joker still open after one
        // choice brings up the next.
        currentMeld->UpdateWildMappings();
        if (currentMeld->ContainsWildCards()) {
            DisplayJokerSelection(currentMeld);
            return;
        }
    }
    std::shared_ptr<MeldMove> move = MeldMoveFor(*currentMeld);
    // The move already has its own copy of the meld at this point. Code that can run before the
    // next rebuild must allow for a null currentMeld.
    currentMeld = nullptr;
    SendMove(std::move(move));
}

void GameView::HighlightPossibleMelds(const std::vector<RummyMeldPtr>& melds) {
    SetShown(commitButton, false);
    // Leaving Meld mode stops cards from being added or taken out while the user picks a meld.
    // RecallButtonTapped leads back without a move.
    mode = GameViewMode::Layoff;
    for (const RummyMeldPtr& meld : melds) {
        if (MeldTableView* table = TableHolding(meld->UniqueId())) {
            table->HighlightMeld(meld->UniqueId(), true);
        }
    }
}

void GameView::HandleClickForLayoff(Vec2 at) {
    for (const auto& table : meldTables) {
        if (RummyMeldPtr meld = table->GetMeldAtLocation({at.x, at.y, 0})) {
            ChooseLayoffTarget(meld->UniqueId());
            return;
        }
    }
}

// Also accepted during a plain melding turn, so a target can be named without the highlights
// having been shown. The targets are asked of the board anew, and a meld that cannot take the
// cards is refused.
bool GameView::ChooseLayoffTarget(int32_t meldId) {
    if (!touchEnabled || (mode != GameViewMode::Layoff && !MeldingTurn()) ||
        currentMeld == nullptr || currentMeld->Count() == 0) {
        return false;
    }
    const std::vector<RummyMeldPtr> targets = board->GetPossibleMeldsForLayoff(*currentMeld);
    if (std::none_of(targets.begin(), targets.end(),
                     [meldId](const RummyMeldPtr& meld) { return meld->UniqueId() == meldId; })) {
        return false;
    }
    PlaySound(RummyLibrary::Sounds::ButtonTap);
    currentMeld->SetType(MeldType::Layoff);
    std::shared_ptr<MeldMove> move = MeldMoveFor(*currentMeld);
    move->layoffId = meldId;
    CommitLayoffMove(std::move(move));
    return true;
}

// The last step of every layoff; move->layoffId must be set before the call. It decides whether
// the move can go out at once or whether a joker still needs a face from the user.
void GameView::CommitLayoffMove(std::shared_ptr<MeldMove> move) {
    ClearMeldTableHighlights();
    if (board->Config()->Variant() != GameMode::Persian && move->meld->ContainsWildCards()) {
        if (const RummyMeldPtr target = board->GetMeldForIdentifier(move->layoffId)) {
            // The layoff is tried on a copy of the target, with copies of the cards, so neither
            // the table nor the player's cards change. A joker laid off on the run 5, 6, 7 could
            // be a 4 or an 8, for example; if a wild card stays open in the trial, the user has to
            // decide.
            auto trial = std::make_shared<RummyMeld>(*target);
            for (const PlayingCardPtr& card : *move->meld) {
                trial->AppendCard(card->Copy());
            }
            if (trial->ContainsWildCards()) {
                // This move is dropped. The target is remembered so that CommitButtonTapped can
                // build a new one after the choice.
                layoffId = move->layoffId;
                RecallExtraCards(*move->meld);
                DisplayJokerSelection(trial);
                return;
            }
        }
    }
    SendMove(std::move(move));
}

// A card dragged straight from the hand can open the joker choice while other cards wait in the
// meld area. These go back first, so they do not become part of the layoff; the forced card stays.
void GameView::RecallExtraCards(const RummyMeld& layoff) {
    CardFanController* hand = ActiveHandFan();
    if (hand == nullptr || !meldFan) {
        return;
    }
    for (CardController* view : meldFan->Cards()) {
        const bool inLayoff = std::any_of(layoff.begin(), layoff.end(), [view](const auto& card) {
            return SameCard(card, view->Card());
        });
        if (!inLayoff && !IsForcedMeldCard(*view)) {
            TakeOutOfMeldArea(*view);
        }
    }
    hand->SortFromCollection(*board->HandOf(board->CurrentPlayer()), true);
}

// --- the joker-face choice

void GameView::DisplayJokerSelection(const RummyMeldPtr& meld) {
    mode = GameViewMode::Joker;
    SetShown(commitButton, false);
    SetShown(baseMeldImage, false);
    SetShown(jokerSelectionSurface, true);
    // The recall button is the way out of the choice: in Joker mode it calls CloseJokerSelection.
    SetShown(recallButton, true);
    if (jokerHighlight) {
        jokerHighlight->SetBool(Platform::Highlight::kEnabled, true);
    }
    for (const auto& highlight : {handHighlight, dealerHighlight}) {
        if (highlight) {
            highlight->SetBool(Platform::Highlight::kEnabled, false);
            highlight->SetBool(Platform::Highlight::kActive, false);
        }
    }
    // The fans are emptied first, because the choice can open again for another joker while the
    // last one's cards are still in them.
    for (const auto& fan : {jokerFanController, remainderFanController}) {
        if (fan) {
            fan->RemoveAllCards();
        }
    }
    if (possibilitiesFanController) {
        possibilitiesFanController->Clear();
    }
    // Only the first joker of the meld is handled; a further one gets its turn when the commit
    // runs again.
    const auto joker = std::find_if(meld->begin(), meld->end(), [](const PlayingCardPtr& card) {
        return card->Suit() == CardLibrary::PlayingCardSuit::Jokers;
    });
    if (joker == meld->end()) {
        return;
    }
    selectionJoker = *joker;
    CardController* jokerView = nullptr;
    // The joker need not lie in the meld area: with a single-card layoff it may still be in the
    // hand or in the dealer's fan. The first fan that knows it wins.
    for (const auto& fan :
         {meldFan, Platform::Ref<CardFanController>(ActiveHandFan()), dealerFanController}) {
        if (jokerView == nullptr && fan) {
            jokerView = fan->ControllerForCard(selectionJoker);
        }
    }
    if (jokerFanController && jokerView != nullptr) {
        jokerView->BringToFront();
        jokerFanController->Add(jokerView);
        jokerFanController->RearrangeCards(true);
    }
    if (remainderFanController && meldFan) {
        for (CardController* view : meldFan->Cards()) {
            if (view != jokerView) {
                remainderFanController->Add(view);
            }
        }
        remainderFanController->RearrangeCards(true);
    }
    if (possibilitiesFanController) {
        const Platform::Vec3 at = possibilitiesFanController->GetElement().LocalPosition();
        for (const PlayingCardPtr& face : meld->GetPossibleMappings(selectionJoker)) {
            // The faces on offer are new cards made for display. They belong to no hand, and
            // ChooseJokerFace reads only their rank and suit.
            auto card = std::make_shared<CardLibrary::PlayingCard>(face->Rank(), face->Suit());
            possibilitiesFanController->Add(NewCardView(card, true, at));
        }
        possibilitiesFanController->RearrangeCards(false);
    }
}

void GameView::HandleClickForJokerSelection(Vec2 at) {
    if (possibilitiesFanController) {
        ChooseJokerFace(possibilitiesFanController->ControllerForLocation(at.x, at.y));
    }
}

bool GameView::ChooseJokerFace(CardController* possibility) {
    if (!touchEnabled || mode != GameViewMode::Joker || possibility == nullptr ||
        !possibilitiesFanController || !possibilitiesFanController->Contains(possibility) ||
        currentMeld == nullptr || selectionJoker == nullptr) {
        return false;
    }
    PlaySound(RummyLibrary::Sounds::ButtonTap);
    CardController* jokerView =
        jokerFanController ? jokerFanController->ControllerForCard(selectionJoker) : nullptr;
    // For a layoff, selectionJoker comes from the trial meld and is a copy. The view's own card is
    // preferred, so the chosen face lands on the card the player really holds.
    const PlayingCardPtr joker = jokerView != nullptr ? jokerView->Card() : selectionJoker;
    // A joker dragged straight from the hand is not in currentMeld yet and is added before it gets
    // its face. The call names CardCollection's test, whatever RummyMeld may define under the same
    // name.
    if (!currentMeld->CardCollection::ContainsCard(joker)) {
        currentMeld->AppendCard(joker);
    }
    currentMeld->ApplyWildTransform(joker, possibility->Card()->Rank(),
                                    possibility->Card()->Suit());
    if (jokerView != nullptr) {
        jokerView->UpdateCardFace();
    }
    // The commit starts over with the joker's face settled, and uses the remembered layoffId if
    // there is one.
    CommitButtonTapped();
    return true;
}

void GameView::CloseJokerSelection() {
    mode = GameViewMode::Meld;
    // Without this reset, the next layoff would go to the target remembered for the abandoned one.
    layoffId = -1;
    selectionJoker = nullptr;
    SetShown(jokerSelectionSurface, false);
    if (jokerHighlight) {
        jokerHighlight->SetBool(Platform::Highlight::kEnabled, false);
    }
    SetShown(baseMeldImage, true);
    for (const auto& fan : {jokerFanController, remainderFanController}) {
        if (fan) {
            fan->RemoveAllCards();
        }
    }
    if (possibilitiesFanController) {
        possibilitiesFanController->Clear();
    }
    // Runs after the choice's fans are emptied: the jokers in the area lose the face tried on
    // them, and the buttons are then worked out from the restored cards.
    RebuildCurrentMeld();
    UpdateCurrentMeld();
    for (const auto& fan : {meldFan, dealerFanController}) {
        if (fan) {
            fan->RearrangeCards(true);
        }
    }
    if (CardFanController* hand = ActiveHandFan()) {
        // A joker that was laid off straight from the hand may carry a chosen face too, and
        // rebuilding the meld reaches only the cards in the meld area.
        for (CardController* view : hand->Cards()) {
            RestoreOwnFace(*view);
        }
        hand->RearrangeCards(true);
    }
    StartRoutine(ResizeHandHighlight(kHighlightDelay, true));
}

// --- the melding buttons

void GameView::RecallButtonTapped() {
    // One button, with a meaning for each mode: it empties the meld area, closes the joker choice
    // or gives up the choice of a target. In Draw mode it does nothing.
    switch (mode) {
        case GameViewMode::Meld:
            RecallMeldingCards();
            StartRoutine(ResizeHandHighlight(kHighlightDelay, true));
            break;
        case GameViewMode::Joker:
            CloseJokerSelection();
            break;
        case GameViewMode::Layoff:
            ClearMeldTableHighlights();
            mode = GameViewMode::Meld;
            // CommitButtonTapped has set the type to Layoff by now. Rebuilding makes it Unknown
            // again, so the same cards can be judged afresh.
            RebuildCurrentMeld();
            UpdateCurrentMeld();
            break;
        case GameViewMode::Draw:
            break;
    }
}

void GameView::DiscardButtonTapped() {
    if (currentMeld == nullptr || currentMeld->Count() != 1 || !meldFan) {
        return;
    }
    // If no view is found for the card, DiscardCard gets null and refuses it.
    DiscardCard(meldFan->ControllerForCard(currentMeld->GetCardAtIndex(0)));
}

bool GameView::UndoDraw() {
    // Adds the checks on mode and stage that UndoButtonTapped does not make itself.
    if (!MeldingTurn() || !UndoOffered()) {
        return false;
    }
    UndoButtonTapped();
    return true;
}

bool GameView::StepBack() {
    if (!touchEnabled || board == nullptr) {
        return false;
    }
    // The result tells the caller whether there was anything to step back from. A meld area that
    // is empty or holds only the forced card gives false, since a recall would change nothing.
    bool stepped = false;
    switch (mode) {
        case GameViewMode::Joker:
        case GameViewMode::Layoff:
            stepped = true;
            break;
        case GameViewMode::Meld:
            if (meldFan) {
                const std::vector<CardController*> area = meldFan->Cards();
                stepped = std::any_of(area.begin(), area.end(), [this](const CardController* view) {
                    return !IsForcedMeldCard(*view);
                });
            }
            break;
        case GameViewMode::Draw:
            if (isDiscardSplitMode) {
                // Split mode is left directly, without RecallButtonTapped, which does nothing in
                // Draw mode.
                LeaveSplitMode();
                PlaySound(RummyLibrary::Sounds::CardSlide);
                return true;
            }
            break;
    }
    if (stepped) {
        PlaySound(RummyLibrary::Sounds::ButtonTap);
        RecallButtonTapped();
    }
    return stepped;
}

void GameView::UndoButtonTapped() {
    if (touchEnabled && board != nullptr && board->DrawMove() != nullptr) {
        // Input is switched off before the handler runs, so a second tap cannot ask for the same
        // undo again.
        touchEnabled = false;
        UndoMoveHandler(this, board->DrawMove());
    }
}

// --- the meld stage's hint

void GameView::DisplayMeldMoveHint(const MovePtr& move) {
    CardFanController* hand = ActiveHandFan();
    if (hand == nullptr || move == nullptr) {
        return;
    }
    CardLibrary::CardCollection cards;
    if (const auto* meld = dynamic_cast<const MeldMove*>(move.get())) {
        if (!MeldingTurn()) {
            return;
        }
        // The suggested cards, and only they, go into the meld area; the user then commits.
        RecallMeldingCards();
        // The cards go in through SelectCard, so a hint passes the same checks as a click. A card
        // found neither in the hand nor in the dealer's fan is skipped.
        for (const PlayingCardPtr& card : *meld->meld) {
            if (CardController* view = hand->ControllerForCard(card)) {
                SelectCard(view);
            } else if (CardController* dealer = dealerFanController
                                                    ? dealerFanController->ControllerForCard(card)
                                                    : nullptr) {
                SelectCard(dealer);
            }
        }
        return;
    }
    if (const auto* discard = dynamic_cast<const RummyLibrary::DiscardMove*>(move.get())) {
        cards.AppendCard(discard->card);
    } else if (const auto* block = dynamic_cast<const RummyLibrary::JokerBlockMove*>(move.get())) {
        cards.AppendCard(block->card);
    }
    // A discard or a block is only pointed out: the card bounces in the hand and nothing is moved.
    // For any other kind of move the collection is empty and nothing happens.
    for (const auto& card : cards) {
        if (CardController* view = hand->ControllerForCard(card)) {
            view->BounceUp();
        }
    }
}

}  // namespace Table
