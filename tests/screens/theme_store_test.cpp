// The theme store: the cards' state from the stored theme and unlocks, a purchased theme chosen
// with a tap, a locked one unlocked only by an earned rewarded video, and a theme unlocked there
// still unlocked and on the table after a restart.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_table_fixture.h"
#include "menu_fixture.h"
#include "persistence/settings_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/notification_manager.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/ad_service.h"
#include "platform/scene/engine.h"
#include "progression/currency_manager.h"
#include "shell/main_menu_script.h"
#include "shell/reward_panel.h"
#include "shell/shell_links.h"
#include "shell/sound_manager.h"
#include "shell/theme_store_dialog.h"
#include "table/card_factory.h"

namespace {

using Persistence::SettingsAccessLayer;
using Progression::CurrencyManager;
using RummyLibrary::Theme;
using RummyLibrary::UnlockType;
using Shell::ThemeMenuCard;
using Shell::ThemeStoreDialog;

// A rewarded video the test answers.
class ScriptedAds : public Platform::AdService {
public:
    void RequestRewardedVideo(Platform::Element&, const std::string& reward,
                              RewardDone done) override {
        rewards.push_back(reward);
        pending = std::move(done);
    }
    void RequestInterstitial() override {}

    void Answer(bool rewarded) {
        ASSERT_TRUE(pending);
        RewardDone done = std::move(pending);
        pending = nullptr;
        done(rewarded);
    }

    std::vector<std::string> rewards;
    RewardDone pending;
};

// Counts the posts of a notification while it lives.
class PostCounter {
public:
    explicit PostCounter(const char* name) : name(name) {
        Platform::NotificationManager::AddObserver(
            name, this, [this](const Platform::Notification&) { ++count; });
    }
    ~PostCounter() { Platform::NotificationManager::RemoveObserver(this); }
    const char* name;
    int count = 0;
};

ScriptedAds& InstallScriptedAds() {
    auto ads = std::make_unique<ScriptedAds>();
    ScriptedAds& installed = *ads;
    Platform::AdService::SetShared(std::move(ads));
    return installed;
}

class ThemeStoreTest : public ::testing::Test {
protected:
    ThemeStoreTest() : ads(InstallScriptedAds()) {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        storage = std::make_unique<Persistence::StorageManager>();
        canvas = &host.GetEngine().CreateRoot("Canvas");
        canvas->AddComponent<Platform::Canvas>();
        Shell::SoundManager::Initialize();
    }
    ~ThemeStoreTest() override { Platform::AdService::SetShared(nullptr); }

    ThemeStoreDialog& OpenStore() {
        ThemeStoreDialog& store = ThemeStoreDialog::Open(*canvas);
        store.AlertDone.Subscribe(&store, [this] { ++alertsDone; });
        host.RunFor(0.6);
        return store;
    }
    static ThemeMenuCard& Card(const ThemeStoreDialog& store, Theme theme) {
        return *store.cards[static_cast<size_t>(theme)];
    }
    void Tap(const ThemeStoreDialog& store, Theme theme) {
        host.Tap(Card(store, theme).GetElement().WorldPosition().XY());
    }

