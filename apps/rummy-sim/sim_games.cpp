/*
 * Starts games that are saved from the outset, and turns the mode, joker power and seed texts into
 * checked values. NewGame saves through the shared storage, so a store must be set up before it is
 * called. ModesOf comes before DealerPowerOf, which searches its list.
 */
#include "sim_games.h"

#include <algorithm>
#include <memory>

#include "arguments.h"
#include "platform/core/random.h"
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

std::vector<RummyLibrary::GameMode> ModesOf(std::string_view text) {
    std::vector<RummyLibrary::GameMode> modes;
    if (text == kAllModes) {
        // Modes come in the order in which the enum's members are listed, which fixes the order of
        // play.
        for (const auto& member : RummyLibrary::Enums::Members<RummyLibrary::GameMode>()) {
            modes.push_back(member.value);
        }
    } else {
        modes.push_back(ParseGameMode(text));
    }
    return modes;
}

CLI::Option* AddDealerPowerOption(CLI::App& command, std::string& jokerType) {
    return command.add_option("--joker-type", jokerType,
                              "the power every Dealer Gambit dealer gives the joker: " +
                                  NamesOf<RummyLibrary::JokerType>() +
                                  " (default: the computer chooses)");
}

std::optional<RummyLibrary::JokerType> DealerPowerOf(
    bool given, std::string_view text, const std::vector<RummyLibrary::GameMode>& modes) {
    if (!given) {
        return std::nullopt;
    }
    // The name is parsed before the modes are looked at, so an unknown power is reported first.
    const RummyLibrary::JokerType power = ParseJokerType(text);
    // One Dealer Gambit entry is enough, so "all" passes.
    if (!modes.empty() && std::find(modes.begin(), modes.end(),
                                    RummyLibrary::GameMode::DealerGambit) == modes.end()) {
        throw UsageError(
            "--joker-type: only Dealer Gambit games have a joker power (use --mode "
            "DealerGambit or all)");
    }
    return power;
}

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](const std::string& text) -> std::string {
            // CLI11 takes an empty string as acceptance and other text as the error message.
            return Platform::Random::ParseSeed(text)
                       ? std::string()
                       : std::string(Platform::Random::kSeedRule) + ", not " + text;
        },
        "SEED");
}

}  // namespace RummySim
