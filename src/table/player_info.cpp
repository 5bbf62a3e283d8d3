/*
 * Shows one seat's values in its labels and skips a label that is not there. Values are written at
 * once, except that UpdateScore counts from the number on show, kept in `shownScore`, which each
 * step of the count updates.
 */
#include "table/player_info.h"

#include <cmath>

#include "platform/scene/element.h"
#include "platform/scene/tween.h"

namespace Table {

void PlayerInfo::LoadPlayer(const RummyLibrary::Player& player) {
    if (playerName) {
        playerName->SetText(player.name);
    }
    const auto seat = static_cast<int32_t>(player.playerId);
    // The sign is checked before the cast, which would turn a negative seat into a huge index. A
    // seat without a sprite keeps the present image.
    if (baseImage && seat >= 0 && static_cast<size_t>(seat) < baseSprites.size()) {
        baseImage->SetSprite(baseSprites[static_cast<size_t>(seat)]);
    }
}

void PlayerInfo::UpdateScore(int32_t value) {
    score = value;
    if (!scoreLabel) {
        return;
    }
    Platform::Element& label = scoreLabel->GetElement();
    // A running count would go on overwriting the label. `shownScore` keeps the number it had
    // reached: stopped at 70 on the way to 100, a new value of 120 counts from 70.
    Platform::Tween::Cancel(label);
    // The first score and a panel that is not on screen show the number at once.
    if (!scoreSet || !label.ActiveInHierarchy() || shownScore == value) {
        scoreSet = true;
        shownScore = value;
        scoreLabel->SetText(std::to_string(value));
        return;
    }
    const auto from = static_cast<float>(shownScore);
    Platform::Tween::Value(label, from, static_cast<float>(value), kScoreCountTime,
                           [this](float shown) {
                               // Rounded, not cut off, so 69.6 shows as 70.
                               shownScore = static_cast<int32_t>(std::lround(shown));
                               scoreLabel->SetText(std::to_string(shownScore));
                           })
        .SetEase(Platform::Ease::OutCubic);
}

void PlayerInfo::SetMeld(int32_t points) {
    meld = points;
    if (meldLabel) {
        meldLabel->SetText(std::to_string(points));
    }
}

void PlayerInfo::SetDeadwood(int32_t points) {
    deadwood = points;
    if (deadwoodLabel) {
        deadwoodLabel->SetText(points != 0 ? "-" + std::to_string(points) : "0");
    }
}

void PlayerInfo::UpdateWinScore(int32_t winScore) {
    if (winScoreLabel) {
        winScoreLabel->SetText(winScore <= 0 ? " SCORE" : "/" + std::to_string(winScore));
    }
}

}  // namespace Table
