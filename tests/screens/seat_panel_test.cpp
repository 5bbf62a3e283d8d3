/*
 * Checks what a seat's panel and the joker button display as their values change, on a headless
 * host without a real window. The panel tests call the setters directly and read the labels back,
 * running frames only where a score counts up over time. The joker tests change the shared balance
 * instead and expect the button to follow it by itself while it is active. Both use one canvas
 * built by the base fixture, which the joker fixture extends with storage, assets and a starting
 * balance.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/resources.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "progression/currency_manager.h"
#include "rules/player.h"
#include "table/joker_button.h"
#include "table/player_info.h"
#include "table/table_parts.h"

namespace {

using RummyLibrary::PlayerId;
using Table::JokerButton;
using Table::PlayerInfo;

// The members are built in the order declared, and each needs the one before it: the host supplies
// the root element, and the panel is built on that. The Canvas component is added last, in the
// constructor's body.
class SeatPanelTest : public ::testing::Test {
protected:
    SeatPanelTest() { canvas.AddComponent<Platform::Canvas>(); }

    Platform::Headless::HeadlessHost host;
    Platform::Element& canvas = host.GetEngine().CreateRoot("Canvas");
    PlayerInfo& panel = Table::BuildSeatPanel(canvas, "Seat0", {-800, -430, 0});
};

// Deadwood is shown as a loss, so 7 reads "-7", while zero has no sign and Deadwood() still
// returns the plain 7. A win score is shown only when positive: 500 reads "/500", and 0 or -1
// leaves the bare " SCORE".
TEST_F(SeatPanelTest, ShowsMeldDeadwoodAndWinningScoreAsTheTableReadsThem) {
    struct TextCase {
        int32_t value;
        std::string meld;
        std::string deadwood;
        std::string winScore;
    };
    const std::vector<TextCase> cases = {
        {0, "0", "0", " SCORE"},
        {7, "7", "-7", "/7"},
        {500, "500", "-500", "/500"},
        {-1, "-1", "--1", " SCORE"},
    };
    for (const TextCase& c : cases) {
        panel.SetMeld(c.value);
        panel.SetDeadwood(c.value);
        panel.UpdateWinScore(c.value);
        EXPECT_EQ(panel.meldLabel->GetText(), c.meld) << c.value;
        EXPECT_EQ(panel.deadwoodLabel->GetText(), c.deadwood) << c.value;
        EXPECT_EQ(panel.winScoreLabel->GetText(), c.winScore) << c.value;
        EXPECT_EQ(panel.Deadwood(), c.value);
    }
}

TEST_F(SeatPanelTest, TheScoreCountsUpToEachNewValue) {
    panel.UpdateScore(40);
    EXPECT_EQ(panel.scoreLabel->GetText(), "40");  // the first score at once

    panel.UpdateScore(140);
    // Score() returns the new value at once; only the label lags behind while it counts.
    EXPECT_EQ(panel.Score(), 140);
    host.RunFor(PlayerInfo::kScoreCountTime / 2);
    const int shown = std::stoi(panel.scoreLabel->GetText());
    // Strict bounds at half time prove that the label is really between the two scores, neither
    // still at 40 nor already at 140.
    EXPECT_GT(shown, 40);
    EXPECT_LT(shown, 140);

    // A new score in the middle of a count goes on from what is shown, never back.
    panel.UpdateScore(200);
    host.Step();
    // Equality is allowed because a single frame may be too short to change the whole number
    // shown.
    EXPECT_GE(std::stoi(panel.scoreLabel->GetText()), shown);
    host.RunFor(PlayerInfo::kScoreCountTime);
    EXPECT_EQ(panel.scoreLabel->GetText(), "200");
}

TEST_F(SeatPanelTest, ShowsTheSeatsNameAndPicture) {
    panel.baseImage = panel.GetElement().GetComponent<Platform::Image>();
    // Only two pictures are listed: seat Two takes the second, and seat Four lies beyond the list,
    // which makes it the seat without a picture below.
    panel.baseSprites = {"UI/Panel-Dark", "UI/Panel-Inset"};
    RummyLibrary::Player opponent(PlayerId::Two);
    opponent.name = "Ada";
    panel.LoadPlayer(opponent);
    EXPECT_EQ(panel.playerName->GetText(), "Ada");
    EXPECT_EQ(panel.baseImage->Sprite(), "UI/Panel-Inset");

    // A seat without a picture keeps the one shown.
    panel.LoadPlayer(RummyLibrary::Player(PlayerId::Four));
    EXPECT_EQ(panel.playerName->GetText(), "Me");
    EXPECT_EQ(panel.baseImage->Sprite(), "UI/Panel-Inset");
}

// The deadwood label, win score label and base picture are not assigned here. Setting their values
// must still work, and the deadwood must be kept although nothing displays it.
TEST_F(SeatPanelTest, APanelWithoutOptionalPartsShowsLess) {
    auto& bare = canvas.CreateChild("Bare").AddComponent<PlayerInfo>();
    bare.playerName = &canvas.CreateChild("Name").AddComponent<Platform::Text>();
    bare.scoreLabel = &canvas.CreateChild("Score").AddComponent<Platform::Text>();
    bare.meldLabel = &canvas.CreateChild("Meld").AddComponent<Platform::Text>();
    bare.LoadPlayer(RummyLibrary::Player(PlayerId::One));
    bare.SetDeadwood(12);
    bare.UpdateWinScore(500);
    bare.UpdateScore(3);
    bare.SetMeld(9);
    EXPECT_EQ(bare.Deadwood(), 12);
    EXPECT_EQ(bare.scoreLabel->GetText(), "3");
    EXPECT_EQ(bare.meldLabel->GetText(), "9");
}

// The base fixture is complete before storage and the button are created, and the constructor's
// body runs after both.
class JokerButtonTest : public SeatPanelTest {
protected:
    JokerButtonTest() {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Platform::Resources::SetAssetsRoot(RUMMY_SOURCE_DIR "/assets");
        Progression::CurrencyManager::SetJokerBalance(3);
    }

    std::unique_ptr<Persistence::StorageManager> storage =
        std::make_unique<Persistence::StorageManager>();
    JokerButton& button = Table::BuildJokerButton(canvas, "JokerButton", {860, -430, 0});
};

TEST_F(JokerButtonTest, FollowsTheJokerBalanceWhileShown) {
    Progression::CurrencyManager::SetJokerBalance(3);
    host.Step();
    EXPECT_EQ(button.countLabel->GetText(), "3");
    EXPECT_FALSE(button.plusImage->ActiveSelf());

    // No frame is run before the checks: the label and the plus sign change with the balance
    // itself. The plus appears only at zero.
    Progression::CurrencyManager::SetJokerBalance(0);
    EXPECT_EQ(button.countLabel->GetText(), "0");
    EXPECT_TRUE(button.plusImage->ActiveSelf());

    // Hidden, it lets the balance go by; shown again, it catches up and follows it on.
    button.GetElement().SetActive(false);
    Progression::CurrencyManager::SetJokerBalance(5);
    EXPECT_EQ(button.countLabel->GetText(), "0");
    button.GetElement().SetActive(true);
    EXPECT_EQ(button.countLabel->GetText(), "5");
    EXPECT_FALSE(button.plusImage->ActiveSelf());
    Progression::CurrencyManager::SetJokerBalance(2);
    EXPECT_EQ(button.countLabel->GetText(), "2");
}

}  // namespace
