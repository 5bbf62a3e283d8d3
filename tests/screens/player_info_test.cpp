// The player's strip in the main menu: what it shows and how a level-up plays out on it.

#include <gtest/gtest.h>

#include <string>

#include "menu_fixture.h"
#include "persistence/statistics_access_layer.h"
#include "progression/currency_manager.h"
#include "progression/player_manager.h"
#include "shell/player_info_node.h"

using Progression::CurrencyManager;
using Progression::PlayerManager;

namespace {

// Gives null both when the element is missing and when it lacks the component, so one ASSERT in
// the test covers both. The node is part of the menu, so call this after StartToMenu.
Shell::PlayerInfoNode* Node(const Platform::Headless::HeadlessHost& host) {
    Platform::Element* element = host.FindByName("PlayerInfo");
    return element != nullptr ? element->GetComponent<Shell::PlayerInfoNode>() : nullptr;
}

}  // namespace

TEST_F(MenuTest, TheStripShowsTheGuestTheLevelAndTheBalancesAndFollowsThem) {
    StartToMenu();
    Shell::PlayerInfoNode* node = Node(*host);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->nameLabel->GetText(), PlayerManager::GetPlayerName().value_or("?"));
    EXPECT_EQ(node->levelLabel->GetText(), "Level 1");
    EXPECT_EQ(node->fillImage->FillAmount(), PlayerManager::GetLevelCompletionPercent());
    EXPECT_EQ(node->currencyLabel->GetText(), std::to_string(PlayerManager::GetCoinsForLevel(1)));
    EXPECT_EQ(node->chipsLabel->GetText(), "200");

    // No frame is run between the change and the check: the label has to follow the balance at
    // once, not on the next update.
    CurrencyManager::SetChipsBalance(150);
    EXPECT_EQ(node->chipsLabel->GetText(), "150");
}

// The player's data reaches level 2 as soon as the experience is recorded, while the strip catches
// up in stages: the bar fills under the old level, the event fires with the new label, then the
// bar grows from almost empty to its final value.
TEST_F(MenuTest, ALevelUpFillsTheBarThenShowsTheNewLevelAndFillsAgainFromAlmostEmpty) {
    StartToMenu();
    Shell::PlayerInfoNode* node = Node(*host);
    ASSERT_NE(node, nullptr);
    int levelUps = 0;
    node->PlayerInfoLevelUp.Subscribe(nullptr, [&levelUps] { ++levelUps; });
    // These are running totals, not amounts per level. With thresholds of 100 and 300, for
    // example, the test would record 100 + 200 / 4 = 150.
    const int32_t toLevel2 = PlayerManager::ExperienceNeededForLevel(2);
    const int32_t toLevel3 = PlayerManager::ExperienceNeededForLevel(3);
    // A quarter of the way into level 2.
    Persistence::StatisticsAccessLayer::RecordExperience(toLevel2 + (toLevel3 - toLevel2) / 4);
    // Read after recording, so it is the share of level 2 and the value the bar must finally rest
    // on.
    const float target = PlayerManager::GetLevelCompletionPercent();
    ASSERT_EQ(PlayerManager::GetCurrentLevel(), 2);

    host->RunFor(0.5);
    EXPECT_EQ(node->levelLabel->GetText(), "Level 1");
    // On its way to full, not there yet.
    EXPECT_GT(node->fillImage->FillAmount(), 0.3f);
    // The lower bound lies above the final quarter, so the bar is heading for full and not
    // straight for its target; the upper bound shows that the first stage is still running.
    EXPECT_LT(node->fillImage->FillAmount(), 0.95f);
    EXPECT_EQ(levelUps, 0);

    ASSERT_TRUE(host->RunUntil([&levelUps] { return levelUps == 1; }, 1));
    EXPECT_EQ(node->levelLabel->GetText(), "Level 2");
    // RunUntil stops at the level-up, when the bar has just dropped back; the tolerance leaves
    // room for a little growth within that same frame.
    EXPECT_NEAR(node->fillImage->FillAmount(), Shell::PlayerInfoNode::kLevelUpStartFill, 0.02);

    ASSERT_TRUE(host->RunUntil([node] { return !node->Animating(); }, 2));
    EXPECT_NEAR(node->fillImage->FillAmount(), target, 1e-4);
    EXPECT_EQ(node->currentLevel, 2);
    EXPECT_EQ(levelUps, 1);
    // The level's coins arrived with it.
    EXPECT_EQ(node->currencyLabel->GetText(), std::to_string(CurrencyManager::coinBalance()));
}
