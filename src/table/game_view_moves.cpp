// The presentation of each move kind: the cards of the move travel to the places the board now
// gives them, then the table rests for the speed's wait before the controller is told.

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/scene/tween.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_speed.h"
#include "table/game_view.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"

namespace Table {

using CardLibrary::CardState;
using CardLibrary::PlayingCardPtr;
using RummyLibrary::GameMode;
using RummyLibrary::MoveType;

namespace {

// A view without a card counts as not face up, so callers may ask before a card is set.
bool IsFaceUp(const CardController& view) {
    return view.Card() != nullptr && view.Card()->CurrentState() == CardState::FaceUp;
}

// Turns the view to the side asked for, with the flip animation.
void TurnTo(CardController& view, bool faceUp) {
    // Flip toggles the side, so it is called when the shown side differs from the wanted one.
    // Asking twice for the same side leaves the view alone.
    if (IsFaceUp(view) != faceUp) {
        view.Flip();
    }
}

// The card of `collection` with the unique id of `card`.
PlayingCardPtr FindIn(const CardLibrary::CardCollection& collection, const PlayingCardPtr& card) {
    // Cards are matched by unique id and not by pointer, so a card held by a move finds its
    // counterpart in a board collection even when the two are separate objects. Neither `card` nor
    // any entry may be null, as both are dereferenced. The result is null when no id matches.
    for (const auto& candidate : collection) {
        if (candidate->UniqueId() == card->UniqueId()) {
            return candidate;
        }
    }
    return nullptr;
}

// Takes the view of `card` out of the first of `fans` that holds it.
CardController* TakeFrom(std::initializer_list<CardFanController*> fans,
                         const PlayingCardPtr& card) {
    // Null fans are skipped, so callers can pass a seat's hand or an unset fan without checking
    // first. The order of the list is the order of search. The view leaves its fan but is not
    // destroyed: the caller has to add it to another fan or destroy it.
    for (CardFanController* fan : fans) {
        if (CardController* view = fan != nullptr ? fan->ControllerForCard(card) : nullptr) {
            fan->Remove(view);
            return view;
        }
    }
    return nullptr;
}

}  // namespace

Platform::Routine GameView::Rest(double seconds) {
    co_await Platform::WaitSeconds(seconds);
    // Slides of the same length land in this frame's tween pass.
    co_await Platform::WaitEndOfFrame();
}

// Moves are queued rather than played at once, because a presentation spans many frames and the
// next move can arrive during it. Null moves and hand scores are not queued, so no completion is
// reported for them from here.
void GameView::ApplyMove(MovePtr move) {
    touchEnabled = false;
    if (move == nullptr || move->moveType == MoveType::HandScore) {
        return;
    }
    pending.push_back({std::move(move), false});
    if (!presenting) {
        // The flag is set before the routine starts, so a later call just appends to `pending` and
        // one routine works through the queue. Two running side by side would move the same views
        // at once.
        presenting = true;
        StartRoutine(PresentQueued());
    }
}

// Draws are the one kind that can be taken back here; other moves and null are ignored. The undo
// joins the same queue as the moves, so a draw still being shown finishes before it is reversed.
void GameView::UndoMove(MovePtr move) {
    if (move == nullptr || move->moveType != MoveType::Draw) {
        return;
    }
    touchEnabled = false;
    pending.push_back({std::move(move), true});
    if (!presenting) {
        presenting = true;
        StartRoutine(PresentQueued());
    }
}

Platform::Routine GameView::PresentQueued() {
    // The queue is checked again after each presentation. If a draw arrives while a deal is
    // playing, `pending` holds one entry when the deal ends and the loop goes round once more.
    while (!pending.empty()) {
        // The entry is moved out and popped before the wait, so what is left in `pending` is work
        // not yet begun, and pushes during the wait cannot disturb the entry being played.
        PendingPresentation next = std::move(pending.front());
        pending.pop_front();
        co_await Present(std::move(next));
        ShowTurn();
        // Called once for each queued entry, undos included. `presenting` is still true here, so a
        // move applied from within this call is appended and picked up by this loop instead of
        // starting a second routine.
        GameViewMoveCompleted();
    }
    // There is no wait between finding the queue empty and clearing the flag, so no move can slip
    // in between and be left unplayed.
    presenting = false;
}

// The presentation is taken by value so that the coroutine's own frame keeps it alive across the
// waits. The reference to its move below depends on that.
Platform::Routine GameView::Present(PendingPresentation presentation) {
    const MovePtr& move = presentation.move;
    if (presentation.undo) {
        co_await UndoDrawMove(std::static_pointer_cast<RummyLibrary::DrawMove>(move));
        co_return;
    }
    // The static casts do no checking: `moveType` has to agree with the real class of the move.
    switch (move->moveType) {
        case MoveType::Deal:
            co_await ApplyDealMove(std::static_pointer_cast<RummyLibrary::DealMove>(move));
            break;
        case MoveType::Upturn:
            co_await ApplyUpturnMove(std::static_pointer_cast<RummyLibrary::UpturnMove>(move));
            break;
        case MoveType::Draw:
            co_await ApplyDrawMove(std::static_pointer_cast<RummyLibrary::DrawMove>(move));
            break;
        case MoveType::Meld:
            co_await ApplyMeldMove(std::static_pointer_cast<RummyLibrary::MeldMove>(move));
            break;
        case MoveType::Discard:
            co_await ApplyDiscardMove(std::static_pointer_cast<RummyLibrary::DiscardMove>(move));
            break;
        case MoveType::Powerup:
            co_await ApplyPowerupMove(std::static_pointer_cast<RummyLibrary::PowerupMove>(move));
            break;
        case MoveType::DealerJoker:
            co_await ApplyDealerJokerMove(
                std::static_pointer_cast<RummyLibrary::DealerJokerMove>(move));
            break;
        case MoveType::JokerBlock:
            co_await ApplyJokerBlockMove(
                std::static_pointer_cast<RummyLibrary::JokerBlockMove>(move));
            break;
        // ApplyMove does not queue hand scores, so the case is here to complete the switch.
        case MoveType::HandScore:
            break;
    }
}

Platform::Routine GameView::ApplyDealMove(std::shared_ptr<RummyLibrary::DealMove> move) {
    ClearPreviousHand();
    ClearAllHighlights();
    UpdateJokerPosition();
    SetDeckImageShown(false);
    for (const auto& highlight : {deckHighlight, discardHighlight}) {
        if (highlight) {
            highlight->SetBool(Platform::Highlight::kActive, false);
        }
    }
    ShowSeatScores();
    const SpeedTimings timings = TimingsFor(speed);
    const double flight = timings.cardSpeed;
    const Platform::Vec3 dealAt = DealLocation(move->dealer);
    // In this mode the hands stay face down through the deal; ApplyDealerJokerMove turns the first
    // player's cards later.
    const bool dealerGambit = board->Config()->Variant() == GameMode::DealerGambit;
    PlaySound(RummyLibrary::Sounds::DealingCards);

    if (dealerGambit) {
        for (const auto& badge : {playerJokerImage, opponentJokerImage}) {
            if (badge) {
                badge->GetElement().SetActive(false);
            }
        }
        if (dealerFanController && move->dealerJoker != nullptr) {
            dealerFanController->Add(NewCardView(move->dealerJoker, true, dealAt));
            dealerFanController->RearrangeCards(true);
        }
    }

    // The cards go out from the top of the deck, each to the seat whose hand holds it.
    const size_t seats = board->PlayerHands().size();
    // Counts the cards already dealt to each seat, which gives the next card its index in that
    // seat's layout.
    std::vector<int32_t> dealtTo(seats, 0);
    const CardLibrary::CardCollection& deck = *move->deck;
    for (int32_t index = deck.Count() - 1; index >= 0; --index) {
        const PlayingCardPtr card = deck.GetCardAtIndex(index);
        for (size_t seat = 0; seat < seats; ++seat) {
            const RummyLibrary::RummyHand& hand = *board->PlayerHands()[seat];
            CardFanController* fan = HandFan(static_cast<PlayerId>(seat));
            // A card that is in no seat's hand passes through the inner loop without a view and
            // without a pause, so the undealt part of the deck costs no time.
            if (fan == nullptr || !hand.ContainsCard(card)) {
                continue;
            }
            CardController* view = NewCardView(card, false, dealAt);
            fan->Add(view);
            if (ShowsFaceUp(static_cast<PlayerId>(seat)) && !dealerGambit) {
                view->Flip();
            }
            // Each card lands on the place it would take in the finished hand.
            const Platform::Vec3 place =
                fan->Layout().PositionForCardAtIndex(dealtTo[seat]++, hand.Count());
            Platform::Tween::MoveTo(view->GetElement(), place, flight);
            // This pause spaces the departures and does not wait for the landing, so several cards
            // can be in the air when it is shorter than the flight.
            co_await Platform::WaitSeconds(timings.dealPause);
            break;
        }
    }
    // The last card may still be flying. Waiting a full flight lets it land before the sort below
    // starts moving the same views.
    co_await Platform::WaitSeconds(flight);

    for (size_t seat = 0; seat < seats; ++seat) {
        if (CardFanController* fan = HandFan(static_cast<PlayerId>(seat))) {
            fan->SortFromCollection(*board->PlayerHands()[seat], true);
        }
    }
    UpdateDeadwood();

    // What is left of the deck goes back to the stock's place.
    if (deckImage) {
        // The image jumps to the dealing place while hidden, then slides home from there.
        deckImage->SetLocalPosition(dealAt);
        SetDeckImageShown(true);
        Platform::Tween::MoveTo(*deckImage, deckImageHome, flight);
    }
    // The stock is the deal's deck less the dealt cards, read from the move: the board may have
    // turned up a card meanwhile, whose presentation waits for this one.
    if (deckFan) {
        for (const auto& card : deck) {
            const bool dealt = std::any_of(board->PlayerHands().begin(), board->PlayerHands().end(),
                                           [&card](const RummyLibrary::RummyHandPtr& hand) {
                                               return hand->ContainsCard(card);
                                           });
            // The joker set aside already has a view in the dealer's fan, and a second view in the
            // stock would show it twice.
            const bool setAside =
                move->dealerJoker != nullptr && move->dealerJoker->UniqueId() == card->UniqueId();
            if (!dealt && !setAside) {
                deckFan->Add(NewCardView(card, false, dealAt));
            }
        }
        deckFan->RearrangeCards(true);
    }
    co_await Rest(flight);
}

Platform::Routine GameView::ApplyUpturnMove(std::shared_ptr<RummyLibrary::UpturnMove> move) {
    CardController* view = TakeFrom({deckFan.Get()}, move->card);
    if (view == nullptr) {
        view = FindCardController(move->card);
    }
    if (view != nullptr && drawDiscardFan) {
        TurnTo(*view, true);
        drawDiscardFan->Add(view);
        drawDiscardFan->RearrangeCards(true);
    }
    // Read after the card has left the fan: if the upturned card was the last of the stock, the
    // count is now 0 and the deck image disappears.
    SetDeckImageShown(deckFan && deckFan->Count() > 0);
    PlaySound(RummyLibrary::Sounds::CardFlip);
    co_await Rest(TimingsFor(speed).moveWait);
}

Platform::Routine GameView::ApplyDrawMove(std::shared_ptr<RummyLibrary::DrawMove> move) {
    ClearAllHighlights();
    for (const auto& highlight : {deckHighlight, discardHighlight}) {
        if (highlight) {
            highlight->SetBool(Platform::Highlight::kActive, false);
        }
    }
    if (drawDiscardFan) {
        for (CardController* view : drawDiscardFan->Cards()) {
            view->SetSelected(false);
        }
    }
    const PlayerId seat = move->player;
    CardFanController* hand = HandFan(seat);
    const bool faceUp = ShowsFaceUp(seat);
    const bool fromStock = move->drawType == RummyLibrary::DrawType::Deck;
    // The source fan follows the draw type. Taking the view out before the deck image is updated
    // lets the image reflect the stock without the drawn card.
    CardController* drawn = TakeFrom({(fromStock ? deckFan : drawDiscardFan).Get()}, move->card);
    if (drawn == nullptr) {
        drawn = FindCardController(move->card);
    }
    SetDeckImageShown(deckFan && deckFan->Count() > 0);
    if (drawn != nullptr && hand != nullptr) {
        TurnTo(*drawn, faceUp);
        hand->Add(drawn);
    }
    // A draw from the pile can bring further cards with it. Those whose views lie on the pile go
    // to the hand too, turned the way this seat shows its cards.
    if (move->handCards != nullptr && hand != nullptr) {
        for (const auto& card : *move->handCards) {
            if (CardController* view = TakeFrom({drawDiscardFan.Get()}, card)) {
                TurnTo(*view, faceUp);
                hand->Add(view);
            }
        }
    }
    // The joker spent on a split comes from the dealer's fan or from the player's hand, and its
    // view is destroyed. UndoDrawMove makes a new one if the draw is taken back.
    if (move->isSplitDiscard && move->joker != nullptr) {
        CardController* joker =
            TakeFrom({move->isDealerJoker ? dealerFanController.Get() : hand}, move->joker);
        if (joker != nullptr) {
            joker->Destroy();
        }
    }
    if (hand != nullptr) {
        // The board's hand sets the order, so the cards just added slide to their sorted places
        // and not to the end of the fan.
        hand->SortFromCollection(*board->HandOf(seat), true);
    }
    if (drawDiscardFan) {
        drawDiscardFan->RearrangeCards(true);
    }
    PlaySound(RummyLibrary::Sounds::CardSlide);
    co_await Rest(TimingsFor(speed).moveWait);
    // The split cards stay on the pile during the rest and are destroyed after it. Because they
    // are looked for on the pile alone, a view that has gone elsewhere is left untouched.
    if (move->isSplitDiscard && move->splitCards != nullptr) {
        for (const auto& card : *move->splitCards) {
            if (CardController* view = TakeFrom({drawDiscardFan.Get()}, card)) {
                view->Destroy();
            }
        }
    }
    UpdateDeadwood();
}

Platform::Routine GameView::ApplyMeldMove(std::shared_ptr<RummyLibrary::MeldMove> move) {
    // Selection aids of the joker and layoff modes are put away first and the mode returns to
    // Meld, since the cards are about to leave the places those modes work with.
    if (mode == GameViewMode::Joker) {
        SetShown(jokerSelectionSurface, false);
        SetShown(baseMeldImage, true);
        for (const auto& fan : {jokerFanController, remainderFanController}) {
            if (fan) {
                fan->RemoveAllCards();
            }
        }
        if (possibilitiesFanController) {
            possibilitiesFanController->Clear();
        }
        mode = GameViewMode::Meld;
    } else if (mode == GameViewMode::Layoff) {
        for (const auto& meldTable : meldTables) {
            meldTable->ClearAllHighlights();
        }
        mode = GameViewMode::Meld;
    }
    const PlayerId seat = move->player;
    CardFanController* hand = HandFan(seat);
    const bool layoff = move->meld->Type() == RummyLibrary::MeldType::Layoff;
    // A layoff extends a meld already on the table, so its target is looked up on the board by id.
    // Any other meld is its own target.
    const RummyLibrary::RummyMeldPtr tableMeld =
        layoff ? board->GetMeldForIdentifier(move->layoffId) : move->meld;

    std::vector<CardController*> views;
    for (const auto& card : *move->meld) {
        CardController* view = TakeFrom({hand}, card);
        // The meld area is searched even when the hand had the card, so no view of it stays behind
        // there. The hand's view wins if both are found, and the dealer's fan is the last resort.
        if (CardController* inArea = TakeFrom({meldFan.Get()}, card); view == nullptr) {
            view = inArea;
        }
        if (view == nullptr) {
            view = TakeFrom({dealerFanController.Get()}, card);
        }
        if (view == nullptr) {
            continue;
        }
        view->SetSelected(false);
        if (tableMeld != nullptr) {
            // The group is copied from the card as it lies in the table meld, and the front is
            // refreshed afterwards so that it is drawn with the new group.
            if (const PlayingCardPtr onTable = FindIn(*tableMeld, card)) {
                view->Card()->SetGroup(onTable->Group());
            }
        }
        view->UpdateCardFront();
        TurnTo(*view, true);
        views.push_back(view);
    }

    MeldTableView* table = nullptr;
    if (layoff) {
        // A layoff may go onto another player's meld, so the table is found by the meld it
        // contains and not by the seat that moves.
        for (const auto& candidate : meldTables) {
            if (candidate->ContainsMeld(move->layoffId)) {
                table = candidate.Get();
            }
        }
    } else {
        table = MeldTableForSeat(static_cast<int32_t>(seat));
    }
    Platform::RoutineHandle bringing;
    if (table != nullptr && tableMeld != nullptr) {
        // The handle is kept so that the slide runs alongside the sound and the wait below, and
        // can be awaited at the end.
        bringing = table->AddMeldMove(*move, *tableMeld, views, true);
    }
    if (hand != nullptr) {
        hand->RearrangeCards(true);
    }
    PlaySound(RummyLibrary::Sounds::CardSlide);
    co_await Platform::WaitSeconds(TimingsFor(speed).moveWait);
    // The presentation ends once the cards lie on their meld, even when they take longer than
    // the speed's wait.
    co_await bringing;

    // Jokers take on the faces of the cards they stand for.
    bool facesChanged = false;
    if (MeldView* meldView = table != nullptr && tableMeld != nullptr
                                 ? table->MeldViewFor(tableMeld->UniqueId())
                                 : nullptr;
        meldView != nullptr && meldView->cardFan && meldView->Meld() != nullptr) {
        for (CardController* view : meldView->cardFan->Cards()) {
            const PlayingCardPtr shown = FindIn(*meldView->Meld(), view->Card());
            if (shown == nullptr) {
                continue;
            }
            const bool wild = shown->Type() == CardLibrary::CardType::Wild ||
                              shown->Type() == CardLibrary::CardType::Commited;
            // This has to be worked out before SetCard, after which the view holds `shown` itself
            // and the comparison would find no difference. A joker now standing for the seven of
            // hearts differs from the card the view held, so its face is redrawn.
            const bool newFace =
                shown->Rank() != view->Card()->Rank() || shown->Suit() != view->Card()->Suit();
            view->SetCard(shown);
            view->UpdateCardFront();
            if (wild && newFace) {
                view->UpdateCardFace();
                facesChanged = true;
            }
        }
    }
    // The extra wait is spent when at least one face changed; a meld without such a joker goes
    // straight on.
    if (facesChanged) {
        co_await Platform::WaitSeconds(kJokerFaceWait);
    }
    // This resets the view's own layoff target, not the id in the move, so the next meld starts
    // with none chosen.
    layoffId = -1;
    UpdateDeadwood();
    UpdateMeldScores();
    co_await Platform::WaitEndOfFrame();
}

Platform::Routine GameView::ApplyDiscardMove(std::shared_ptr<RummyLibrary::DiscardMove> move) {
    ClearAllHighlights();
    handPresented = false;
    const PlayerId seat = move->player;
    CloseMeldingMode(seat);
    CardFanController* hand = HandFan(seat);
    CardController* view = TakeFrom({hand}, move->card);
    if (view == nullptr) {
        view = FindCardController(move->card);
    }
    if (view != nullptr && drawDiscardFan) {
        TurnTo(*view, true);
        view->BringToFront();
        drawDiscardFan->Add(view);
        drawDiscardFan->RearrangeCards(true);
    }
    // The gap left by the discarded card is closed, and any card still raised as selected is
    // lowered.
    if (hand != nullptr) {
        hand->RearrangeCards(true);
        for (CardController* card : hand->Cards()) {
            card->SetSelected(false);
        }
    }
    PlaySound(RummyLibrary::Sounds::CardSlide);
    co_await Rest(TimingsFor(speed).discardWait);
    UpdateDeadwood();
}

Platform::Routine GameView::ApplyPowerupMove(std::shared_ptr<RummyLibrary::PowerupMove> move) {
    const PlayerId seat = move->player;
    if (CardFanController* hand = HandFan(seat); hand != nullptr && move->card != nullptr) {
        // The new card starts at the seat's dealing place, and the sort that follows slides it
        // into its position in the hand.
        hand->Add(NewCardView(move->card, ShowsFaceUp(seat), DealLocation(seat)));
        hand->SortFromCollection(*board->HandOf(seat), true);
    }
    // Started without being awaited, so the highlight resizes while the card travels and does not
    // lengthen the presentation.
    StartRoutine(ResizeHandHighlight(0.5, true));
    co_await Rest(TimingsFor(speed).moveWait);
    UpdateDeadwood();
}

Platform::Routine GameView::ApplyDealerJokerMove(std::shared_ptr<RummyLibrary::DealerJokerMove>) {
    // The move's data is not needed: each card is turned to the side this seat now shows, and
    // cards already on that side stay as they are.
    if (CardFanController* hand = HandFan(PlayerId::One)) {
        for (CardController* view : hand->Cards()) {
            TurnTo(*view, ShowsFaceUp(PlayerId::One));
        }
    }
    ShowJokerBadge();
    co_await Rest(kDealerJokerWait);
}

Platform::Routine GameView::ApplyJokerBlockMove(
    std::shared_ptr<RummyLibrary::JokerBlockMove> move) {
    ClearAllHighlights();
    CardFanController* hand = HandFan(move->player);
    CardController* view = TakeFrom({hand}, move->card);
    if (view != nullptr && dealerFanController) {
        view->BringToFront();
        // The board's copy of the card decides which side it shows on the dealer's pile. If the
        // pile does not hold the card, it is laid face down.
        const PlayingCardPtr onPile = FindIn(*board->DealerJoker(), move->card);
        TurnTo(*view, onPile != nullptr && onPile->CurrentState() == CardState::FaceUp);
        dealerFanController->Add(view);
        dealerFanController->RearrangeCards(true);
    }
    if (hand != nullptr) {
        hand->RearrangeCards(true);
    }
    PlaySound(RummyLibrary::Sounds::CardSlide);
    co_await Rest(TimingsFor(speed).discardWait);
}

Platform::Routine GameView::UndoDrawMove(std::shared_ptr<RummyLibrary::DrawMove> move) {
    ClearAllHighlights();
    // Comes before the search for the drawn card, which may have been put aside for a meld. The
    // search covers both the hand and the meld area.
    RecallMeldingCards();
    const PlayerId seat = move->player;
    CardFanController* hand = HandFan(seat);
    CardController* drawn = TakeFrom({hand, meldFan.Get()}, move->card);
    for (const auto& highlight : {deckHighlight, discardHighlight}) {
        if (highlight) {
            highlight->SetBool(Platform::Highlight::kActive, false);
        }
    }
    if (move->drawType != RummyLibrary::DrawType::Deck && drawDiscardFan) {
        const Platform::Vec3 pileAt = drawDiscardFan->GetElement().LocalPosition();
        if (move->isSplitDiscard) {
            if (move->splitCards != nullptr) {
                // ApplyDrawMove destroyed the views of the split cards and of the joker, so new
                // ones are made here, at the pile and at the fan the joker came from.
                for (const auto& card : *move->splitCards) {
                    drawDiscardFan->Add(NewCardView(card, true, pileAt));
                }
            }
            if (move->joker != nullptr) {
                CardFanController* jokerFan =
                    move->isDealerJoker ? dealerFanController.Get() : hand;
                if (jokerFan != nullptr) {
                    jokerFan->Add(
                        NewCardView(move->joker, true, jokerFan->GetElement().LocalPosition()));
                    jokerFan->RearrangeCards(true);
                }
            }
        }
        if (drawn != nullptr) {
            TurnTo(*drawn, true);
            drawn->SetSelected(false);
            drawDiscardFan->Add(drawn);
        }
        if (move->handCards != nullptr && hand != nullptr) {
            // Goes from the last card to the first. The order in which cards are added does not
            // settle the pile, as the sort below arranges it after the board's discard pile.
            for (int32_t index = move->handCards->Count() - 1; index >= 0; --index) {
                if (CardController* view =
                        TakeFrom({hand}, move->handCards->GetCardAtIndex(index))) {
                    TurnTo(*view, true);
                    view->SetSelected(false);
                    drawDiscardFan->Add(view);
                }
            }
        }
        // The pile is back exactly as it was.
        drawDiscardFan->SortFromCollection(*board->DiscardPile(), true);
        // What is still in the meld area and in the meld being built belonged to the draw now
        // taken back, so both are emptied.
        if (meldFan) {
            meldFan->RemoveAllCards();
        }
        if (currentMeld != nullptr) {
            currentMeld->RemoveAllCards();
        }
    } else if (drawn != nullptr && deckFan) {
        TurnTo(*drawn, false);
        drawn->SetSelected(false);
        deckFan->Add(drawn);
        deckFan->RearrangeCards(true);
        // The stock has at least the card just returned, so the image is shown without checking
        // the count.
        SetDeckImageShown(true);
    }
    if (hand != nullptr) {
        hand->SortFromCollection(*board->HandOf(seat), true);
    }
    PlaySound(RummyLibrary::Sounds::CardSlide);
    co_await Rest(TimingsFor(speed).moveWait);
    // Melding mode is closed after the rest, when the cards have had the speed's wait to travel
    // back, and the deadwood is then updated for the restored hand.
    CloseMeldingMode(seat);
    UpdateDeadwood();
}

}  // namespace Table
