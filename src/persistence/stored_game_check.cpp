/*
 * Compares what the store holds with a live board and answers with a list of problems, empty when
 * they agree. The checks run from the outermost form inwards: unpacking, then exact JSON text,
 * then the board rebuilt from that text. A failure at one stage returns at once, because the later
 * stages rely on it.
 */
#include "persistence/stored_game_check.h"

#include <exception>

#include "persistence/compression.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "rules/board_invariants.h"

namespace Persistence {

using RummyLibrary::CompareBoards;
using RummyLibrary::GameStage;
using RummyLibrary::RummyBoard;
using RummyLibrary::RummyBoardPtr;

std::vector<std::string> CheckStoredGame(const RummyBoard& live) {
    const std::string stored =
        Platform::KeyValueStore::Shared().GetString(StorageManager::kSavedGameKey, "");
    if (live.Stage() == GameStage::GameOver) {
        if (!stored.empty()) {
            return {"a finished game is still stored"};
        }
        return {};
    }
    const Compression::Unpacked unpacked = Compression::UnZip(stored);
    if (!unpacked.text) {
        return {"the stored game does not unpack: " + unpacked.failure};
    }
    if (*unpacked.text != StorageManager::BoardToJson(live)) {
        return {"the stored game is not the live board's JSON form"};
    }
    // Rebuilding, resuming and comparing share one try block, so a standard exception from any of
    // them becomes a reported problem.
    try {
        const RummyBoardPtr readBack = StorageManager::BoardFromJson(*unpacked.text);
        readBack->ResumeGame();
        return CompareBoards(live, *readBack);
    } catch (const std::exception& error) {
        return {std::string("the stored game does not read back: ") + error.what()};
    }
}

}  // namespace Persistence
