// The hand analysis at the sizes of a real turn: the meld search on a full hand with two jokers,
// the layoff search against a crowded table, and the discard-pile search (a meld search and a
// layoff search per pile card) on a long pile. Each search runs on the main thread during a turn,
// the discard-pile one at every draw. Run with --benchmark_repetitions=10
// --benchmark_report_aggregates_only=true and compare the medians.

#include <benchmark/benchmark.h>

#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "cards/card_collection.h"
#include "cards/deck.h"
#include "platform/core/random.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/rummy_hand.h"
#include "rules/rummy_meld.h"

namespace {

using CardLibrary::CardCollection;
using RummyLibrary::GameMode;
using RummyLibrary::MeldType;
using RummyLibrary::PlayerId;
using RummyLibrary::RummyBoard;
using RummyLibrary::RummyHand;
using RummyLibrary::RummyMeld;
using RummyLibrary::RummyMeldPtr;

// Runs, pairs, lone cards and two jokers, as a dealt hand has them.
constexpr std::string_view kHandWithTwoJokers = "3C,4C,7C,9D,10D,QD,2S,5S,6S,KS,8H,0J,1J";

class SearchableHand : public RummyHand {
public:
    explicit SearchableHand(const CardCollection& cards) : RummyHand(cards) {}
    using RummyHand::ComputeMeldsForCards;
};

std::shared_ptr<RummyBoard> NewBoard(const std::vector<std::string_view>& table) {
    auto board = std::make_shared<RummyBoard>(
        std::make_shared<RummyLibrary::RummyConfiguration>(GameMode::Regular));
    board->SetCurrentPlayer(PlayerId::One);
    std::vector<RummyMeldPtr> melds;
    for (const std::string_view cards : table) {
        auto meld = std::make_shared<RummyMeld>(MeldType::Unknown);
        for (const auto& card : CardCollection(cards)) {
            meld->AppendCard(card);
        }
        meld->SortMeld();
        melds.push_back(meld);
    }
    board->SetMelds(std::move(melds));
    return board;
}

// Candidates take identifiers from the process-wide counter; keep it far from its limit.
void ResetMeldIds() {
    RummyMeld::SetCurrentId(0);
}

void BM_ComputeMeldsForCards(benchmark::State& state) {
    const auto board = NewBoard({});
    SearchableHand hand{CardCollection(kHandWithTwoJokers)};
    size_t candidates = 0;
    for (auto _ : state) {
        auto melds = hand.ComputeMeldsForCards(hand, *board);
        candidates = melds.size();
        benchmark::DoNotOptimize(melds);
        ResetMeldIds();
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_ComputeMeldsForCards);

void BM_ComputePossibleLayoffs(benchmark::State& state) {
    const auto board = NewBoard({"AC,2C,3C", "9C,10C,JC", "4D,5D,6D", "KD,KS,KH", "2S,3S,4S",
                                 "7H,8H,9H", "QC,QD,QS", "5H,5C,5S"});
    const RummyHand hand{CardCollection("4C,8C,KC,3D,7D,JD,AS,6S,7S,10H,JH,6H,0J")};
    size_t layoffs = 0;
    for (auto _ : state) {
        auto moves = hand.ComputePossibleLayoffs(*board);
        layoffs = moves.size();
        benchmark::DoNotOptimize(moves);
        ResetMeldIds();
    }
    state.counters["layoffs"] = static_cast<double>(layoffs);
}
BENCHMARK(BM_ComputePossibleLayoffs);

void BM_ComputeDiscardMelds(benchmark::State& state) {
    const std::vector<std::string_view> table = {"AC,2C,3C", "KD,KS,KH", "7H,8H,9H"};
    const auto board = NewBoard(table);
    // No joker: with jokers nearly every card makes a rank candidate at once, which is quick.
    const RummyHand hand{CardCollection("4C,8C,3D,7D,8D,JD,AS,6S,7S,10H,JH,5H,2C")};
    // The pile: 30 of the other cards, in an order fixed by the seed.
    CardCollection rest = *CardLibrary::Deck::NewStandardJokerDeck(1);
    const auto takeAway = [&rest](const CardCollection& used) {
        for (const auto& card : used) {
            rest.RemoveCard(rest.FindCard(card));
        }
    };
    takeAway(hand);
    for (const auto& meld : board->Melds()) {
        takeAway(*meld);
    }
    Platform::Random random(2024);
    auto& cards = rest.Cards();
    for (size_t i = 0; i + 1 < cards.size(); ++i) {
        std::swap(cards[i], cards[static_cast<size_t>(random.Range(
                                static_cast<int32_t>(i), static_cast<int32_t>(cards.size())))]);
    }
    CardCollection pile;
    pile.SetCards({cards.begin(), cards.begin() + 30});
    size_t takeable = 0;
    for (auto _ : state) {
        auto listed = hand.ComputeDiscardMelds(pile, *board);
        takeable = listed.size();
        benchmark::DoNotOptimize(listed);
        ResetMeldIds();
    }
    state.counters["takeable"] = static_cast<double>(takeable);
}
BENCHMARK(BM_ComputeDiscardMelds);

}  // namespace
