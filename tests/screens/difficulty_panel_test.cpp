// The difficulty panel between a tapped mode and its table: the strength chosen is the game's,
// Expert is bought with coins, and back closes one panel at a time.

#include <gtest/gtest.h>

#include "game/game_scene_script.h"
#include "menu_fixture.h"
#include "persistence/game_access_layer.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/button.h"
#include "progression/currency_manager.h"
#include "rules/rummy_configuration.h"
#include "shell/difficulty_options.h"
#include "shell/shell_scenes.h"

using Progression::CurrencyManager;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::UnlockType;

namespace {

class DifficultyPanelTest : public MenuTest {
protected:
    // The strip of single games, past the tutorial's panel.
    DifficultyPanelTest() {
        StartToMenu();
        TapOn("Skip");
        host->Step();
    }

    // Looked up afresh on each call, because the panel comes and goes during a test. Null means it
    // is not open, which the back test relies on.
    Shell::DifficultyOptions* Panel() const {
        Platform::Element* panel = host->FindByName("DifficultyOptions");
        return panel != nullptr ? panel->GetComponent<Shell::DifficultyOptions>() : nullptr;
    }

    // The enum's value is the index into difficultyCards, so the cards must be kept in the enum's
    // order; at() throws for a value beyond them. The panel must be open, as the result of Panel()
    // is dereferenced unchecked.
    Platform::Element& CardOfDifficulty(Difficulty difficulty) const {
        return Panel()->difficultyCards.at(static_cast<size_t>(difficulty))->GetElement();
    }

    // The half second gives the panel time to appear. ASSERT_NE needs a void function and, on
    // failure, returns from this helper only, not from the calling test.
    void OpenPanel(GameMode mode) {
        TapOn(*CardOf(mode));
        host->RunFor(0.5);
        ASSERT_NE(Panel(), nullptr);
    }
};

}  // namespace

TEST_F(DifficultyPanelTest, TheStrengthChosenIsStoredAndPlayedByTheTable) {
    OpenPanel(GameMode::Partnership);
    EXPECT_EQ(Panel()->titleLabel->GetText(), "Partnership");
    TapOn(CardOfDifficulty(Difficulty::Hard));
    // The choice is stored by the tap itself, before the table's scene loads. The default of -1
    // matches no difficulty, so a missing entry can't pass for a stored one.
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetInt(
                  RummyLibrary::RummyConfiguration::kDifficultyKey, -1),
              static_cast<int>(Difficulty::Hard));
    ASSERT_TRUE(RunUntilScene(Game::kPartnershipGameScene));
    host->RunFor(0.5);
    auto* controller = host->FindByName("Controls")->GetComponent<Game::GameSceneScript>();
    ASSERT_NE(controller, nullptr);
    ASSERT_NE(controller->Board(), nullptr);
    // Read from the board's own configuration, which shows that the stored value reached the game.
    EXPECT_EQ(controller->Board()->Config()->Difficulty(), Difficulty::Hard);
    EXPECT_EQ(controller->Board()->Config()->Type(), RummyLibrary::GameType::Single);
}

TEST_F(DifficultyPanelTest, BackLeavesThePanelForTheStripWhichCanBeTappedAgain) {
    OpenPanel(GameMode::Regular);
    host->PressBack();
    host->RunFor(0.5);
    EXPECT_EQ(Panel(), nullptr);
    EXPECT_EQ(ActiveScene(), Shell::kMainMenuScene);
    ASSERT_NE(CardOf(GameMode::Regular), nullptr);
    EXPECT_TRUE(CardOf(GameMode::Regular)->GetComponent<Platform::Button>()->IsInteractable());
    // Opening the panel a second time shows that the strip's card really answers, beyond merely
    // reporting itself interactable.
    OpenPanel(GameMode::Regular);
}

TEST_F(DifficultyPanelTest, ExpertIsBoughtWithCoinsOnlyWhenTheyCoverItsCost) {
    const int64_t cost = CurrencyManager::CostForPurchase(UnlockType::Expert);
    // One coin short is the closest balance that must still be refused: the store opens, but its
    // Buy button is disabled.
    CurrencyManager::SetCoinBalance(cost - 1);
    OpenPanel(GameMode::Regular);
    TapOn(CardOfDifficulty(Difficulty::Expert));
    host->RunFor(0.5);
    ASSERT_NE(host->FindByName("ExpertStore"), nullptr);
    EXPECT_FALSE(host->FindByName("Buy")->GetComponent<Platform::Button>()->IsInteractable());
    // One back press closes the store and leaves the panel open.
    host->PressBack();
    host->RunFor(0.5);
    EXPECT_EQ(host->FindByName("ExpertStore"), nullptr);
    ASSERT_NE(Panel(), nullptr);
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Expert));

    CurrencyManager::SetCoinBalance(cost + 25);
    // Expert is still locked, so this tap opens the store again, now with enough coins. Buying
    // takes exactly the cost: (cost + 25) - cost leaves 25.
    TapOn(CardOfDifficulty(Difficulty::Expert));
    host->RunFor(0.5);
    TapOn("Buy");
    host->RunFor(0.5);
    EXPECT_EQ(host->FindByName("ExpertStore"), nullptr);
    EXPECT_TRUE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Expert));
    EXPECT_EQ(CurrencyManager::coinBalance(), 25);
    // The card is unlocked in the panel that stayed open behind the store, without reopening it.
    auto* expert = CardOfDifficulty(Difficulty::Expert).GetComponent<Shell::DifficultyMenuCard>();
    EXPECT_FALSE(expert->isLocked);
    EXPECT_FALSE(expert->lockedLayer->ActiveSelf());

    // Buying does not start a game. It takes another tap on the now unlocked card, which stores
    // Expert and loads the table.
    TapOn(CardOfDifficulty(Difficulty::Expert));
    ASSERT_TRUE(RunUntilScene(Game::kGameScene));
    EXPECT_EQ(Platform::KeyValueStore::Shared().GetInt(
                  RummyLibrary::RummyConfiguration::kDifficultyKey, -1),
              static_cast<int>(Difficulty::Expert));
}
