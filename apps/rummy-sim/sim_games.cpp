#include "sim_games.h"

#include <cinttypes>
#include <cstdio>
#include <memory>

#include "rules/persian_board.h"
#include "rules/rummy_configuration.h"

namespace RummySim {

RummyLibrary::RummyBoardPtr NewGame(RummyLibrary::GameMode mode,
                                    RummyLibrary::Difficulty difficulty) {
    auto config = std::make_shared<RummyLibrary::RummyConfiguration>(mode);
    config->SetType(RummyLibrary::GameType::Single);
    config->SetDifficulty(difficulty);
    RummyLibrary::RummyBoardPtr board = RummyLibrary::CreateBoard(config);
    board->SaveGame();
    return board;
}

std::string SignatureText(uint64_t signature) {
    char text[17];
    std::snprintf(text, sizeof text, "%016" PRIx64, signature);
    return text;
}

}  // namespace RummySim
