#pragma once
// ScoreCardScene: the hand score card shown between hands. One column per score-card column (a
// seat, or a team in the team modes), a row per hand (the newest hands when there are more hands
// than rows), the Persian bonus rows, and the totals.
//
// Guarantees: LoadGameProgress shows exactly the board's figures and can be called again (it
// clears first); DialogDone is raised once, at the end of the exit, however the card was closed
// (Continue, or the back key); the opener then destroys it.

#include <vector>

#include "effects/dialog.h"
#include "platform/core/event.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text.h"
#include "rules/rummy_board.h"

namespace Game {

class ScoreCardScene : public Effects::Dialog {
public:
    using Labels = std::vector<Platform::Ref<Platform::Text>>;

    static constexpr int kContinued = 1;
    static constexpr int kRows = 10;
    static constexpr Platform::Vec2 kPanelSize{1100, 900};

    // One entry per row (round, player, opponent, green) or per column (names, totals). The green
    // column exists in three-seat games only.
    Labels nameLabels;
    Labels roundLabels;
    Labels playerLabels;
    Labels opponentLabels;
    Labels greenLabels;
    Labels totalLabels;
    bool isGameOver = false;

    Platform::Event<> DialogDone;

    // The card over the whole window, opened by `opener`, showing `board`.
    static ScoreCardScene& Open(Platform::Element& opener, const RummyLibrary::RummyBoard& board);

    virtual void LoadGameProgress(const RummyLibrary::RummyBoard& board);
    // Its button.
    virtual void ContinueTapped();
    void Clear();

protected:
    // Lays the score table of `columns` columns out on the panel, its centre at `at`, with the
    // continue button under it; returns the element that holds them.
    Platform::Element& BuildTable(int columns, Platform::Vec3 at);
    void DismissAnimationDone() override;
    // Asks the advertising service for its break between screens (this product shows none).
    static void RequestInterstitial();
};

}  // namespace Game