    ScriptedAds& ads;
    std::unique_ptr<Persistence::StorageManager> storage;
    Platform::Headless::HeadlessHost host;
    Platform::Element* canvas = nullptr;
    int alertsDone = 0;
};

// What a card shows: in use, needing a video, or ready to be used.
struct Shown {
    bool inUse;
    bool video;
    bool use;
    bool tappable;
};

Shown ShownBy(const ThemeMenuCard& card) {
    return {card.selectedTransform->ActiveSelf(), card.videoIconTransform->ActiveSelf(),
            card.useTransform->ActiveSelf(), card.tapButton->Interactable()};
}

void ExpectShown(const ThemeMenuCard& card, Shown expected) {
    const Shown shown = ShownBy(card);
    EXPECT_EQ(shown.inUse, expected.inUse);
    EXPECT_EQ(shown.video, expected.video);
    EXPECT_EQ(shown.use, expected.use);
    EXPECT_EQ(shown.tappable, expected.tappable);
}

TEST_F(ThemeStoreTest, WithTheDefaultInUseItIsMarkedAndUntappableAndTheOthersNeedAVideo) {
    ThemeStoreDialog& store = OpenStore();
    ASSERT_EQ(store.cards.size(), 3u);
    const std::vector<std::string> names = {"Theme1", "Theme2", "Theme3"};
    for (size_t k = 0; k < 3; ++k) {
        EXPECT_EQ(store.cards[k]->themeName->GetText(), names[k]);
    }
    EXPECT_EQ(Card(store, Theme::Theme3).baseImage->Sprite(), "Themes/Theme3-Preview");
    ExpectShown(Card(store, Theme::Default), {true, false, false, false});
    ExpectShown(Card(store, Theme::Theme2), {false, true, false, true});
    ExpectShown(Card(store, Theme::Theme3), {false, true, false, true});
    EXPECT_FALSE(Card(store, Theme::Theme3).IsPurchased());

    Tap(store, Theme::Default);
    host.RunFor(0.6);
    EXPECT_FALSE(store.Closing());
    EXPECT_TRUE(ads.rewards.empty());
}

TEST_F(ThemeStoreTest, ALockedThemeIsUnlockedAndChosenOnlyWhenTheVideoIsEarned) {
    PostCounter unlocked(CurrencyManager::GameModeUnlockedNotification);
    PostCounter themed(SettingsAccessLayer::ThemeUpdatedNotification);
    ThemeStoreDialog& store = OpenStore();

    // Not earned: nothing changes and the store stays open; a card tapped while the video is
    // asked for starts no second one.
    Tap(store, Theme::Theme2);
    Tap(store, Theme::Theme3);
    ASSERT_EQ(ads.rewards, (std::vector<std::string>{"the Theme2 table"}));
    ads.Answer(false);
    host.RunFor(0.6);
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme2));
    EXPECT_EQ(SettingsAccessLayer::GetTheme(), Theme::Default);
    EXPECT_FALSE(store.Closing());
    EXPECT_EQ(unlocked.count + themed.count, 0);

    host.ClearSounds();
    Tap(store, Theme::Theme2);
    ads.Answer(true);
    EXPECT_TRUE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme2));
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme3));
    EXPECT_EQ(SettingsAccessLayer::GetTheme(), Theme::Theme2);
    EXPECT_EQ(unlocked.count, 1);
    EXPECT_EQ(themed.count, 1);
    EXPECT_TRUE(store.themeSelected);
    // The card's tap, then the confirmation of the reward.
    EXPECT_EQ(host.ClipsStarted(),
              (std::vector<std::string>{"Sounds/ButtonTap", "Sounds/ButtonTap"}));
    host.RunFor(0.6);
    EXPECT_EQ(alertsDone, 1);

    ThemeStoreDialog& again = OpenStore();
    ExpectShown(Card(again, Theme::Default), {false, false, true, true});
    ExpectShown(Card(again, Theme::Theme2), {true, false, false, false});
    ExpectShown(Card(again, Theme::Theme3), {false, true, false, true});
    // A theme the player has is chosen at once, with no video.
    Tap(again, Theme::Default);
    EXPECT_EQ(SettingsAccessLayer::GetTheme(), Theme::Default);
    EXPECT_TRUE(again.themeSelected);
    EXPECT_EQ(ads.rewards.size(), 2u);
}

TEST_F(ThemeStoreTest, WithoutAnAdvertisingServiceALockedThemeStaysLocked) {
    Platform::AdService::SetShared(nullptr);
    ThemeStoreDialog& store = OpenStore();
    Tap(store, Theme::Theme3);
    host.RunFor(0.6);
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme3));
    EXPECT_FALSE(store.Closing());
}

// Unlocked through the store the table opens, with the local stand-in for the rewarded video
// answered by taps, the theme is still unlocked and in use after the game is closed and opened
// again, and the table is dressed in it.
using ThemeRestartTest = GameTableTest;

