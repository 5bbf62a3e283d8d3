/*
 * Turns modes and difficulties into display names and picture paths, with no state of its own.
 */
#include "game/mode_titles.h"

namespace Game {

using RummyLibrary::GameMode;

std::string ModeTitle(GameMode mode) {
    switch (mode) {
        case GameMode::Regular:
            return "Regular";
        case GameMode::ThreePlayers:
            return "Three Players";
        case GameMode::Speed:
            return "Speed";
        case GameMode::Partnership:
            return "Partnership";
        case GameMode::Persian:
            return "Persian";
        case GameMode::DealerGambit:
            return "Dealer Gambit";
    }
    // Reached only by a value outside the cases above. Without a default label, compilers can warn
    // when a new mode has no title.
    return RummyLibrary::EnumName(mode);
}

std::string ModePicture(GameMode mode) {
    // Built from the enum name, so rewording a title does not change which picture is used.
    return "Modes/" + RummyLibrary::EnumName(mode);
}

std::string DifficultyTitle(RummyLibrary::Difficulty difficulty) {
    return RummyLibrary::EnumName(difficulty);
}

}  // namespace Game
