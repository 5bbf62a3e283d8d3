// Whole games of every mode, played by moves taken only from the board's own queries: a seeded
// chooser picks at random among the legal draws (splits and undos included), powerups, melds,
// layoffs, blocks and discards. After every move the invariants hold and no card appears or
// vanishes; along the way the game is saved, read back through a restarted storage manager and
// compared with the live board, and play goes on with the board read back.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/board_fixture.h"
#include "persistence/compression.h"
#include "platform/core/random.h"
#include "rules/known_cards.h"
#include "rules/score_card.h"

namespace RummyLibrary {

using Persistence::Compression;
using Persistence::StorageManager;
namespace {

using CardLibrary::PlayingCard;
using CardLibrary::PlayingCardPtr;
using CardLibrary::PlayingCardSuit;

bool IsJoker(const PlayingCardPtr& card) {
    return card->Suit() == PlayingCardSuit::Jokers;
}

int32_t CardsInPlay(const RummyBoard& board) {
    // The deck may be null, which counts as no cards. Cards removed by a split lie in none of
    // these places, so expectedCards has to be lowered for them separately.
    int32_t count = board.Deck() ? board.Deck()->Count() : 0;
    count += board.DiscardPile()->Count() + board.DealerJoker()->Count();
    for (const auto& hand : board.PlayerHands()) {
        count += hand->Count();
    }
    for (const auto& meld : board.Melds()) {
        count += meld->Count();
    }
    return count;
}

// Plays one game by legal moves; counts what it did.
class Player {
public:
    Player(RummyBoardPtr game, Platform::Random& random) : board(std::move(game)), random(random) {}

    // Public because the test replaces it with the board read back from storage while the counters
    // below run on.
    RummyBoardPtr board;
    // Held by reference, so the generator must outlive the player.
    Platform::Random& random;
    // The number CardsInPlay should give. It is set at each deal, raised by a powerup, lowered by
    // a split and raised again when that split is undone.
    int32_t expectedCards = 0;
    int32_t moves = 0;
    int32_t hands = 0;
    int32_t melds = 0;
    int32_t layoffs = 0;
    int32_t deepDraws = 0;
    int32_t undos = 0;
    int32_t splits = 0;
    int32_t powerups = 0;
    int32_t blocks = 0;

    // One step of play; false once the game is over.
    bool Step() {
        // Counted before the stage is looked at, so the call that finds the game over counts too.
        ++moves;
        switch (board->Stage()) {
            case GameStage::Deal: {
                const auto deal = board->StartNewHand();
                // The dealer's joker is not part of the deal's deck: a deck of 54 with a dealer
                // joker makes 55.
                expectedCards = deal->deck->Count() + (deal->dealerJoker ? 1 : 0);
                ++hands;
                return true;
            }
            case GameStage::DealerSelect: {
                // The upper bound is excluded, as Pick also relies on, so this gives 0, 1 or 2.
                const auto power = static_cast<JokerType>(random.Range(0, 3));
                board->ApplyMove(std::make_shared<DealerJokerMove>(board->Dealer(), power));
                return true;
            }
            case GameStage::UpTurn:
                board->DiscardUpturnCard();
                return true;
            case GameStage::Draw:
                Draw();
                return true;
            case GameStage::Meld:
            case GameStage::MeldDiscard:
                MeldOrDiscard();
                return true;
            case GameStage::HandOver:
                board->EndHand();
                return true;
            case GameStage::GameOver:
                return false;
        }
        return false;
    }

private:
    // The number drawn lies between 0 and 99, so Chance(3) is true for 0, 1 and 2.
    bool Chance(int32_t percent) { return random.Range(0, 100) < percent; }

    template <typename T>
    const T& Pick(const std::vector<T>& items) {
        // The list must not be empty, which each caller checks first. The result refers into the
        // list and is good only as long as the list is.
        return items[static_cast<size_t>(random.Range(0, static_cast<int32_t>(items.size())))];
    }

