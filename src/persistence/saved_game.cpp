// The saved game of the storage manager: a board turned into the stored JSON form and back, and
// the check that a board read back makes sense before the game uses it.

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "persistence/storage_manager.h"
#include "persistence/stored_form.h"
#include "rules/board_invariants.h"
#include "rules/game_modes.h"
#include "rules/rummy_board.h"
#include "rules/score_card.h"

namespace Persistence {

using RummyLibrary::RummyBoard;

namespace {

[[noreturn]] void Nonsense(const std::string& reason) {
    throw Stored::ReadError("The saved game makes no sense: " + reason + ".");
}

// Far beyond any game (a hand moves a total by a few hundred points and a game ends at 500) and far
// inside the 32-bit range, so no sum the rules make of stored points can overflow.
constexpr int32_t kMostPoints = 1'000'000;
// Hands, meld moves, jokers handed out and meld numbers: far beyond any game, and far below where
// counting on overflows.
constexpr int32_t kMostCount = 1'000'000;

bool IsWithin(int64_t value, int64_t bound) {
    return value >= -bound && value <= bound;
}

bool AllWithin(const std::vector<int32_t>& values, int64_t bound) {
    return std::all_of(values.begin(), values.end(),
                       [bound](int32_t value) { return IsWithin(value, bound); });
}

bool IsCount(int32_t value) {
    return value >= 0 && value <= kMostCount;
}

// The score card of a game that goes on: the mode's win score, one record per counted hand with
// one entry per column, totals a game can reach, and no winner, except in a Persian game after its
// first hand (the win score does not end it; its second hand does).
void CheckScoreCard(const RummyBoard& board) {
    using RummyLibrary::GameMode;
    using RummyLibrary::ScoreCard;
    const ScoreCard& score = *board.ScoreCard();
    const GameMode mode = board.Config()->variant;
    const auto columns = static_cast<size_t>(RummyLibrary::ScoreColumnCountOf(mode));
    if (score.WinScore() != (mode == GameMode::Speed ? 0 : ScoreCard::kDefaultWinScore)) {
        Nonsense("the win score is not the mode's");
    }
    if (score.IsForfeit()) {
        Nonsense("a forfeited game goes on");
    }
    const int32_t hands = score.HandCount();
    if (!IsCount(hands) || static_cast<size_t>(hands) != score.HandScores().size()) {
        Nonsense("the hand count does not match the hand records");
    }
    const bool persianAfterOneHand = mode == GameMode::Persian && hands == 1;
    if (mode == GameMode::Persian && hands > 1) {
        Nonsense("a Persian game goes on after its second hand");
    }
    const int32_t winner = score.Winner();
    if (winner != ScoreCard::kNoWinner &&
        (!persianAfterOneHand || winner < 0 || static_cast<size_t>(winner) >= columns)) {
        Nonsense("the game goes on with a winner");
    }
    if (!AllWithin(score.PlayerScores(), kMostPoints)) {
        Nonsense("a total no game can reach");
    }
    for (const auto& hand : score.HandScores()) {
        for (const auto* points : {&hand->meldPoints, &hand->handPoints, &hand->bonusPoints}) {
            if (points->size() != columns || !AllWithin(*points, kMostPoints)) {
                Nonsense("a hand record does not fit the score card");
            }
        }
    }
}

// What the rules count on a table meld beyond its validity: a number the counter can go on from,
// the seat that laid it, the mode's multiplier, and joker records that name its own cards.
void CheckMelds(const RummyBoard& board) {
    const auto seats = static_cast<int32_t>(board.PlayerHands().size());
    using RummyLibrary::GameMode;
    const GameMode mode = board.Config()->variant;
    // Persian rank melds and Dealer Gambit melds with a doubling joker count twice.
    const bool doubles = mode == GameMode::Persian || mode == GameMode::DealerGambit;
    for (const auto& meld : board.Melds()) {
        const auto seat = static_cast<int32_t>(meld->Player());
        const int32_t multiplier = meld->Multiplier();
        if (!IsCount(meld->UniqueId()) || seat < 0 || seat >= seats ||
            (multiplier != 1 && !(doubles && multiplier == 2))) {
            Nonsense("the table meld " + std::to_string(meld->UniqueId()) +
                     " has a number, seat or multiplier no game gives");
        }
        const auto own = [&meld](const CardLibrary::PlayingCardPtr& card) {
            return card && meld->CardCollection::IndexOfCard(card) >= 0;
        };
        const auto& waiting = meld->UnmappedJokers();
        const bool recordsOwn =
            std::all_of(meld->WildMaps().begin(), meld->WildMaps().end(),
                        [&own](const CardLibrary::WildCardMapping& mapping) {
                            return own(mapping.card) &&
                                   (!mapping.triggerCard || own(mapping.triggerCard));
                        }) &&
            std::all_of(waiting.begin(), waiting.end(), own);
        if (!recordsOwn) {
            Nonsense("the table meld " + std::to_string(meld->UniqueId()) +
                     " records a joker that is not one of its cards");
        }
    }
}

// A saved board is used only when the rules could have produced it: every invariant the rules keep
// after each move holds (seats and per-seat lists, stage against the seat to move, every card of
// the deck at most once by identity and by face, groups, points, valid melds), the game is not
// over, and the stored numbers the rules read are within what a game reaches.
void CheckSavedBoard(const RummyBoard& board) {
    // A Persian game's melds are made Persian when it resumes, whatever mode they were kept with.
    const bool persian =
        board.Config() && board.Config()->variant == RummyLibrary::GameMode::Persian;
    for (const auto& problem : RummyLibrary::CheckBoardInvariants(board)) {
        if (!(persian && problem.ends_with(" is of another mode"))) {
            Nonsense(problem);
        }
    }
    if (board.Stage() == RummyLibrary::GameStage::GameOver) {
        Nonsense("the game is over");
    }
    CheckScoreCard(board);
    if (!IsCount(board.MeldCount()) || !IsCount(board.JokerCount())) {
        Nonsense("a count no game reaches");
    }
    CheckMelds(board);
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
