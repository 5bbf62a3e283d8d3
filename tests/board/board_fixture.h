#pragma once
// Boards for the board tests: a fresh in-memory store with the storage manager started (so boards
// save themselves and record statistics), a seeded shared generator, and small fixed tables built
// from short-text cards in a chosen stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/table_building.h"
#include "cards/card_collection.h"
#include "persistence/game_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/resources.h"
#include "rules/board_invariants.h"
#include "rules/persian_board.h"
#include "rules/persian_meld.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"

namespace RummyLibrary {

// A fixed table: hands by seat, the deck and the discard pile bottom to top, table melds by the
// seat that laid them, in short text forms.
struct Layout {
    GameMode mode = GameMode::Regular;
    std::vector<std::string> hands;
    std::string deck;
    std::string discard;
    std::vector<std::pair<PlayerId, std::string>> melds;
    GameStage stage = GameStage::Draw;
    PlayerId current = PlayerId::One;
    PlayerId dealer = PlayerId::Two;
    JokerType jokerType = JokerType::Wild;
    std::string dealerJoker;
    GameType type = GameType::Single;
};

inline std::string Texts(const CardLibrary::CardCollection& cards) {
    return cards.ToShortString();
}

inline std::shared_ptr<RummyConfiguration> ConfigurationFor(GameMode mode,
                                                            GameType type = GameType::Single) {
    auto config = std::make_shared<RummyConfiguration>(mode);
    config->type = type;
    return config;
}

class BoardTest : public ::testing::Test {
protected:
    void SetUp() override {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Platform::Resources::SetAssetsRoot(RUMMY_SOURCE_DIR "/assets");
        Persistence::GameAccessLayer::Reset();
        Platform::Random::SeedShared(20240601);
        storage = std::make_unique<Persistence::StorageManager>();
    }

    void TearDown() override {
        storage.reset();
        Persistence::GameAccessLayer::Reset();
    }

    // As after closing and reopening the game: a new storage manager over the same store, and
    // meld identifiers counted from 0 again.
    void Restart() {
        storage.reset();
        RummyMeld::SetCurrentId(0);
        storage = std::make_unique<Persistence::StorageManager>();
    }

    static RummyBoardPtr NewGame(GameMode mode, GameType type = GameType::Single) {
        return CreateBoard(ConfigurationFor(mode, type));
    }

    // A board of the layout's mode holding exactly the layout's cards.
    static RummyBoardPtr Lay(const Layout& layout) {
        RummyBoardPtr board = NewGame(layout.mode, layout.type);
        LayTable(*board, layout);
        board->RefreshHandPoints();
        board->RefreshMeldPoints();
        return board;
    }

    // The saved game as a new board read back from the store, resumed.
    RummyBoardPtr Reload() {
        Restart();
        RummyBoardPtr saved = Persistence::StorageManager::SavedGame();
        if (saved) {
            saved->ResumeGame();
        }
        return saved;
    }

    static void ExpectSound(const RummyBoard& board) {
        const auto problems = CheckBoardInvariants(board);
        EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    }

    Platform::ScopedLogCapture log;
    std::unique_ptr<Persistence::StorageManager> storage;
};

}  // namespace RummyLibrary
