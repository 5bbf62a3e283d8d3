/*
 * Looks up a card's line of text by using the enum's number as an index into a fixed table, so the
 * order of each table must follow its enum.
 */
#include "shell/mode_descriptions.h"

#include <array>
#include <cstddef>

namespace Shell {

namespace {

// By GameMode number.
constexpr std::array<const char*, 6> kModes = {
    "Two players, first to 500",
    "Three at the table, first to 500",
    "The first hand that leaves you ahead wins",
    "Two teams of two, first to 500",
    "Teams, four jokers, two hands",
    "The dealer chooses the joker's power",
};

// By Difficulty number.
constexpr std::array<const char*, 4> kDifficulties = {
    "Relaxed opponents who miss a meld now and then",
    "Opponents who play a steady game",
    "Careful opponents who rarely miss a meld",
    "The strongest opponents, who weigh every discard",
};

// One template serves both enums. A negative value becomes a huge size_t in the cast, so the
// single upper check catches it too, and a number without an entry gives an empty text.
template <size_t N, class Enum>
std::string Entry(const std::array<const char*, N>& entries, Enum value) {
    const auto index = static_cast<size_t>(value);
    return index < N ? entries[index] : "";
}

}  // namespace

std::string ModeDescription(RummyLibrary::GameMode mode) {
    return Entry(kModes, mode);
}

std::string DifficultyDescription(RummyLibrary::Difficulty difficulty) {
    return Entry(kDifficulties, difficulty);
}

}  // namespace Shell