    void Draw() {
        const PlayerId seat = board->CurrentPlayer();
        // The order of the conditions matters for repeatable games: a random number is used up
        // only when the powerup is allowed.
        if (board->CurrentPlayerType() == PlayerType::User && board->CanAddJoker(seat) &&
            Chance(3)) {
            auto powerup = std::make_shared<PowerupMove>(seat, PowerupType::Joker);
            // One above the highest joker in the deck, which is 3J in Persian and 1J elsewhere, so
            // the new joker equals none of them.
            const int32_t rank = board->Config()->Variant() == GameMode::Persian ? 4 : 2;
            powerup->card = std::make_shared<PlayingCard>(rank, PlayingCardSuit::Jokers);
            board->ApplyMove(powerup);
            ++expectedCards;
            ++powerups;
            // The powerup takes the whole step; no draw is made in it.
            return;
        }
        const auto draws = board->GetPossibleDrawMoves();
        // A failed ASSERT leaves only this method. The test loop notices it through
        // HasFatalFailure after the step.
        ASSERT_FALSE(draws.empty());
        const auto draw = Pick(draws);
        // Has to come before ApplyMove, since it marks the split on the move itself.
        MaybeSplit(*draw);
        board->ApplyMove(draw);
        if (draw->drawType == DrawType::MeldDiscard) {
            ++deepDraws;
        }
        if (draw->isSplitDiscard) {
            // MaybeSplit leaves splitCards alone, so their number is read after the move is
            // applied. The extra one is the joker spent: a split of two cards takes three out of
            // play.
            expectedCards -= draw->splitCards->Count() + 1;
            ++splits;
        }
        if (draw->drawType != DrawType::Deck && Chance(10)) {
            Undo();
        }
    }

    void Undo() {
        const auto& draw = board->DrawMove();
        if (draw->isSplitDiscard) {
            // Counted before the undo, while the move still holds its split cards. This mirrors
            // the subtraction in Draw, joker included.
            expectedCards += draw->splitCards->Count() + 1;
        }
        board->UndoDrawMove(draw);
        ++undos;
    }

    // A Dealer Gambit draw from the discard pile may spend a joker on a split: the user's with the
    // split power, a computer seat's only on a deeper card.
    void MaybeSplit(DrawMove& draw) {
        if (board->Config()->Variant() != GameMode::DealerGambit ||
            draw.drawType == DrawType::Deck || !Chance(50)) {
            return;
        }
        const bool user = board->CurrentPlayerType() == PlayerType::User;
        if (user ? board->JokerType() != JokerType::DiscardSplit
                 : draw.drawType != DrawType::MeldDiscard) {
            return;
        }
        const PlayerId seat = board->CurrentPlayer();
        const auto& hand = *board->HandOf(seat);
        const auto joker = std::find_if(hand.begin(), hand.end(), IsJoker);
        // A joker in the hand is used first. Failing that, the dealer may spend the dealer joker
        // if it is still there; with neither, the draw stays an ordinary one.
        if (joker != hand.end()) {
            draw.isSplitDiscard = true;
            draw.joker = *joker;
        } else if (seat == board->Dealer() && board->DealerJoker()->Count() == 1) {
            draw.isSplitDiscard = true;
            draw.isDealerJoker = true;
            draw.joker = board->DealerJoker()->GetLastCard();
        }
    }

    std::vector<MovePtr> MeldOptions() {
        const PlayerId seat = board->CurrentPlayer();
        const RummyHand& hand = *board->HandOf(seat);
        std::vector<MovePtr> options;
        for (const auto& candidate : hand.ComputePossibleMelds(*board)) {
            // Validity is tested on a copy of the class that fits the mode, so the candidate that
            // is later laid is not touched by the test.
            const std::unique_ptr<RummyMeld> check = board->Config()->Variant() == GameMode::Persian
                                                         ? std::make_unique<PersianMeld>(*candidate)
                                                         : std::make_unique<RummyMeld>(*candidate);
            if (check->IsValidMeld()) {
                options.push_back(std::make_shared<MeldMove>(seat, candidate));
            }
        }
        for (const auto& layoff : hand.ComputePossibleLayoffs(*board)) {
            if (board->IsValidLayoff(*layoff->meld)) {
                options.push_back(layoff);
            }
        }
        // Each joker in the hand gives a block move of its own.
        if (board->CanBlockDealerJoker()) {
            for (const auto& card : hand) {
                if (IsJoker(card)) {
                    options.push_back(std::make_shared<JokerBlockMove>(seat, card));
                }
            }
        }
        // After a deep draw the card taken must be melded, so only melds and layoffs containing it
        // remain. Joker blocks fail the cast and are removed with the rest.
        if (const auto& meldCard = board->MeldCard(); board->Stage() == GameStage::MeldDiscard) {
            std::erase_if(options, [&meldCard](const MovePtr& move) {
                const auto meld = std::dynamic_pointer_cast<MeldMove>(move);
                return !meld || !meld->meld->ContainsCard(meldCard);
            });
        }
        return options;
    }

