// The computer decides from public knowledge only. At every decision of real games, the position
// is read back twice from its saved form; in the second copy everything the seat to move cannot
// see is dealt anew: the stock's order and the other seats' cards, keeping every hand's size and
// every card that the known-cards record says a seat holds. With the same generator state the
// computer must then make the same decision.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "computer/autoplay.h"
#include "computer_fixture.h"
#include "platform/core/routine_scheduler.h"

namespace RummyLibrary {

using Persistence::StorageManager;
namespace {

using CardLibrary::CardCollection;
using CardLibrary::PlayingCardPtr;

// What a decision is, in terms that both copies share: kinds, faces and identities of the seat's
// own and the public cards; a deck draw is only a deck draw.
std::string DecisionText(const Move& move) {
    std::string text = std::string(EnumName(move.moveType));
    const auto card = [](const PlayingCardPtr& c) {
        return c ? " " + c->ToShortString() + "#" + c->UniqueId().ToString() : std::string(" -");
    };
    if (const auto* draw = dynamic_cast<const DrawMove*>(&move)) {
        text += " " + std::string(EnumName(draw->drawType));
        if (draw->drawType != DrawType::Deck) {
            text += card(draw->card);
        }
        text += draw->isSplitDiscard ? " split" + card(draw->joker) : "";
    } else if (const auto* meld = dynamic_cast<const MeldMove*>(&move)) {
        for (const auto& c : *meld->meld) {
            text += card(c);
        }
        text += " onto " + std::to_string(meld->layoffId);
    } else if (const auto* discard = dynamic_cast<const DiscardMove*>(&move)) {
        text += card(discard->card);
    } else if (const auto* block = dynamic_cast<const JokerBlockMove*>(&move)) {
        text += card(block->card);
    }
    return text;
}

// The decision of a fresh computer for the seat to move, its generator seeded with `seed`.
std::string Decide(const RummyBoardPtr& board, uint64_t seed) {
    Platform::Random::SeedShared(seed);
    ComputerPlayer player(board);
    Platform::RoutineScheduler scheduler;
    MovePtr result;
    if (board->Stage() == GameStage::Draw) {
        scheduler.Start(player.ComputeDrawMove(
            board, [&](ComputerPlayer::DrawMovePtr draw) { result = std::move(draw); }));
    } else {
        scheduler.Start(player.ComputeMeldMove(board, [&](MovePtr move) { result = move; }));
    }
    while (scheduler.Count() > 0) {
        scheduler.RunFrame(AutoPlay::kFrameTime);
    }
    return result ? DecisionText(*result) : "none";
}

// Deals anew every card that the seat to move cannot see, in place: the stock and the other
// seats' cards that nobody saw them take.
void DealHiddenCardsAnew(RummyBoard& board, Platform::Random& random) {
    const auto seat = static_cast<size_t>(board.CurrentPlayer());
    std::vector<PlayingCardPtr*> places;
    for (auto& card : board.Deck()->Cards()) {
        places.push_back(&card);
    }
    const auto& knownHands = board.KnownCards()->PlayerHands();
    for (size_t other = 0; other < board.PlayerHands().size(); ++other) {
        if (other == seat) {
            continue;
        }
        for (auto& card : board.PlayerHands()[other]->Cards()) {
            if (!knownHands[other]->ContainsCard(card)) {
                places.push_back(&card);
            }
        }
    }
    std::vector<PlayingCardPtr> cards;
    for (const PlayingCardPtr* place : places) {
        cards.push_back(*place);
    }
    std::shuffle(cards.begin(), cards.end(), random);
    for (size_t k = 0; k < places.size(); ++k) {
        *places[k] = cards[k];
    }
}

class FairnessTest : public ComputerTest, public ::testing::WithParamInterface<GameMode> {};

TEST_P(FairnessTest, DecisionsIgnoreWhatTheSeatCannotSee) {
    const GameMode mode = GetParam();
    Platform::Random::SeedShared(99);
    AutoPlay play(CreateBoard(ConfigurationFor(mode, Difficulty::Expert)), Difficulty::Hard);
    Platform::Random shuffler(4242);
    int32_t checked = 0;
    int32_t changedSomething = 0;
    constexpr int32_t kDecisions = 60;
    while (!play.IsOver() && checked < kDecisions) {
        const RummyBoard& live = *play.Board();
        const GameStage stage = live.Stage();
        const bool decides =
            stage == GameStage::Draw || stage == GameStage::Meld || stage == GameStage::MeldDiscard;
        if (decides && live.Deck()->Count() > 1) {
            const std::string saved = StorageManager::BoardToJson(live);
            const RummyBoardPtr seen = StorageManager::BoardFromJson(saved);
            const RummyBoardPtr dealtAnew = StorageManager::BoardFromJson(saved);
            seen->ResumeGame();
            dealtAnew->ResumeGame();
            DealHiddenCardsAnew(*dealtAnew, shuffler);
            changedSomething += StorageManager::BoardToJson(*dealtAnew) != saved ? 1 : 0;
            const uint64_t seed = 1000 + static_cast<uint64_t>(checked);
            EXPECT_EQ(Decide(seen, seed), Decide(dealtAnew, seed))
                << "decision " << checked << " in " << EnumName(stage);
            ++checked;
        }
        const uint64_t resume = 5000 + static_cast<uint64_t>(checked);
        play.ApplyCurrentStage();
        // The checks drew from the shared generator; the game goes on from a fixed point.
        Platform::Random::SeedShared(resume);
    }
    EXPECT_EQ(checked, kDecisions);
    EXPECT_EQ(changedSomething, checked);
}

INSTANTIATE_TEST_SUITE_P(Modes, FairnessTest,
                         ::testing::Values(GameMode::Regular, GameMode::ThreePlayers,
                                           GameMode::Persian, GameMode::DealerGambit),
                         [](const auto& param) { return std::string(EnumName(param.param)); });

}  // namespace
}  // namespace RummyLibrary
