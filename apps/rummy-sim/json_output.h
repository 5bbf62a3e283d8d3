#pragma once
// rummy-sim's output: one JSON document per command, on one line, members in the order written.

#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "cards/card_collection.h"
#include "cards/playing_card.h"

namespace RummySim {

// The cards' short text forms, in order: ["7D(0J)", "8D", "9D"].
nlohmann::ordered_json CardsJson(const std::vector<CardLibrary::PlayingCardPtr>& cards);
nlohmann::ordered_json CardsJson(const CardLibrary::CardCollection& cards);

void PrintJsonLine(const nlohmann::ordered_json& document, std::ostream& out);

}  // namespace RummySim
