// The saved game of the storage manager: a board turned into the stored JSON form and back, and
// the check that a board read back makes sense before the game uses it.

#include <string>
#include <unordered_set>

#include "persistence/storage_manager.h"
#include "persistence/stored_form.h"
#include "rules/board_invariants.h"
#include "rules/game_modes.h"
#include "rules/rummy_board.h"

namespace Persistence {

using RummyLibrary::RummyBoard;

namespace {

[[noreturn]] void Nonsense(const std::string& reason) {
    throw Stored::ReadError("The saved game makes no sense: " + reason + ".");
}

// A face that a card of the game can show: ace to king of a suit, or a joker of identity 0 to 4
// (the Persian powerup joker is the 4).
bool IsPlayableFace(const CardLibrary::PlayingCard& card) {
    using CardLibrary::PlayingCardSuit;
    if (card.Suit() == PlayingCardSuit::Jokers) {
        return card.Rank() >= 0 && card.Rank() <= 4;
    }
    return card.Suit() >= PlayingCardSuit::Clubs && card.Suit() <= PlayingCardSuit::Hearts &&
           card.Rank() >= 1 && card.Rank() <= 13;
}

bool IsSeatOrNone(RummyLibrary::PlayerId seat, int32_t seats) {
    const auto index = static_cast<int32_t>(seat);
    return index >= -1 && index < seats;
}

// Every card in play stands exactly once in the deck, the discard pile, a hand, a meld or the
// dealer-joker pile and shows a face of the game; no collection in play is missing or holds an
// absent card; every per-seat list
// has one entry per seat of the mode; the seats named are seats of the game.
void CheckSavedBoard(const RummyBoard& board) {
    const auto& config = board.Config();
    if (!config) {
        Nonsense("no configuration");
    }
    const int32_t seats = RummyLibrary::PlayerCountOf(config->variant);
    if (config->playerCount != seats) {
        Nonsense("the seat count does not fit the mode");
    }
    const auto fits = [seats](size_t size) { return size == static_cast<size_t>(seats); };
    if (!fits(board.Players().size()) || !fits(board.PlayerHands().size()) ||
        !fits(board.MeldPoints().size()) || !fits(board.HandPoints().size())) {
        Nonsense("a per-seat list does not have one entry per seat");
    }
    if (!IsSeatOrNone(board.CurrentPlayer(), seats) || !IsSeatOrNone(board.Dealer(), seats)) {
        Nonsense("a seat outside the game");
    }
    std::unordered_set<Platform::UniqueId> seen;
    const auto count = [&seen](const CardLibrary::CardCollectionPtr& collection, bool required) {
        if (!collection) {
            if (required) {
                Nonsense("a card pile is missing");
            }
            return;
        }
        for (const auto& card : collection->Cards()) {
            if (!card) {
                Nonsense("a pile holds an absent card");
            }
            if (!IsPlayableFace(*card)) {
                Nonsense("the card " + card->UniqueId().ToString() + " shows no face of the game");
            }
            if (!seen.insert(card->UniqueId()).second) {
                Nonsense("the card " + card->UniqueId().ToString() + " is in play twice");
            }
        }
    };
    // The deck is absent only before the first deal.
    count(board.Deck(), false);
    count(board.DiscardPile(), true);
    count(board.DealerJoker(), true);
    for (const auto& hand : board.PlayerHands()) {
        count(hand, true);
    }
    for (const auto& meld : board.Melds()) {
        count(meld, true);
    }
    // What the rules need before they touch the board: score card, known cards, hand classes.
    if (const auto problems = RummyLibrary::CheckBoardStructure(board); !problems.empty()) {
        Nonsense(problems.front());
    }
}

}  // namespace

void StorageManager::SaveGame(const RummyLibrary::RummyBoardPtr& game) {
    StorageManager& self = Instance();
    if (game && game->Stage() == RummyLibrary::GameStage::GameOver) {
        self.localSavedGame.reset();
    } else {
        self.localSavedGame = game;
    }
    self.LocalSavedGameUpdated();
}

std::string StorageManager::BoardToJson(const RummyBoard& board) {
    return Stored::ObjectToJson(board);
}

RummyLibrary::RummyBoardPtr StorageManager::BoardFromJson(std::string_view json) {
    auto board = Stored::FromJson<RummyLibrary::RummyBoardPtr>(json);
    if (!board) {
        Nonsense("no board");
    }
    CheckSavedBoard(*board);
    return board;
}

}  // namespace Persistence
