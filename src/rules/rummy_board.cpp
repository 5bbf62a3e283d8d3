#include "rules/rummy_board.h"

#include <utility>

namespace RummyLibrary {

using CardLibrary::CardCollection;

RummyBoard::RummyBoard()
    : discardPile(std::make_shared<CardCollection>()),
      dealerJoker(std::make_shared<CardCollection>()) {}

RummyBoard::RummyBoard(std::shared_ptr<RummyConfiguration> configuration) : RummyBoard() {
    config = std::move(configuration);
    const GameType type = config->Type();
    if (type != GameType::Single && type != GameType::Tutorial) {
        return;
    }
    const int32_t seats = config->PlayerCount();
    for (int32_t seat = 0; seat < seats; ++seat) {
        playerHands.push_back(std::make_shared<RummyHand>());
        Player record(static_cast<PlayerId>(seat));
        if (seat > 0) {
            record.name = "Computer";
            record.type = PlayerType::Computer;
        }
        players.push_back(std::move(record));
    }
    meldPoints.assign(static_cast<size_t>(seats), 0);
    handPoints.assign(static_cast<size_t>(seats), 0);
}

PlayerType RummyBoard::CurrentPlayerType() const {
    const auto seat = static_cast<int32_t>(currentPlayer);
    if (seat < 0 || seat >= static_cast<int32_t>(players.size())) {
        return PlayerType::None;
    }
    return players[static_cast<size_t>(seat)].type;
}

bool RummyBoard::CanMeldDealerJoker() const {
    return config && config->Variant() == GameMode::DealerGambit &&
           currentPlayer != PlayerId::None && currentPlayer == dealer && dealerJoker &&
           dealerJoker->Count() == 1 && jokerType != RummyLibrary::JokerType::DiscardSplit;
}

}  // namespace RummyLibrary
