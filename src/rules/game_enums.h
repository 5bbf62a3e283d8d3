/*
 * Pairs every enumeration with an EnumMembers overload that returns its values and their names as
 * a span. Generic code passes std::type_identity of an enumeration to choose the overload, so no
 * value of that type is needed. The enumeration and its table are separate lists which the
 * compiler does not compare: a new member needs a new, unused number and a row in the table below
 * it. The numbers also do work in the rules, where seats index arrays and the difficulty
 * multiplies experience.
 */
#pragma once
// The enumerations of the rules engine. Their numbers are what saved games and settings hold, so
// they never change; each lists its member names once, for Enums and EnumName (cards/enums.h).

#include <cstdint>
#include <span>
#include <type_traits>

#include "cards/enums.h"

namespace RummyLibrary {

// The variant of a game.
enum class GameMode : int32_t {
    // Also the mode the neutral board services report, so it is the default when no store is
    // installed.
    Regular = 0,
    ThreePlayers = 1,
    Speed = 2,
    Partnership = 3,
    // Has its own joker value, going-out bonus and layoff rules, and ends after two hands instead
    // of when the score card names a winner.
    Persian = 4,
    // The one mode with a dealer joker in play; jokers count 0 points in it.
    DealerGambit = 5,
};

// The unnamed parameter only selects the overload. Since its template argument is a type of this
// namespace, argument-dependent lookup finds the function from generic code elsewhere, provided
// the overload stays in the enumeration's own namespace.
inline std::span<const EnumMember<GameMode>> EnumMembers(std::type_identity<GameMode>) {
    // Must be static: the returned span only points at the array, and a plain local would be gone
    // by the time the caller reads it.
    static constexpr EnumMember<GameMode> members[] = {
        {GameMode::Regular, "Regular"}, {GameMode::ThreePlayers, "ThreePlayers"},
        {GameMode::Speed, "Speed"},     {GameMode::Partnership, "Partnership"},
        {GameMode::Persian, "Persian"}, {GameMode::DealerGambit, "DealerGambit"},
    };
    // The span takes its length from the array, so adding a row needs no count changed.
    return members;
}

// The kind of game.
enum class GameType : int32_t {
    None = -1,
    Single = 0,
    // Pays a fixed amount of experience, whatever the difficulty or the result.
    Tutorial = 1,
    Online = 2,
};

inline std::span<const EnumMember<GameType>> EnumMembers(std::type_identity<GameType>) {
    // The row for None gives -1 a name too, so code walking this table must expect a value that
    // cannot serve as an index.
    static constexpr EnumMember<GameType> members[] = {
        {GameType::None, "None"},
        {GameType::Single, "Single"},
        {GameType::Tutorial, "Tutorial"},
        {GameType::Online, "Online"},
    };
    return members;
}

// The board's state machine.
enum class GameStage : int32_t {
    // EndHand returns here while the game has no winner yet, with no seat to move.
    Deal = 0,
    // Entered in Dealer Gambit as soon as the dealer's joker power is set.
    UpTurn = 1,
    Draw = 2,
    // A meld card is pending: a meld containing it clears it and moves the board on to Meld.
    MeldDiscard = 3,
    Meld = 4,
    HandOver = 5,
    // Set by EndHand, which then awards the experience for the game.
    GameOver = 6,
    DealerSelect = 7,
};

inline std::span<const EnumMember<GameStage>> EnumMembers(std::type_identity<GameStage>) {
    static constexpr EnumMember<GameStage> members[] = {
        {GameStage::Deal, "Deal"},         {GameStage::UpTurn, "UpTurn"},
        {GameStage::Draw, "Draw"},         {GameStage::MeldDiscard, "MeldDiscard"},
        {GameStage::Meld, "Meld"},         {GameStage::HandOver, "HandOver"},
        {GameStage::GameOver, "GameOver"}, {GameStage::DealerSelect, "DealerSelect"},
    };
    return members;
}

// The kind of a move.
enum class MoveType : int32_t {
    Deal = 0,
    Upturn = 1,
    Draw = 2,
    Meld = 3,
    Discard = 4,
    HandScore = 5,
    Powerup = 6,
    // Carries the dealer's choice of joker power, not a card.
    DealerJoker = 7,
    // Lays a card from a hand face down on the dealer joker. That makes two cards there, and the
    // checks for blocking and for melding it both ask for exactly one, so neither is possible
    // afterwards.
    JokerBlock = 8,
};

inline std::span<const EnumMember<MoveType>> EnumMembers(std::type_identity<MoveType>) {
    static constexpr EnumMember<MoveType> members[] = {
        {MoveType::Deal, "Deal"},
        {MoveType::Upturn, "Upturn"},
        {MoveType::Draw, "Draw"},
        {MoveType::Meld, "Meld"},
        {MoveType::Discard, "Discard"},
        {MoveType::HandScore, "HandScore"},
        {MoveType::Powerup, "Powerup"},
        {MoveType::DealerJoker, "DealerJoker"},
        {MoveType::JokerBlock, "JokerBlock"},
    };
    return members;
}

// Where a draw takes its card: the top of the deck, the top of the discard pile, or a card
// deeper in the discard pile together with every card above it.
enum class DrawType : int32_t {
    Deck = 0,
    Discard = 1,
    // Shares its name with a GameStage member but is a different type with a different number.
    MeldDiscard = 2,
};

inline std::span<const EnumMember<DrawType>> EnumMembers(std::type_identity<DrawType>) {
    static constexpr EnumMember<DrawType> members[] = {
        {DrawType::Deck, "Deck"},
        {DrawType::Discard, "Discard"},
        {DrawType::MeldDiscard, "MeldDiscard"},
    };
    return members;
}

// A seat, and the index into every per-seat array; `None` where no seat acts.
enum class PlayerId : int32_t {
    // Test for this before indexing: cast to size_t, -1 becomes a huge index.
    None = -1,
    // Statistics treat seat 0 as the user and compare the other seats with it.
    One = 0,
    Two = 1,
    Three = 2,
    Four = 3,
};

inline std::span<const EnumMember<PlayerId>> EnumMembers(std::type_identity<PlayerId>) {
    static constexpr EnumMember<PlayerId> members[] = {
        {PlayerId::None, "None"},   {PlayerId::One, "One"},   {PlayerId::Two, "Two"},
        {PlayerId::Three, "Three"}, {PlayerId::Four, "Four"},
    };
    return members;
}

// Who controls a seat.
enum class PlayerType : int32_t {
    // Like the other -1 members, it leaves 0 free for the first real value.
    None = -1,
    User = 0,
    Computer = 1,
    Remote = 2,
};

inline std::span<const EnumMember<PlayerType>> EnumMembers(std::type_identity<PlayerType>) {
    static constexpr EnumMember<PlayerType> members[] = {
        {PlayerType::None, "None"},
        {PlayerType::User, "User"},
        {PlayerType::Computer, "Computer"},
        {PlayerType::Remote, "Remote"},
    };
    return members;
}

// Strength of the computer opponents.
enum class Difficulty : int32_t {
    // The number is a multiplier in the experience formula: Easy adds nothing to the base and
    // Expert adds three steps. Renumbering would change the awards as well as the saved values.
    Easy = 0,
    Medium = 1,
    Hard = 2,
    Expert = 3,
};

inline std::span<const EnumMember<Difficulty>> EnumMembers(std::type_identity<Difficulty>) {
    static constexpr EnumMember<Difficulty> members[] = {
        {Difficulty::Easy, "Easy"},
        {Difficulty::Medium, "Medium"},
        {Difficulty::Hard, "Hard"},
        {Difficulty::Expert, "Expert"},
    };
    return members;
}

// The joker power that the dealer chose for the hand in Dealer Gambit.
enum class JokerType : int32_t {
    Wild = 0,
    // Jokers of this kind are refused in layoffs and can only join new melds.
    Double = 1,
    // Under this power the dealer cannot meld the dealer joker, though an opponent can still block
    // it.
    DiscardSplit = 2,
};

inline std::span<const EnumMember<JokerType>> EnumMembers(std::type_identity<JokerType>) {
    static constexpr EnumMember<JokerType> members[] = {
        {JokerType::Wild, "Wild"},
        {JokerType::Double, "Double"},
        {JokerType::DiscardSplit, "DiscardSplit"},
    };
    return members;
}

// A powerup bought with the joker currency.
enum class PowerupType : int32_t {
    None = 0,
    // Adds one card to a hand. It is offered only while the hand holds at most one joker and the
    // board has not used the powerup yet.
    Joker = 1,
};

inline std::span<const EnumMember<PowerupType>> EnumMembers(std::type_identity<PowerupType>) {
    static constexpr EnumMember<PowerupType> members[] = {
        {PowerupType::None, "None"},
        {PowerupType::Joker, "Joker"},
    };
    return members;
}

// The user's choice when the connection to a remote game is lost.
enum class OutcomeType : int32_t {
    None = 0,
    Continue = 1,
    Win = 2,
    Lose = 3,
    Draw = 4,
};

inline std::span<const EnumMember<OutcomeType>> EnumMembers(std::type_identity<OutcomeType>) {
    static constexpr EnumMember<OutcomeType> members[] = {
        {OutcomeType::None, "None"}, {OutcomeType::Continue, "Continue"}, {OutcomeType::Win, "Win"},
        {OutcomeType::Lose, "Lose"}, {OutcomeType::Draw, "Draw"},
    };
    return members;
}

// The kind of a meld; `Layoff` marks cards offered for melds already on the table.
enum class MeldType : int32_t {
    Unknown = 0,
    // In Persian a new meld of this type with four or more cards counts double; three cards do
    // not.
    Rank = 1,
    Series = 2,
    // Such a meld never reaches the table itself: its cards move one at a time into the meld that
    // takes them, and the rest stay in the hand.
    Layoff = 3,
    // Doubled in Persian under the same four-card rule as Rank.
    Jokers = 4,
};

inline std::span<const EnumMember<MeldType>> EnumMembers(std::type_identity<MeldType>) {
    static constexpr EnumMember<MeldType> members[] = {
        {MeldType::Unknown, "Unknown"}, {MeldType::Rank, "Rank"},     {MeldType::Series, "Series"},
        {MeldType::Layoff, "Layoff"},   {MeldType::Jokers, "Jokers"},
    };
    return members;
}

// Animation speed setting.
enum class GameSpeed : int32_t {
    Normal = 0,
    Fast = 1,
    Zippy = 2,
};

inline std::span<const EnumMember<GameSpeed>> EnumMembers(std::type_identity<GameSpeed>) {
    static constexpr EnumMember<GameSpeed> members[] = {
        {GameSpeed::Normal, "Normal"},
        {GameSpeed::Fast, "Fast"},
        {GameSpeed::Zippy, "Zippy"},
    };
    return members;
}

// Statistic names.
enum class StatisticType : int32_t {
    GameCount = 0,
    Victory = 1,
    Loss = 2,
    HandsCount = 3,
    HandsWon = 4,
    BestHand = 5,
    HighScore = 6,
    Experience = 7,
};

inline std::span<const EnumMember<StatisticType>> EnumMembers(std::type_identity<StatisticType>) {
    static constexpr EnumMember<StatisticType> members[] = {
        {StatisticType::GameCount, "GameCount"}, {StatisticType::Victory, "Victory"},
        {StatisticType::Loss, "Loss"},           {StatisticType::HandsCount, "HandsCount"},
        {StatisticType::HandsWon, "HandsWon"},   {StatisticType::BestHand, "BestHand"},
        {StatisticType::HighScore, "HighScore"}, {StatisticType::Experience, "Experience"},
    };
    return members;
}

// Things unlocked with coins or a rewarded video.
enum class UnlockType : int32_t {
    Expert = 0,
    ThreePlayers = 1,
    Speed = 2,
    JokerPack1 = 3,
    JokerPack2 = 4,
    JokerPack3 = 5,
    // Not the number of Theme::Theme2, which is 1, so convert between the two types by name and
    // never by cast.
    Theme2 = 6,
    Theme3 = 7,
};

inline std::span<const EnumMember<UnlockType>> EnumMembers(std::type_identity<UnlockType>) {
    static constexpr EnumMember<UnlockType> members[] = {
        {UnlockType::Expert, "Expert"},         {UnlockType::ThreePlayers, "ThreePlayers"},
        {UnlockType::Speed, "Speed"},           {UnlockType::JokerPack1, "JokerPack1"},
        {UnlockType::JokerPack2, "JokerPack2"}, {UnlockType::JokerPack3, "JokerPack3"},
        {UnlockType::Theme2, "Theme2"},         {UnlockType::Theme3, "Theme3"},
    };
    return members;
}

// Table theme.
enum class Theme : int32_t {
    // Distinct from Default: this is the absence of a theme, while 0 is a real one.
    None = -1,
    Default = 0,
    Theme2 = 1,
    Theme3 = 2,
};

inline std::span<const EnumMember<Theme>> EnumMembers(std::type_identity<Theme>) {
    static constexpr EnumMember<Theme> members[] = {
        {Theme::None, "None"},
        {Theme::Default, "Default"},
        {Theme::Theme2, "Theme2"},
        {Theme::Theme3, "Theme3"},
    };
    return members;
}

// The game's sound effects. Every layer plays one by its member name (Platform::Engine::PlaySound);
// the sound manager knows each one's clip.
enum class Sounds : int32_t {
    ButtonTap = 0,
    CardFlip = 1,
    CardSlide = 2,
    DealingCards = 3,
    Lost = 4,
    PieceMove = 5,
    SndGin = 6,
    SndKnock = 7,
    SndPlayerPass = 8,
    Won = 9,
    LevelUp = 10,
    CoinShower = 11,
    SlotAlert = 12,
    SlotPresent = 13,
    SlotSpin = 14,
};

inline std::span<const EnumMember<Sounds>> EnumMembers(std::type_identity<Sounds>) {
    // These strings are what a sound is looked up by, so a changed spelling here breaks playback
    // even though the code still compiles.
    static constexpr EnumMember<Sounds> members[] = {
        {Sounds::ButtonTap, "ButtonTap"},
        {Sounds::CardFlip, "CardFlip"},
        {Sounds::CardSlide, "CardSlide"},
        {Sounds::DealingCards, "DealingCards"},
        {Sounds::Lost, "Lost"},
        {Sounds::PieceMove, "PieceMove"},
        {Sounds::SndGin, "SndGin"},
        {Sounds::SndKnock, "SndKnock"},
        {Sounds::SndPlayerPass, "SndPlayerPass"},
        {Sounds::Won, "Won"},
        {Sounds::LevelUp, "LevelUp"},
        {Sounds::CoinShower, "CoinShower"},
        {Sounds::SlotAlert, "SlotAlert"},
        {Sounds::SlotPresent, "SlotPresent"},
        {Sounds::SlotSpin, "SlotSpin"},
    };
    return members;
}

// Kinds of main-menu cards; the value 1 is not used.
enum class MenuCardType : int32_t {
    // With the gap at 1, the twelve members run up to 12. Walk the table instead of counting from
    // 0, or the loop meets a number without a name.
    GameMode = 0,
    Locked = 2,
    Promo = 3,
    Dual = 4,
    Difficulty = 5,
    Coins = 6,
    Video = 7,
    Themes = 8,
    Jokers = 9,
    SlotMachine = 10,
    OnlineBet = 11,
    Chips = 12,
};

inline std::span<const EnumMember<MenuCardType>> EnumMembers(std::type_identity<MenuCardType>) {
    static constexpr EnumMember<MenuCardType> members[] = {
        {MenuCardType::GameMode, "GameMode"},     {MenuCardType::Locked, "Locked"},
        {MenuCardType::Promo, "Promo"},           {MenuCardType::Dual, "Dual"},
        {MenuCardType::Difficulty, "Difficulty"}, {MenuCardType::Coins, "Coins"},
        {MenuCardType::Video, "Video"},           {MenuCardType::Themes, "Themes"},
        {MenuCardType::Jokers, "Jokers"},         {MenuCardType::SlotMachine, "SlotMachine"},
        {MenuCardType::OnlineBet, "OnlineBet"},   {MenuCardType::Chips, "Chips"},
    };
    return members;
}

// Pages of the help dialog.
enum class InstructionsType : int32_t {
    Overview = 0,
    GamePlay = 1,
    Scoring = 2,
    Credits = 3,
    GameTypes = 4,
    Online = 5,
};

inline std::span<const EnumMember<InstructionsType>> EnumMembers(
    std::type_identity<InstructionsType>) {
    // Listed in numeric order, as in the other tables; the value sits beside each name, so a row's
    // position need not equal its number.
    static constexpr EnumMember<InstructionsType> members[] = {
        {InstructionsType::Overview, "Overview"},   {InstructionsType::GamePlay, "GamePlay"},
        {InstructionsType::Scoring, "Scoring"},     {InstructionsType::Credits, "Credits"},
        {InstructionsType::GameTypes, "GameTypes"}, {InstructionsType::Online, "Online"},
    };
    return members;
}

}  // namespace RummyLibrary
