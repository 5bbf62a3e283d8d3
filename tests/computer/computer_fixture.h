#pragma once
// Boards for the computer player's tests: a fresh in-memory store with the storage manager
// started (boards save themselves and record statistics as in the game), a seeded shared
// generator, and small fixed tables built from short-text cards.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/table_building.h"
#include "cards/card_collection.h"
#include "computer/computer_player.h"
#include "persistence/game_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "rules/known_cards.h"
#include "rules/persian_board.h"
#include "rules/persian_meld.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"

namespace RummyLibrary {

// A fixed table. Hands by seat; the deck and the discard pile bottom to top; table melds with the
// seat that laid them; all in short text forms.
struct Layout {
    GameMode mode = GameMode::Regular;
    Difficulty difficulty = Difficulty::Hard;
    std::vector<std::string> hands;
    std::string deck;
    std::string discard;
    std::vector<std::pair<PlayerId, std::string>> melds;
    GameStage stage = GameStage::Draw;
    PlayerId current = PlayerId::Two;
    PlayerId dealer = PlayerId::One;
    JokerType jokerType = JokerType::Wild;
    std::string dealerJoker;
    std::vector<int32_t> scores;  // score-card totals; zero when empty
};

// The short text forms of the cards, in order, for comparisons that ignore the order.
inline std::vector<std::string> SortedFaces(const CardLibrary::CardCollection& cards) {
    std::vector<std::string> faces;
    for (const auto& card : cards) {
        faces.push_back(card->ToShortString());
    }
    std::sort(faces.begin(), faces.end());
    return faces;
}

inline std::vector<std::string> SortedFaces(std::string_view text) {
    return SortedFaces(*CardsOf(text));
}

// `count` cards for a hand whose faces do not matter (an opponent's), none of them a seven.
inline std::string Filler(int32_t count) {
    static constexpr const char* kFaces[] = {"2C",  "3C", "4C", "5C", "6C", "8C", "9C",
                                             "10C", "JC", "QC", "2D", "3D", "4D"};
    std::string text;
    for (int32_t k = 0; k < count; ++k) {
        text += (k > 0 ? "," : "") + std::string(kFaces[k]);
    }
    return text;
}

class ComputerTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Persistence::GameAccessLayer::Reset();
        Platform::Random::SeedShared(20240601);
        storage = std::make_unique<Persistence::StorageManager>();
    }

    void TearDown() override {
        storage.reset();
        Persistence::GameAccessLayer::Reset();
    }

    static std::shared_ptr<RummyConfiguration> ConfigurationFor(GameMode mode,
                                                                Difficulty difficulty) {
        auto config = std::make_shared<RummyConfiguration>(mode);
        config->type = GameType::Single;
        config->difficulty = difficulty;
        return config;
    }

    // A board holding exactly the layout's cards. The known-cards record counts every card that
    // is not in a hand of the layout as gone, unless `stillToCome` names it (it is then in the
    // record's cards left, as the unseen cards of a game are).
    static RummyBoardPtr Lay(const Layout& layout, std::string_view stillToCome = "") {
        RummyBoardPtr board = CreateBoard(ConfigurationFor(layout.mode, layout.difficulty));
        LayTable(*board, layout);
        if (!layout.scores.empty()) {
            board->ScoreCard()->SetPlayerScores(layout.scores);
        }
        board->KnownCards()->SetCardsLeft(CardsOf(stillToCome));
        board->RefreshHandPoints();
        board->RefreshMeldPoints();
        return board;
    }

    Platform::ScopedLogCapture log;
    std::unique_ptr<Persistence::StorageManager> storage;
};

}  // namespace RummyLibrary