    // Every card of an applied meld move went onto the table.
    void ExpectOnTable(const RummyMeld& laid) {
        for (const auto& card : laid) {
            // All melds are searched, because a layoff's cards end up in a meld that was already
            // on the table and not in the one the move carries.
            const bool onTable =
                std::any_of(board->Melds().begin(), board->Melds().end(),
                            [&card](const RummyMeldPtr& m) { return m->IndexOfCard(card) >= 0; });
            EXPECT_TRUE(onTable) << card->ToShortString() << " of " << laid.ToShortString();
        }
    }

    void MeldOrDiscard() {
        const PlayerId seat = board->CurrentPlayer();
        const auto options = MeldOptions();
        // Passing up a possible meld now and then leads to discards with melds still in the hand,
        // positions that always melding would miss.
        if (!options.empty() && Chance(85)) {
            const MovePtr& move = Pick(options);
            if (auto meld = std::dynamic_pointer_cast<MeldMove>(move)) {
                // A layoff is also a MeldMove, so the type of its meld decides which counter goes
                // up.
                ++(meld->meld->Type() == MeldType::Layoff ? layoffs : melds);
            } else {
                ++blocks;
            }
            board->ApplyMove(move);
            if (auto meld = std::dynamic_pointer_cast<MeldMove>(move)) {
                ExpectOnTable(*meld->meld);
            }
            return;
        }
        const bool user = board->CurrentPlayerType() == PlayerType::User;
        // A computer seat is not stopped here and goes on to the discard below.
        if (board->Stage() == GameStage::MeldDiscard && user) {
            // The user leaves the meld-discard stage only by melding the card or by the undo.
            Undo();
            return;
        }
        const auto& hand = *board->HandOf(seat);
        std::vector<PlayingCardPtr> discards;
        for (const auto& card : hand) {
            // A card equal to the one the board reports as drawn may not be discarded; when it
            // reports none, the whole hand is open.
            if (!board->DrawnCard() || !card->Equals(*board->DrawnCard())) {
                discards.push_back(card);
            }
        }
        ASSERT_FALSE(discards.empty());
        if (user && hand.Count() > 1 && Chance(10)) {
            // Reordering the hand must not disturb play. The discards were collected beforehand as
            // pointers, so the move of the first card to the end does not change the choice.
            board->MoveCardToIndex(seat, hand[0], hand.Count() - 1);
        }
        board->ApplyMove(std::make_shared<DiscardMove>(seat, Pick(discards)));
    }
};

class WholeGamesTest : public BoardTest, public ::testing::WithParamInterface<GameMode> {
protected:
    // The stored game, as text, is the live board's.
    void ExpectSaved(const RummyBoard& board) {
        const std::string stored =
            Platform::KeyValueStore::Shared().GetString(StorageManager::kSavedGameKey);
        if (board.Stage() == GameStage::GameOver) {
            EXPECT_EQ(stored, "");
            return;
        }
        // Unzipping can fail and then gives no text, which is why the value is asserted before it
        // is read.
        const auto text = Compression::UnZip(stored).text;
        ASSERT_TRUE(text.has_value());
        // The live board is written out afresh and compared whole, so a change made since the last
        // save shows up here.
        EXPECT_EQ(*text, StorageManager::BoardToJson(board));
    }
};

TEST_P(WholeGamesTest, PlaysToTheEndByLegalMovesAndSurvivesReloads) {
    const GameMode mode = GetParam();
    constexpr int32_t kGames = 2;
    // Keeps a game that never finishes from running forever; the check after the loop reports it.
    constexpr int32_t kMoveLimit = 20000;
    constexpr int32_t kReloadEvery = 37;
    for (int32_t game = 0; game < kGames; ++game) {
        // The seeds are fixed, so a failure can be repeated: the two games of a mode use 1000 and
        // 1017 plus the mode's number.
        Platform::Random random(static_cast<uint64_t>(1000 + game * 17 + static_cast<int>(mode)));
        Player player(NewGame(mode), random);
        while (player.moves < kMoveLimit) {
            // Kept because the step changes the stage, and both the failure texts and the save
            // check need to know where it began.
            const GameStage before = player.board->Stage();
            if (!player.Step()) {
                break;
            }
            if (HasFatalFailure()) {
                return;
            }
            const auto problems = CheckBoardInvariants(*player.board);
            ASSERT_TRUE(problems.empty()) << "move " << player.moves << " in " << EnumName(before)
                                          << ": " << ::testing::PrintToString(problems);
            // expectedCards describes the hand being played, so it is not compared between hands
            // or once the game is over.
            if (player.board->Stage() != GameStage::Deal &&
                player.board->Stage() != GameStage::GameOver) {
                ASSERT_EQ(CardsInPlay(*player.board), player.expectedCards)
                    << "move " << player.moves << " in " << EnumName(before);
            }
            // Steps from these two stages do not save the game, so the stored text would not match
            // the live board.
            const bool unsavedStep = before == GameStage::Deal || before == GameStage::DealerSelect;
            if (player.moves % kReloadEvery == 0 && !unsavedStep) {
                ExpectSaved(*player.board);
                if (player.board->Stage() == GameStage::GameOver) {
                    // There is no game left to read back; the next step finds the game over and
                    // ends the loop.
                    continue;
                }
                RummyBoardPtr reloaded = Reload();
                ASSERT_TRUE(reloaded);
                const auto differences = CompareBoards(*player.board, *reloaded);
                ASSERT_TRUE(differences.empty()) << ::testing::PrintToString(differences);
                // Play goes on with the board read back, so anything lost in storage can also
                // surface as a broken rule in later moves.
                player.board = reloaded;
            }
        }
        // The loop also ends when the move limit is reached, and this tells the two endings apart.
        ASSERT_EQ(player.board->Stage(), GameStage::GameOver)
            << EnumName(mode) << " game " << game << " did not end in " << kMoveLimit << " moves";
        ExpectSaved(*player.board);
        const auto& scores = *player.board->ScoreCard();
        EXPECT_GE(scores.Winner(), 0);
        if (mode == GameMode::Persian) {
            EXPECT_EQ(scores.HandCount(), 2);
        }
        RecordProperty(
            EnumName(mode) + std::to_string(game),
            "hands " + std::to_string(player.hands) + " moves " + std::to_string(player.moves) +
                " melds " + std::to_string(player.melds) + " layoffs " +
                std::to_string(player.layoffs) + " deep " + std::to_string(player.deepDraws) +
                " undos " + std::to_string(player.undos) + " splits " +
                std::to_string(player.splits) + " powerups " + std::to_string(player.powerups) +
                " blocks " + std::to_string(player.blocks));
        // The chooser reached the board's moves, not only draws and discards.
        EXPECT_GT(player.melds, 0);
        EXPECT_GT(player.layoffs, 0);
        // Melds, layoffs and deep draws must occur in each game. Undos, splits, powerups and
        // blocks depend on the mode or on chance, so they are only recorded.
        EXPECT_GT(player.deepDraws, 0);
    }
}

// The mode's name becomes part of the test's name, so a failing mode can be seen and run alone.
INSTANTIATE_TEST_SUITE_P(EveryMode, WholeGamesTest,
                         ::testing::Values(GameMode::Regular, GameMode::ThreePlayers,
                                           GameMode::Speed, GameMode::Partnership,
                                           GameMode::Persian, GameMode::DealerGambit),
                         [](const auto& param) { return EnumName(param.param); });

}  // namespace
}  // namespace RummyLibrary
