#pragma once
// BoardServices: what a board needs from outside the rules, in one small interface: saving the
// game, the mode the user last chose, the tutorial's settings, the player's level and the records
// of finished hands and games. The rules reach nothing else outside themselves, so they build and
// test without the store.
//
// Boards use the installed services. Until some are installed (and after Install(nullptr)) the
// neutral ones answer: nothing is saved or recorded, the mode is Regular, the tutorial settings are
// their defaults, the level and every level's experience are 0. The storage manager installs the
// store's services while it is the shared instance. Main thread only.

#include <cstdint>
#include <memory>
#include <utility>

#include "rules/game_enums.h"

namespace RummyLibrary {

class RummyBoard;
using RummyBoardPtr = std::shared_ptr<RummyBoard>;

class BoardServices {
public:
    // The tutorial settings' defaults, as designed.
    static constexpr Difficulty kTutorialDifficulty = Difficulty::Easy;
    static constexpr int32_t kTutorialUserScore = 400;
    static constexpr int32_t kTutorialOpponentScore = 100;
    static constexpr bool kTutorialBetterHands = true;

    virtual ~BoardServices() = default;

    virtual void SaveGame(const RummyBoardPtr& game) = 0;
    // A configuration of a game type starts in this mode.
    virtual GameMode CurrentGameMode() = 0;

    virtual Difficulty TutorialDifficulty() = 0;
    // The Regular tutorial's starting scores: the user's, the opponent's.
    virtual std::pair<int32_t, int32_t> TutorialScores() = 0;
    // Tutorial deals are improved for a player still at the first level.
    virtual bool TutorialBetterHands() = 0;

    virtual int32_t CurrentLevel() = 0;
    virtual int32_t ExperienceForLevel(int32_t level) = 0;

    virtual void RecordHandStatistics(GameMode variant, Difficulty difficulty, bool won,
                                      int32_t score) = 0;
    virtual void RecordGameStatistics(GameMode variant, Difficulty difficulty, bool won,
                                      int32_t score) = 0;
    virtual void RecordExperience(int32_t experience) = 0;

    // Writes to the store between the two become one commit; pairs nest.
    virtual void BeginTransaction() = 0;
    virtual void CommitTransaction() = 0;

    // One transaction of the installed services for the life of the object.
    class Transaction {
    public:
        Transaction() : services(Shared()) { services.BeginTransaction(); }
        ~Transaction() { services.CommitTransaction(); }
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;

    private:
        BoardServices& services;
    };

    // The installed services, or the neutral ones.
    static BoardServices& Shared();
    // `services` is not owned and must outlive its installation; null restores the neutral ones.
    static void Install(BoardServices* services);
    // The services installed, null while the neutral ones answer.
    static BoardServices* Installed();
};

}  // namespace RummyLibrary