TEST_F(ThemeRestartTest, AThemeUnlockedThroughTheStandInStaysUnlockedAndSelectedAfterARestart) {
    Platform::AdService::SetShared(std::make_unique<Shell::RewardPanelService>());
    sceneOptions.links = Shell::MakeShellLinks();
    Restart();
    OpenScreen(RummyLibrary::GameMode::Regular, RummyLibrary::GameSpeed::Zippy);
    ASSERT_TRUE(PlayMoves(2, 60));
    std::vector<bool> closed;
    Platform::Element& controls = *host->FindByName("Controls");
    sceneOptions.links.themeStore(controls,
                                  [&closed](bool selected) { closed.push_back(selected); });
    host->RunFor(0.6);
    ThemeStoreDialog* store = controls.GetComponentInChildren<ThemeStoreDialog>();
    ASSERT_NE(store, nullptr);
    // The stand-in's answer, by a tap on one of its buttons.
    const auto answerVideo = [&](const char* button) {
        host->Tap(store->cards[2]->GetElement().WorldPosition().XY());
        host->RunFor(0.6);
        Platform::Element* panel = host->FindByName("RewardPanel");
        ASSERT_NE(panel, nullptr);
        host->Tap(
            panel->GetComponent<Effects::Dialog>()->Panel()->Find(button)->WorldPosition().XY());
        host->RunFor(0.6);
        EXPECT_EQ(host->FindByName("RewardPanel"), nullptr);
    };
    answerVideo("Cancel");
    EXPECT_FALSE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme3));
    EXPECT_FALSE(store->Closing());
    answerVideo("Unlock");
    host->RunFor(0.6);  // the store's own exit
    EXPECT_EQ(closed, (std::vector<bool>{true}));
    EXPECT_EQ(controls.GetComponentInChildren<ThemeStoreDialog>(), nullptr);
    EXPECT_EQ(host->Find("Canvas/Background")->GetComponent<Platform::Image>()->Sprite(),
              "Themes/Theme3-Bg");

    Restart();
    EXPECT_TRUE(CurrencyManager::IsPurchaseUnlocked(UnlockType::Theme3));
    EXPECT_EQ(SettingsAccessLayer::GetTheme(), Theme::Theme3);
    OpenScreen(RummyLibrary::GameMode::Regular, RummyLibrary::GameSpeed::Zippy);
    EXPECT_EQ(host->Find("Canvas/Background")->GetComponent<Platform::Image>()->Sprite(),
              "Themes/Theme3-Bg");
    EXPECT_EQ(Table::CardFactory::shared->cardBackSprite, "Cards/Back-Theme3");
    Platform::AdService::SetShared(nullptr);
}

// The main menu's themes button opens the store, and the theme chosen there is the menu's felt at
// once, before the store has even left, and the start-up screen's after a restart.
using MenuThemeTest = MenuTest;

TEST_F(MenuThemeTest, AThemeChosenFromTheMainMenuRepaintsTheMenuAtOnceAndLasts) {
    StartToMenu();
    TapOn("Skip");
    host->Step();
    CurrencyManager::UnlockPurchase(UnlockType::Theme2, false);
    TapOn("Themes");
    host->RunFor(0.6);
    auto* store = Menu()->GetElement().GetComponentInChildren<ThemeStoreDialog>();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Menu()->backgroundImage->Sprite(), "Themes/Default-Bg");
    TapOn(store->cards[1]->GetElement());
    EXPECT_TRUE(store->Closing());
    EXPECT_EQ(Menu()->backgroundImage->Sprite(), "Themes/Theme2-Bg");
    host->RunFor(0.6);
    EXPECT_EQ(Menu()->GetElement().GetComponentInChildren<ThemeStoreDialog>(), nullptr);

    Restart();
    StartToMenu();
    EXPECT_EQ(Menu()->backgroundImage->Sprite(), "Themes/Theme2-Bg");
}

// The menu's sound button is the switch every sound obeys, its own taps included, from the moment
// it is pressed.
TEST_F(MenuThemeTest, TheMenusSoundButtonSilencesEverySoundAtOnce) {
    StartToMenu();
    TapOn("Skip");
    host->Step();
    host->ClearSounds();
    TapOn("Sound");  // its tap sounds, then the switch goes off
    EXPECT_FALSE(SettingsAccessLayer::GetPlaySounds());
    EXPECT_EQ(host->ClipsStarted(), (std::vector<std::string>{"Sounds/ButtonTap"}));
    TapOn("Themes");
    host->RunFor(0.6);
    host->GetEngine().PlaySound("CardSlide");
    EXPECT_EQ(host->ClipsStarted().size(), 1u);
    host->PressBack();
    host->RunFor(0.6);
    TapOn("Sound");
    EXPECT_TRUE(SettingsAccessLayer::GetPlaySounds());
    TapOn("Themes");
    EXPECT_EQ(host->ClipsStarted().size(), 2u);
}

}  // namespace
