#pragma once
// PlayerInfo: one seat's panel on the table: the name, the score (counting up to a new value),
// the points laid on the table this hand, the deadwood left in the hand, and the winning score.
//
// The labels are set by the panel's builder; `deadwoodLabel`, `winScoreLabel` and `baseImage` may
// be absent, and a panel without them simply shows less. The values last given are kept
// (Score(), Meld(), Deadwood()), so what a panel says can be checked without reading its labels.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/behaviour.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/player.h"

namespace Table {

class PlayerInfo : public Platform::Behaviour {
public:
    // Seconds a score takes to count up to a new value.
    static constexpr double kScoreCountTime = 0.6;

    Platform::Ref<Platform::Text> playerName;
    Platform::Ref<Platform::Text> scoreLabel;
    Platform::Ref<Platform::Text> deadwoodLabel;
    Platform::Ref<Platform::Text> meldLabel;
    Platform::Ref<Platform::Text> winScoreLabel;
    Platform::Ref<Platform::Image> baseImage;
    // By PlayerId.
    std::vector<std::string> baseSprites;

    void LoadPlayer(const RummyLibrary::Player& player);
    void UpdateScore(int32_t score);
    void SetMeld(int32_t points);
    // The number, with "-" in front when it is not 0.
    void SetDeadwood(int32_t points);
    // " SCORE" for 0 or less, else "/" and the number.
    void UpdateWinScore(int32_t winScore);

    int32_t Score() const { return score; }
    int32_t Meld() const { return meld; }
    int32_t Deadwood() const { return deadwood; }

private:
    int32_t score = 0;
    int32_t shownScore = 0;
    int32_t meld = 0;
    int32_t deadwood = 0;
    bool scoreSet = false;
};

}  // namespace Table
