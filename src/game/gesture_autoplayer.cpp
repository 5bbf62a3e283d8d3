/*
 * Plays the user's seat by sending pointer or key input to the screen, and checks that the table
 * turns it into the move that was decided. One long routine looks each time round for a dialog to
 * answer or for the user's turn. A turn asks a computer player for a move, performs it as gestures
 * and compares it with what the view's MoveHandler delivered. A gesture whose effect does not come
 * in time sets `refused`, and the turn tries its other way of gesturing; an Error sets `failed`,
 * which ends the main loop. Counts, refusals and errors go to the report in `settings`.
 */
#include "game/gesture_autoplayer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "game/autoplay_input.h"
#include "game/game_scene_script.h"
#include "platform/scene/canvas.h"
#include "platform/scene/engine.h"
#include "platform/scene/event_system.h"
#include "platform/scene/tween.h"
#include "rules/persian_meld.h"
#include "rules/rummy_meld.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_view.h"
#include "table/joker_selection_dialog.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"

namespace Game {

using CardLibrary::PlayingCardPtr;
using Platform::Element;
using Platform::Vec2;
using RummyLibrary::GameStage;
using RummyLibrary::MovePtr;
using RummyLibrary::MoveType;
using Table::CardController;
using Table::CardFanController;
using Table::GameViewMode;

namespace {

// Frames a dialog is given to come in before its button is tapped, and to go after.
constexpr int32_t kDialogSettleFrames = 20;
// Applied twice to a dialog: as the limit for a button to appear, and again for the dialog to
// close after the tap.
constexpr int32_t kDialogPatienceFrames = 600;
// The button that turns an introduction's page, and how many pages one may have.
constexpr const char* kNextPage = "Next";
constexpr int32_t kMostPages = 20;

// Compares by unique id, so two cards of the same rank and suit still count as different. A null
// card matches nothing, not even another null.
bool SameCard(const PlayingCardPtr& a, const PlayingCardPtr& b) {
    return a != nullptr && b != nullptr && a->UniqueId() == b->UniqueId();
}

// Gives the name of the element to tap in the joker dialog. Wild leaves the switch and shares the
// final return with any value that has no case.
const char* PowerButton(RummyLibrary::JokerType type) {
    switch (type) {
        case RummyLibrary::JokerType::Double:
            return "Double";
        case RummyLibrary::JokerType::DiscardSplit:
            return "Discard split";
        case RummyLibrary::JokerType::Wild:
            break;
    }
    return "Wild";
}

// The move with its cards: a draw's card, a meld's cards and faces and its target.
std::string Describe(const RummyLibrary::Move& move) {
    // The casts rely on `moveType` agreeing with the move's class, and the cards are read without
    // a null check, so a move must be complete before it is described. A meld without a target
    // reads as "onto -1".
    switch (move.moveType) {
        case MoveType::Draw: {
            const auto& draw = static_cast<const RummyLibrary::DrawMove&>(move);
            return "draw " + RummyLibrary::EnumName(draw.drawType) + " " +
                   draw.card->ToShortString() +
                   (draw.isSplitDiscard ? " split with " + draw.joker->ToShortString() : "");
        }
        case MoveType::Meld: {
            const auto& meld = static_cast<const RummyLibrary::MeldMove&>(move);
            return std::string(meld.meld->Type() == RummyLibrary::MeldType::Layoff ? "layoff "
                                                                                   : "meld ") +
                   meld.meld->ToShortString() + " onto " + std::to_string(meld.layoffId);
        }
        case MoveType::Discard:
            return "discard " +
                   static_cast<const RummyLibrary::DiscardMove&>(move).card->ToShortString();
        case MoveType::JokerBlock:
            return "block with " +
                   static_cast<const RummyLibrary::JokerBlockMove&>(move).card->ToShortString();
        default:
            return move.ToString();
    }
}

std::string Cards(const CardFanController* fan) {
    return fan != nullptr ? fan->ToString() : "none";
}

}  // namespace

void GestureAutoplayer::Start() {
    controller = GetComponent<GameSceneScript>();
    StartRoutine(Play());
}

// The handlers capture `this`, so they must be removed before the component goes. The table may
// already be gone, and then there is nothing to remove.
void GestureAutoplayer::OnDestroy() {
    if (Table::GameView* view = View()) {
        view->MoveHandler.Unsubscribe(this);
        view->GameViewShowHandSummary.Unsubscribe(this);
    }
}

Table::GameView* GestureAutoplayer::View() const {
    return controller ? controller->View() : nullptr;
}

Platform::Routine GestureAutoplayer::Play() {
    // Gives the rest of the screen a frame to set itself up before the table is asked for.
    co_await Platform::WaitFrame();
    Table::GameView* view = View();
    if (view == nullptr) {
        Error("the screen has no table");
        co_return;
    }
    // `sent` keeps the latest move, and the count tells that one arrived. Each gesture notes the
    // count beforehand and waits for it to rise; a count, unlike a flag, also shows when one turn
    // has sent two moves.
    view->MoveHandler.Subscribe(this, [this](const void*, MovePtr move) {
        sent = std::move(move);
        ++sentCount;
    });
    // The report is written to without a check, so it must be set before the routine runs.
    view->GameViewShowHandSummary.Subscribe(this, [this] { ++settings.report->hands; });
    while (!failed) {
        co_await Platform::WaitFrame();
        const auto& board = controller->Board();
        // The stage stays GameOver over many frames; the flag keeps one ending from being counted
        // in each of them.
        if (board != nullptr && board->Stage() == GameStage::GameOver && !countedGameOver) {
            countedGameOver = true;
            ++settings.report->games;
        }
        // Dialogs go first: while one is open the table is not to be played, even if the board is
        // already waiting for the user.
        if (Element* dialog = GetEngine().Events().Modals().Top()) {
            co_await AnswerDialog(*dialog);
        } else if (UsersTurn()) {
            co_await PlayTurn();
        }
    }
}

bool GestureAutoplayer::UsersTurn() const {
    const Table::GameView* view = View();
    const auto& board = controller ? controller->Board() : nullptr;
    // The board alone does not settle whose turn it is on screen: the view must also accept
    // touches and have finished presenting, or the gestures would land on cards still on their
    // way. TableUncovered comes last because it uses the view without a null check.
    if (view == nullptr || board == nullptr || !view->TouchEnabled() || view->IsPresenting() ||
        board->CurrentPlayerType() != RummyLibrary::PlayerType::User) {
        return false;
    }
    const GameStage stage = board->Stage();
    return (stage == GameStage::Draw || stage == GameStage::Meld ||
            stage == GameStage::MeldDiscard) &&
           TableUncovered();
}

bool GestureAutoplayer::TableUncovered() const {
    const Table::GameView* view = View();
    const auto* canvas = view->GetElement().GetComponentInParent<Platform::Canvas>();
    if (canvas == nullptr) {
        return false;
    }
    // Whatever lies over the table (a scene's fade) takes the pointer before the cards.
    const Platform::Vec3 centre = view->GetElement().WorldPosition();
    const Platform::RaycastHit hit =
        GetEngine().Events().Raycast(canvas->CanvasToScreen({centre.x, centre.y}));
    // A hit on nothing, or on something under the table's own root, counts as uncovered. Only a
    // hit under another root means that something lies over the cards.
    return hit.canvasRoot == nullptr || hit.canvasRoot == &view->GetElement().Root();
}

Platform::Routine GestureAutoplayer::AnswerDialog(Element& dialog) {
    // The dialog may be destroyed during any of the waits below. This reference then turns empty,
    // so it is tested before `dialog` is used again.
    const Platform::Ref<Element> open(&dialog);
    for (int32_t frame = 0; frame < kDialogSettleFrames; ++frame) {
        co_await Platform::WaitFrame();
    }
    if (!open) {
        co_return;
    }
    // The button that takes the user on: the dealer's joker power the computer would choose; the
    // summaries' and alerts' "Continue", the round-over notice's "Done", an introduction's "Next"
    // (a page a tap).
    std::vector<const char*> names{"Continue", "Done", kNextPage};
    if (dialog.GetComponent<Table::JokerSelectionDialog>() != nullptr) {
        const auto& board = controller->Board();
        // A decider is made afresh for this choice and kept, together with its board, so that
        // Decide can go on using it. If it offers no move, the power stays Wild.
        decider = std::make_unique<RummyLibrary::ComputerPlayer>(board, settings.strength);
        decidedFor = board;
        RummyLibrary::JokerType power = RummyLibrary::JokerType::Wild;
        co_await decider->ComputeDealerJokerMove(
            board, [&power](RummyLibrary::ComputerPlayer::DealerJokerMovePtr move) {
                if (move != nullptr) {
                    power = move->jokerType;
                }
            });
        names = {PowerButton(power)};
    }
    // A dialog still coming in, or already on its way out, may have no button to tap yet.
    const auto onTop = [this, &open] {
        return open && GetEngine().Events().Modals().Top() == open.Get();
    };
    Platform::Button* button = nullptr;
    // The names are tried in order and the first one found is kept, so "Continue" wins over "Done"
    // when both are there. The search is repeated each frame until a button turns up, the dialog
    // is no longer on top or the patience runs out.
    for (int32_t frame = 0; onTop() && frame < kDialogPatienceFrames; ++frame) {
        for (const char* name : names) {
            button = button == nullptr ? ButtonNamed(dialog, name) : button;
        }
        if (button != nullptr) {
            break;
        }
        co_await Platform::WaitFrame();
    }
    // A dialog that closed, or was covered by another, while its button was being looked for is no
    // error; the main loop looks again at what is on top.
    if (!onTop()) {
        co_return;
    }
    if (button == nullptr) {
        std::string buttons;
        // Lists the buttons that are there, with "(off)" on those that cannot be used, so that the
        // report shows whether a name was missing or merely disabled.
        for (const Platform::Button* shown : dialog.GetComponentsInChildren<Platform::Button>()) {
            buttons += " " + shown->GetElement().Name() + (shown->IsInteractable() ? "" : " (off)");
        }
        Error("a dialog waits with no button to tap: " + dialog.Name() + ", buttons:" + buttons);
        co_return;
    }
    // Read before the tap, since the button may be gone afterwards.
    const bool turnsPage = button->GetElement().Name() == kNextPage;
    // Each page is answered by a separate call, so the count lives in the component and starts
    // again when a different dialog turns pages. With a limit of 20, the 21st tap on the same
    // dialog is an error.
    if (turnsPage && pagedDialog.Get() != &dialog) {
        pagedDialog = &dialog;
        pagesTurned = 0;
    }
    if (settings.keys) {
        co_await AnswerDialogByKeys(*button);
    } else {
        co_await TapElement(&button->GetElement());
    }
    if (turnsPage) {
        // The dialog stays for its next page, answered on the next pass, and closes after the last.
        if (++pagesTurned > kMostPages) {
            Error("the dialog " + dialog.Name() + " still turns pages after " +
                  std::to_string(kMostPages));
        }
        co_return;
    }
    // Waits for the dialog to leave, so that the main loop does not find it still on top and tap
    // it a second time.
    for (int32_t frame = 0; frame < kDialogPatienceFrames && onTop(); ++frame) {
        co_await Platform::WaitFrame();
    }
    if (onTop()) {
        Error("the dialog " + dialog.Name() + " stayed open after its button was tapped");
    }
}

// --- one turn

Platform::Routine GestureAutoplayer::Decide() {
    // Leaves the move for this turn in `decision`, or null if the computer gives none. The decider
    // is kept from turn to turn and replaced when the controller holds a different board, as it
    // would otherwise go on deciding for the old game.
    const auto& board = controller->Board();
    if (decider == nullptr || decidedFor != board) {
        decider = std::make_unique<RummyLibrary::ComputerPlayer>(board, settings.strength);
        decidedFor = board;
    }
    decision = nullptr;
    // The stages that reach this point are Draw, Meld and MeldDiscard; the last two share the
    // second request, whose answer may be of another kind than a meld.
    if (board->Stage() == GameStage::Draw) {
        co_await decider->ComputeDrawMove(
            board, [this](RummyLibrary::ComputerPlayer::DrawMovePtr move) { decision = move; });
    } else {
        co_await decider->ComputeMeldMove(board, [this](MovePtr move) { decision = move; });
    }
    // The computer may split the pile under any joker power; the user only under its own.
    if (auto draw = std::dynamic_pointer_cast<RummyLibrary::DrawMove>(decision);
        draw != nullptr && draw->isSplitDiscard &&
        board->JokerType() != RummyLibrary::JokerType::DiscardSplit) {
        // The same draw without the joker. IsIntended compares against this version, so the table
        // is expected to send a plain draw too.
        auto plain =
            std::make_shared<RummyLibrary::DrawMove>(draw->player, draw->drawType, draw->card);
        decision = std::move(plain);
    }
    // The hand's analysis reuses its candidate melds: the decision keeps a meld of its own.
    if (auto meld = std::dynamic_pointer_cast<RummyLibrary::MeldMove>(decision)) {
        // Copying the move alone is not enough, since both copies would point at the same meld.
        // The meld is replaced as well, because the decision is read again after the gestures,
        // many frames later.
        auto kept = std::make_shared<RummyLibrary::MeldMove>(*meld);
        kept->meld = NewMeld(*meld->meld, meld->meld->Type());
        decision = std::move(kept);
        LayOffOneByOne();
    }
}

RummyLibrary::RummyMeldPtr GestureAutoplayer::NewMeld(const RummyLibrary::RummyMeld& cards,
                                                      RummyLibrary::MeldType type) const {
    // Makes a meld of the class the variant needs. With the type unchanged the source meld is
    // copied whole; with another type an empty meld is filled card by card, after its variant and
    // joker type are set, since these bear on how the cards are read. The cards are copied, so the
    // new meld does not share them with the source.
    const RummyLibrary::GameMode variant = controller->Board()->Config()->Variant();
    if (type == cards.Type()) {
        if (variant == RummyLibrary::GameMode::Persian) {
            return std::make_shared<RummyLibrary::PersianMeld>(cards);
        }
        return std::make_shared<RummyLibrary::RummyMeld>(cards);
    }
    // Built up from the cards, so that a meld of its own works its type out from them.
    RummyLibrary::RummyMeldPtr meld = variant == RummyLibrary::GameMode::Persian
                                          ? std::make_shared<RummyLibrary::PersianMeld>(type)
                                          : std::make_shared<RummyLibrary::RummyMeld>(type);
    meld->SetVariant(variant);
    meld->SetJokerType(cards.JokerType());
    for (const PlayingCardPtr& card : cards) {
        meld->AppendCard(card->Copy());
    }
    return meld;
}

void GestureAutoplayer::LayOffOneByOne() {
    // The decision must be a meld move here. The local pointer also keeps the old move alive, as
    // `cards` refers into it while `decision` is replaced below.
    auto layoff = std::static_pointer_cast<RummyLibrary::MeldMove>(decision);
    const RummyLibrary::RummyMeld& cards = *layoff->meld;
    // Nothing changes for a new meld, for a single card, or for cards that form no valid meld of
    // their own: those can be committed together and still be taken as a layoff.
    if (cards.Type() != RummyLibrary::MeldType::Layoff || cards.Count() < 2 ||
        !NewMeld(cards, RummyLibrary::MeldType::Unknown)->IsValidMeld()) {
        return;
    }
    // Cards that form a meld of their own make a new meld when committed together. On the table
    // they are laid off one at a time, each dropped on the meld, starting with one it takes
    // alone (the next turns lay off the rest); when the first must be the card a deep draw
    // forces and that one does not fit alone, they are laid as the new meld the table makes.
    const auto& board = controller->Board();
    for (const PlayingCardPtr& card : cards) {
        // When the board names a card that must be melded, only that card may go first; the others
        // are passed over even if a meld would take them.
        if (board->MeldCard() != nullptr && !SameCard(card, board->MeldCard())) {
            continue;
        }
        RummyLibrary::RummyMeldPtr single =
            NewMeld(RummyLibrary::RummyMeld(), RummyLibrary::MeldType::Layoff);
        // The single card carries the joker type of the whole layoff, so that the board judges a
        // joker under the same power.
        single->SetJokerType(cards.JokerType());
        single->AppendCard(card->Copy());
        for (const RummyLibrary::RummyMeldPtr& taker : board->GetPossibleMeldsForLayoff(*single)) {
            // A target of -1 accepts the first meld that takes the card. With target 7 and takers
            // 5 and 7, meld 5 is passed over and the card goes to 7.
            if (layoff->layoffId == -1 || taker->UniqueId() == layoff->layoffId) {
                auto move = std::make_shared<RummyLibrary::MeldMove>(*layoff);
                move->meld = std::move(single);
                move->layoffId = taker->UniqueId();
                decision = std::move(move);
                return;
            }
        }
    }
    auto meld = std::make_shared<RummyLibrary::MeldMove>(*layoff);
    meld->meld = NewMeld(cards, RummyLibrary::MeldType::Unknown);
    // The cards no longer go onto an existing meld, so the old target must not remain in the move.
    meld->layoffId = -1;
    decision = std::move(meld);
}

Platform::Routine GestureAutoplayer::PlayTurn() {
    co_await Decide();
    if (decision == nullptr) {
        Error("the computer decided nothing for the user's seat");
        co_return;
    }
    // Successive turns switch between the two ways of gesturing: the first turn gets false, the
    // second true, the third false. Both ways are therefore used in the course of a game, and a
    // refused attempt is repeated with the other one.
    const bool alternate = (turns++ % 2) == 1;
    for (int32_t attempt = 0; attempt < 2 && !failed; ++attempt) {
        refused = false;
        const int32_t before = sentCount;
        co_await Perform(decision, attempt == 0 ? alternate : !alternate);
        if (sentCount > before) {
            ++settings.report->moves;
            ++settings.report->movesByGesture;
            // One turn must send exactly one move. If the count was 4 before, 5 is right and 6
            // means that a second move slipped out, which is an error even when the last one
            // matches the decision.
            if (sentCount > before + 1 || !IsIntended(*sent)) {
                Error("the gestures sent " + Describe(*sent) + ", decided was " +
                      Describe(*decision));
            }
            co_return;
        }
        // Trying again makes sense only after a refused gesture. If nothing was refused and
        // nothing was sent, the other way is not tried.
        if (!refused) {
            break;
        }
        // The other gestures start from the table as the turn found it.
        co_await EmptyMeldArea(nullptr);
    }
    // Skipped when an error is already recorded, so that one problem does not give two reports.
    if (!failed) {
        Error("no gesture made the move " + Describe(*decision));
    }
}

Platform::Routine GestureAutoplayer::Perform(MovePtr move, bool alternate) {
    // The keys have one way of making a move, so `alternate` plays no part there.
    if (settings.keys) {
        co_await PerformByKeys(std::move(move));
        co_return;
    }
    switch (move->moveType) {
        case MoveType::Draw:
            co_await PerformDraw(std::static_pointer_cast<RummyLibrary::DrawMove>(move), alternate);
            break;
        case MoveType::Meld:
            co_await PerformMeld(std::static_pointer_cast<RummyLibrary::MeldMove>(move), alternate);
            break;
        case MoveType::Discard:
            co_await PerformDiscard(std::static_pointer_cast<RummyLibrary::DiscardMove>(move),
                                    alternate);
            break;
        case MoveType::JokerBlock:
            co_await PerformBlock(std::static_pointer_cast<RummyLibrary::JokerBlockMove>(move));
            break;
        default:
            Error("no gesture makes " + Describe(*move));
            break;
    }
}

Platform::Routine GestureAutoplayer::PerformDraw(std::shared_ptr<RummyLibrary::DrawMove> draw,
                                                 bool alternate) {
    Table::GameView* view = View();
    CardFanController* hand = view->ActiveHandFan();
    const int32_t before = sentCount;
    // A split draw takes two steps: the joker is tapped first, and only when the view is in split
    // mode may the pile's card follow. The joker is looked for in the dealer's fan and then in the
    // hand.
    if (draw->isSplitDiscard && draw->joker != nullptr) {
        CardController* joker = view->dealerFanController
                                    ? view->dealerFanController->ControllerForCard(draw->joker)
                                    : nullptr;
        if (joker == nullptr && hand != nullptr) {
            joker = hand->ControllerForCard(draw->joker);
        }
        if (joker == nullptr) {
            Error("the split joker is not on the table");
            co_return;
        }
        co_await TapCard(joker);
        co_await Expect([view] { return view->IsDiscardSplitMode(); }, "lift the split joker");
        if (refused) {
            co_return;
        }
    }
    CardFanController* from =
        draw->drawType == RummyLibrary::DrawType::Deck ? view->DeckFan() : view->DrawDiscardFan();
    CardController* card = from != nullptr ? from->ControllerForCard(draw->card) : nullptr;
    if (card == nullptr || hand == nullptr) {
        Error("the card to draw is not on the table");
        co_return;
    }
    // The two ways to draw are a drag to the middle of the hand and a tap on the card. Both end in
    // the same wait for a sent move.
    if (alternate) {
        co_await DragCard(card, CentreOf(hand->GetElement()));
    } else {
        co_await TapCard(card);
    }
    co_await Expect([this, before] { return sentCount > before; }, "draw");
}

Platform::Routine GestureAutoplayer::PerformMeld(std::shared_ptr<RummyLibrary::MeldMove> move,
                                                 bool alternate) {
    // Clears the meld area of other cards, brings the meld's cards into it and commits. The table
    // may then ask for the target meld and for the jokers' faces, and each question is answered
    // from the decided move. A single card may instead be dropped straight on its target. Any
    // refused step ends the routine early and leaves the retry to PlayTurn.
    Table::GameView* view = View();
    const auto& board = controller->Board();
    const RummyLibrary::RummyMeld& meld = *move->meld;
    const bool layoff = meld.Type() == RummyLibrary::MeldType::Layoff;
    CardFanController* hand = view->ActiveHandFan();
    CardFanController* meldFan = view->MeldFan();
    const int32_t before = sentCount;
    // A commit or a drop has worked if the move is out or if the table has gone on to ask for a
    // joker's face or a target meld.
    const auto sentOrChoosing = [this, view, before] {
        return sentCount > before || view->Mode() == GameViewMode::Joker ||
               view->Mode() == GameViewMode::Layoff;
    };
    // A card may be in the hand, already in the meld area, or in the dealer's fan, so all three
    // are searched, in that order.
    const auto viewOf = [view, hand](const PlayingCardPtr& card) -> CardController* {
        for (CardFanController* fan : {hand, view->MeldFan(), view->dealerFanController.Get()}) {
            if (CardController* found = fan != nullptr ? fan->ControllerForCard(card) : nullptr) {
                return found;
            }
        }
        return nullptr;
    };
    int32_t target = move->layoffId;
    const std::vector<RummyLibrary::RummyMeldPtr> takers =
        layoff ? board->GetPossibleMeldsForLayoff(meld) : std::vector<RummyLibrary::RummyMeldPtr>{};
    // Without a target of its own, the layoff goes to the first meld that can take it, which is
    // the one to aim at on the table.
    if (layoff && target == -1 && !takers.empty()) {
        target = takers.front()->UniqueId();
    }
    Table::MeldView* targetView = nullptr;
    for (const auto& table : view->MeldTables()) {
        if (targetView == nullptr && layoff) {
            targetView = table->MeldViewFor(target);
        }
    }
    if (layoff && targetView == nullptr) {
        Error("the layoff's meld is not on the table");
        co_return;
    }

    // Cards of this meld that already lie in the area may stay; the loop below skips them.
    co_await EmptyMeldArea(&meld);
    if (refused) {
        co_return;
    }
    // A single card is laid off by dropping it on its meld, when no other meld could take it
    // and the meld lies clear of the meld area.
    if (layoff && alternate && meld.Count() == 1 && takers.size() == 1 && view->baseMeldImage) {
        const Vec2 at = CentreOf(targetView->GetElement());
        const Vec2 area = CentreOf(*view->baseMeldImage);
        const Vec2 size = view->baseMeldImage->Size();
        // Being outside the area on one axis is enough. With an area 400 wide and 200 high, a meld
        // whose centre is 210 to the side is clear even at the same height, while one 190 to the
        // side and 90 above is not.
        const bool clear =
            std::abs(at.x - area.x) > size.x / 2 || std::abs(at.y - area.y) > size.y / 2;
        // The card a deep draw forces into the meld area stays there: it goes by commit.
        if (CardController* card = viewOf(meld.GetCardAtIndex(0));
            card != nullptr && clear && !meldFan->Contains(card)) {
            co_await DragCard(card, at);
            co_await Expect(sentOrChoosing, "lay off by dropping on the meld");
            if (!refused) {
                co_await ChooseJokerFaces(meld);
            }
            co_return;
        }
    }
    for (const PlayingCardPtr& card : meld) {
        if (meldFan->ControllerForCard(card) != nullptr) {
            continue;
        }
        // Looked up anew for each card, because the gestures before it have moved cards between
        // the fans.
        CardController* cardView = viewOf(card);
        if (cardView == nullptr) {
            Error("a card of the meld is not on the table: " + card->ToShortString());
            co_return;
        }
        if (alternate && view->baseMeldImage) {
            co_await DragCard(cardView, CentreOf(*view->baseMeldImage));
        } else {
            co_await TapCard(cardView);
        }
        // The next card waits until this one has arrived, so that the commit finds the whole meld
        // in the area.
        co_await Expect([meldFan, &card] { return meldFan->ControllerForCard(card) != nullptr; },
                        "put a card into the meld area");
        if (refused) {
            co_return;
        }
    }
    co_await TapElement(view->commitButton.Get());
    co_await Expect(sentOrChoosing, "commit");
    if (refused) {
        co_return;
    }
    // The table asks which meld is meant. The tap on the target either sends the move or leads on
    // to the choice of a joker's face.
    if (view->Mode() == GameViewMode::Layoff) {
        co_await TapAt(CentreOf(targetView->GetElement()));
        co_await Expect(
            [this, view, before] {
                return sentCount > before || view->Mode() == GameViewMode::Joker;
            },
            "choose the layoff's meld");
        if (refused) {
            co_return;
        }
    }
    // Returns at once when the table is not asking for a joker's face.
    co_await ChooseJokerFaces(meld);
}

Platform::Routine GestureAutoplayer::ChooseJokerFaces(const RummyLibrary::RummyMeld& meld) {
    Table::GameView* view = View();
    // Each round answers for the last card of the joker fan, and at most four rounds are made.
    // ResolveCard finds which card the decided meld has for that joker, and the option with the
    // same rank and suit is chosen.
    for (int32_t choice = 0; choice < 4 && view->Mode() == GameViewMode::Joker; ++choice) {
        CardController* joker =
            view->jokerFanController ? view->jokerFanController->LastCard() : nullptr;
        const PlayingCardPtr decided =
            joker != nullptr ? RummyLibrary::RummyBoard::ResolveCard(meld, joker->Card()) : nullptr;
        CardController* face = nullptr;
        if (decided != nullptr && view->possibilitiesFanController) {
            for (CardController* option : view->possibilitiesFanController->Cards()) {
                if (option->Card()->Rank() == decided->Rank() &&
                    option->Card()->Suit() == decided->Suit()) {
                    face = option;
                }
            }
        }
        if (face == nullptr) {
            Error("the joker choice does not offer the face decided");
            co_return;
        }
        const int32_t before = sentCount;
        if (settings.keys) {
            co_await CursorPress({Table::CursorRow::Faces, face, -1}, Platform::Key::Enter);
            if (refused) {
                co_return;
            }
        } else {
            co_await TapCard(face);
        }
        // The choice has been taken when the move is out, the mode has changed or another joker
        // stands last in the fan. The old joker is only compared by address, so it does not matter
        // if it is gone by then.
        co_await Expect(
            [this, view, before, joker] {
                return sentCount > before || view->Mode() != GameViewMode::Joker ||
                       view->jokerFanController->LastCard() != joker;
            },
            "choose the joker's face");
        if (refused) {
            co_return;
        }
    }
}

Platform::Routine GestureAutoplayer::PerformDiscard(
    std::shared_ptr<RummyLibrary::DiscardMove> discard, bool alternate) {
    Table::GameView* view = View();
    const int32_t before = sentCount;
    // The card may lie in the meld area instead of the hand, for instance after an attempt that
    // was refused half way.
    const auto cardView = [view, &discard]() -> CardController* {
        for (CardFanController* fan : {view->ActiveHandFan(), view->MeldFan()}) {
            if (CardController* found =
                    fan != nullptr ? fan->ControllerForCard(discard->card) : nullptr) {
                return found;
            }
        }
        return nullptr;
    };
    // The first way drags the card straight to the discard. If there is no discard picture, or the
    // card is not found, the second way below is taken: through the meld area and the discard
    // button.
    if (!alternate && view->meldDiscardImage) {
        if (CardController* card = cardView()) {
            co_await DragCard(card, CentreOf(*view->meldDiscardImage));
            co_await Expect([this, before] { return sentCount > before; }, "drop on the discard");
            co_return;
        }
    }
    co_await EmptyMeldArea(nullptr);
    // Looked up again after the recall, which may have moved the card back to the hand.
    CardController* card = cardView();
    // A refused recall ends quietly, so that PlayTurn can try the other way; a card that cannot be
    // found is an error and ends the play.
    if (refused || card == nullptr) {
        if (card == nullptr) {
            Error("the card to discard is not on the table");
        }
        co_return;
    }
    co_await TapCard(card);
    co_await Expect([view, card] { return view->MeldFan()->Contains(card); },
                    "put the discard into the meld area");
    if (refused) {
        co_return;
    }
    co_await TapElement(view->discardImage.Get());
    co_await Expect([this, before] { return sentCount > before; }, "the discard button");
}

Platform::Routine GestureAutoplayer::PerformBlock(
    std::shared_ptr<RummyLibrary::JokerBlockMove> block) {
    // There is only one gesture for a block: dragging the joker from the hand, or from the meld
    // area if it lies there, onto the dealer's fan. A second attempt therefore repeats the first.
    Table::GameView* view = View();
    const int32_t before = sentCount;
    CardFanController* hand = view->ActiveHandFan();
    CardController* joker = hand != nullptr ? hand->ControllerForCard(block->card) : nullptr;
    if (joker == nullptr) {
        joker = view->MeldFan()->ControllerForCard(block->card);
    }
    if (joker == nullptr || !view->dealerFanController) {
        Error("the blocking joker is not on the table");
        co_return;
    }
    co_await DragCard(joker, CentreOf(view->dealerFanController->GetElement()));
    co_await Expect([this, before] { return sentCount > before; }, "block the dealer's joker");
}

bool GestureAutoplayer::StrayInMeldArea(const RummyLibrary::RummyMeld* keep) const {
    const Table::GameView* view = View();
    const auto& board = controller->Board();
    // A pending choice counts as stray whatever the area holds, because it must be called off
    // before new cards are laid.
    if (view->Mode() == GameViewMode::Joker || view->Mode() == GameViewMode::Layoff) {
        return true;
    }
    for (CardController* card : view->MeldFan()->Cards()) {
        // At the MeldDiscard stage the card that the board requires is never stray. Counting it
        // would make EmptyMeldArea keep trying to recall a card that has to stay.
        const bool forced =
            board->Stage() == GameStage::MeldDiscard && SameCard(card->Card(), board->MeldCard());
        // The qualified name picks the CardCollection version of ContainsCard, whatever the meld
        // classes define under that name.
        if (!forced && (keep == nullptr || !keep->CardCollection::ContainsCard(card->Card()))) {
            return true;
        }
    }
    return false;
}

Platform::Routine GestureAutoplayer::EmptyMeldArea(const RummyLibrary::RummyMeld* keep) {
    if (settings.keys) {
        co_await EmptyMeldAreaByKeys(keep);
        co_return;
    }
    Table::GameView* view = View();
    // The area is checked again before each tap, as one recall need not clear it all. After three
    // taps the routine returns without an error, whether or not the area is empty.
    for (int32_t tap = 0; tap < 3 && StrayInMeldArea(keep) && view->recallButton; ++tap) {
        co_await TapElement(view->recallButton.Get());
        co_await Expect([view] { return view->Mode() == GameViewMode::Meld; }, "recall");
        if (refused) {
            co_return;
        }
    }
}

// --- gestures

void GestureAutoplayer::QueuePointer(MouseStep step, Vec2 at) {
    // Gesture points are in the table view's own space. They are taken to the world and from there
    // to the screen, which the event system works in, so the same gestures fit any window size.
    Table::GameView* view = View();
    auto* canvas = view->GetElement().GetComponentInParent<Platform::Canvas>();
    if (canvas == nullptr) {
        return;
    }
    // Remembers the place in table coordinates, so that the next Travel sets out from where the
    // pointer really is.
    pointer = at;
    const Platform::Vec3 world = view->GetElement().LocalToWorld({at.x, at.y, 0});
    const Vec2 screen = canvas->CanvasToScreen({world.x, world.y});
    QueueMouse(GetEngine().Events(), step, screen);
}

Vec2 GestureAutoplayer::CentreOf(const Element& element) const {
    // Takes the element's local origin as its centre and converts it to table coordinates, the
    // space that the gestures use.
    const Platform::Vec3 world = element.LocalToWorld({0, 0, 0});
    return View()->GetElement().WorldToLocal({world.x, world.y});
}

// Cards in a fan overlap, so the centre of one may be covered by its neighbour. A grid of points
// on the card is tried, and the nearest to the centre that the fan assigns to this card is
// returned. A card in no fan, or with no free point, gets its plain centre.
Vec2 GestureAutoplayer::VisiblePoint(const CardController& view) const {
    const CardLibrary::Rectangle frame = view.ComputeFrame();
    const Vec2 centre{static_cast<float>(frame.X() + frame.Width() / 2),
                      static_cast<float>(frame.Y() + frame.Height() / 2)};
    const Table::GameView* table = View();
    const CardFanController* fan = nullptr;
    for (CardFanController* candidate :
         {table->ActiveHandFan(), table->MeldFan(), table->DeckFan(), table->DrawDiscardFan(),
          table->dealerFanController.Get(), table->possibilitiesFanController.Get()}) {
        if (fan == nullptr && candidate != nullptr && candidate->Contains(&view)) {
            fan = candidate;
        }
    }
    if (fan == nullptr) {
        return centre;
    }
    // The free points of the card, the nearest to its centre first.
    constexpr int kSteps = 8;
    Vec2 best = centre;
    float bestDistance = -1;
    for (int ix = 0; ix <= kSteps; ++ix) {
        for (int iy = 0; iy <= kSteps; ++iy) {
            // Nine steps each way give 81 points between 10 and 90 percent of the frame, which
            // keeps clear of the edges. On a card 100 wide starting at 0, the columns run 10, 20
            // and so on to 90, and `ix` 4 is the centre at 50.
            const Vec2 point{
                static_cast<float>(frame.X() + frame.Width() * (0.1 + 0.8 * ix / kSteps)),
                static_cast<float>(frame.Y() + frame.Height() * (0.1 + 0.8 * iy / kSteps))};
            const float distance = Vec2::Distance(point, centre);
            // The fan itself is asked which card a touch at this point would reach, so overlap is
            // judged as it will be for the real tap. A negative best distance means that no point
            // has been found yet.
            if (fan->ControllerForLocation(point.x, point.y) == &view &&
                (bestDistance < 0 || distance < bestDistance)) {
                best = point;
                bestDistance = distance;
            }
        }
    }
    return best;
}

Platform::Routine GestureAutoplayer::Travel(Vec2 to) {
    // Copied first, since each queued step changes `pointer`. With four frames the pointer stands
    // at 25, 50, 75 and 100 percent of the way, so the last step lands exactly on `to`. At least
    // one step is made, even with a setting of zero.
    const Vec2 from = pointer;
    const int32_t frames = std::max(1, settings.travelFrames);
    for (int32_t step = 1; step <= frames; ++step) {
        QueuePointer(MouseStep::Move, from + (to - from) * (static_cast<float>(step) / frames));
        co_await Platform::WaitFrame();
    }
}

Platform::Routine GestureAutoplayer::TapAt(Vec2 at) {
    ++settings.report->gestures;
    co_await Travel(at);
    // Press and release are queued in different frames, so that the press is handled before the
    // release arrives.
    QueuePointer(MouseStep::Down, at);
    co_await Platform::WaitFrame();
    QueuePointer(MouseStep::Up, at);
    co_await Platform::WaitFrame();
}

Platform::Routine GestureAutoplayer::ApproachCard(CardController* view) {
    // The card may be destroyed while the routine waits for it to come to rest, so it is held by a
    // reference that turns empty.
    const Platform::Ref<CardController> card(view);
    co_await AtRest(*view);
    if (card) {
        co_await Travel(VisiblePoint(*card));
    }
}

Platform::Routine GestureAutoplayer::TapCard(CardController* view) {
    const Platform::Ref<CardController> card(view);
    co_await ApproachCard(view);
    // With the card gone there is no tap. No error is raised here: the caller's wait for the
    // effect decides whether the gesture counts as refused.
    if (!card) {
        co_return;
    }
    // The card may have moved on while the pointer travelled.
    co_await TapAt(VisiblePoint(*card));
}

Platform::Routine GestureAutoplayer::TapElement(Element* element) {
    if (element == nullptr) {
        Error("a control to tap is missing");
        co_return;
    }
    co_await TapAt(CentreOf(*element));
}

Platform::Routine GestureAutoplayer::DragCard(CardController* view, Vec2 to) {
    ++settings.report->gestures;
    const Platform::Ref<CardController> card(view);
    co_await ApproachCard(view);
    if (!card) {
        co_return;
    }
    const Vec2 from = VisiblePoint(*card);
    // With the card's centre at (100, 50), the grip at (90, 40) and the goal (300, 200), the
    // pointer has to end at (290, 190): the centre stays 10 right of and 10 above the pointer.
    const Platform::Vec3 centre = card->GetElement().LocalPosition();
    // The card keeps its place under the pointer: the pointer ends where the card's centre lands
    // on `to`.
    const Vec2 end{to.x - (centre.x - from.x), to.y - (centre.y - from.y)};
    QueuePointer(MouseStep::Move, from);
    QueuePointer(MouseStep::Down, from);
    co_await Platform::WaitFrame();
    // At least two moves, so that the pointer passes a point between start and end before it is
    // released.
    const int32_t frames = std::max(2, settings.dragFrames);
    for (int32_t step = 1; step <= frames; ++step) {
        QueuePointer(MouseStep::Move, from + (end - from) * (static_cast<float>(step) / frames));
        co_await Platform::WaitFrame();
    }
    QueuePointer(MouseStep::Up, end);
    co_await Platform::WaitFrame();
}

Platform::WaitAwaiter GestureAutoplayer::ExpectEffect(std::function<bool()> effect,
                                                      const char* gesture) {
    // The wait ends in either case, so the caller has to read `refused` afterwards. The effect is
    // tested before the countdown, so one that comes at the last check still counts. With a
    // patience of 3, the third failed check gives up and adds the gesture's name and the table's
    // state to the refusals.
    return Platform::WaitUntil(
        [this, effect = std::move(effect), gesture, left = settings.patienceFrames]() mutable {
            if (effect()) {
                return true;
            }
            if (--left > 0) {
                return false;
            }
            refused = true;
            ++settings.report->gesturesRefused;
            settings.report->refusals.push_back(std::string(gesture) + "; " + TableState());
            return true;
        });
}

Platform::WaitAwaiter GestureAutoplayer::AtRest(CardController& view) {
    const Platform::Ref<Element> card(&view.GetElement());
    // Ends when the card stops moving, when it is gone or after three times the usual patience.
    // Running out is not a refusal: the gesture goes ahead with the card where it is.
    return Platform::WaitUntil([card, left = settings.patienceFrames * 3]() mutable {
        return !card || !Platform::Tween::IsTweening(*card) || --left <= 0;
    });
}

// --- checks and reports

bool GestureAutoplayer::IsIntended(const RummyLibrary::Move& move) const {
    // Needs a decision to compare with. Type and player are compared first, which also makes the
    // casts below fit both moves. Kinds that no gesture makes fall to the default and never match.
    const RummyLibrary::Move& wanted = *decision;
    if (move.moveType != wanted.moveType || move.player != wanted.player) {
        return false;
    }
    switch (move.moveType) {
        case MoveType::Draw: {
            const auto& a = static_cast<const RummyLibrary::DrawMove&>(move);
            const auto& b = static_cast<const RummyLibrary::DrawMove&>(wanted);
            // The jokers are compared only for a split draw, as a plain one need not have any.
            return a.drawType == b.drawType && SameCard(a.card, b.card) &&
                   a.isSplitDiscard == b.isSplitDiscard &&
                   (!a.isSplitDiscard || SameCard(a.joker, b.joker));
        }
        case MoveType::Meld: {
            const auto& a = static_cast<const RummyLibrary::MeldMove&>(move);
            const auto& b = static_cast<const RummyLibrary::MeldMove&>(wanted);
            const bool layoff = b.meld->Type() == RummyLibrary::MeldType::Layoff;
            // The target is compared only when one was decided: a wanted -1 accepts a layoff on
            // any meld, while a wanted 7 does not accept one on meld 5.
            if ((a.meld->Type() == RummyLibrary::MeldType::Layoff) != layoff ||
                a.meld->Count() != b.meld->Count() ||
                (layoff && b.layoffId != -1 && a.layoffId != b.layoffId)) {
                return false;
            }
            // The user names the jokers' faces, except in Persian, where the board places them.
            const bool named =
                controller->Board()->Config()->Variant() != RummyLibrary::GameMode::Persian;
            // Each decided card is looked up in the laid meld, so the order of the cards is not
            // compared. A regular card must agree in id, rank and suit. A joker decided as the
            // five of hearts and laid as the eight fails where the user names the faces, but
            // passes in Persian, where only its id has to agree.
            return std::all_of(
                b.meld->begin(), b.meld->end(), [&a, named](const PlayingCardPtr& card) {
                    const PlayingCardPtr laid =
                        RummyLibrary::RummyBoard::ResolveCard(*a.meld, card);
                    const bool wild = card->Type() != CardLibrary::CardType::Regular;
                    return laid != nullptr && laid->UniqueId() == card->UniqueId() &&
                           ((wild && !named) ||
                            (laid->Rank() == card->Rank() && laid->Suit() == card->Suit()));
                });
        }
        case MoveType::Discard:
            return SameCard(static_cast<const RummyLibrary::DiscardMove&>(move).card,
                            static_cast<const RummyLibrary::DiscardMove&>(wanted).card);
        case MoveType::JokerBlock:
            return SameCard(static_cast<const RummyLibrary::JokerBlockMove&>(move).card,
                            static_cast<const RummyLibrary::JokerBlockMove&>(wanted).card);
        default:
            return false;
    }
}

void GestureAutoplayer::Error(const std::string& what) {
    // Nothing is thrown: the flag ends the main loop and the attempts of a turn when they next
    // test it, so a caller must still return by itself after an error.
    failed = true;
    settings.report->errors.push_back(what + "; " + TableState());
}

std::string GestureAutoplayer::TableState() const {
    const Table::GameView* view = View();
    // May be called before there is a table, a board or a decision, so each is tested before use.
    // The view's mode is written as its number.
    const auto& board = controller ? controller->Board() : nullptr;
    if (view == nullptr || board == nullptr) {
        return "no table";
    }
    return "stage " + RummyLibrary::EnumName(board->Stage()) + ", mode " +
           std::to_string(static_cast<int32_t>(view->Mode())) + ", hand " +
           Cards(view->ActiveHandFan()) + ", meld area " + Cards(view->MeldFan()) + ", pile " +
           Cards(view->DrawDiscardFan()) + ", decided " +
           (decision != nullptr ? Describe(*decision) : std::string("nothing"));
}

}  // namespace Game
