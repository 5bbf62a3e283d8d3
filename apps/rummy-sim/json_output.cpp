/*
 * Turns cards into arrays of their short text forms and writes a document as a single line, since
 * dump without an indent adds no line breaks.
 */
#include "json_output.h"

namespace RummySim {

nlohmann::ordered_json CardsJson(const std::vector<CardLibrary::PlayingCardPtr>& cards) {
    auto array = nlohmann::ordered_json::array();
    for (const auto& card : cards) {
        array.push_back(card->ToShortString());
    }
    return array;
}

nlohmann::ordered_json CardsJson(const CardLibrary::CardCollection& cards) {
    return CardsJson(cards.Cards());
}

void PrintJsonLine(const nlohmann::ordered_json& document, std::ostream& out) {
    out << document.dump() << '\n';
}

}  // namespace RummySim
