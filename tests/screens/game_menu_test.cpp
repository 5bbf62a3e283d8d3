// The game menu: the sound switch and the speed cycle; the shell's screens it opens (one at a
// time, hidden when the shell has none), of which the instructions and the statistics close the
// menu with them and the theme store only once a theme is applied; the forfeit and the way back;
// and its statistics cards: never played, won and lost, the Expert lock.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "effects/screen_helpers.h"
#include "game/game_menu_card.h"
#include "game/game_menu_scene.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"
#include "persistence/statistics_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/core/notification_manager.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "progression/currency_manager.h"
#include "rules/rummy_configuration.h"
#include "shell/shell_links.h"
#include "shell/statistics_dialog.h"

namespace {

using Game::GameMenuCard;
using Game::GameMenuScene;
using Persistence::SettingsAccessLayer;
using Platform::Element;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

// Time run after a menu or a screen is opened, before the test taps or closes it.
constexpr double kEntrance = 0.6;
// Time run after something is closed, before the test looks at what is left. It has to cover a
// screen's exit and the menu's exit that follows from it, since the screen cases run it once for
// both.
constexpr double kExit = 1.2;

// A shell screen as the links open it: a dialog under the menu, its `closed` told once it is
// gone; the theme store answers whether a theme was applied.
struct ShellScreens {
    // One name for each call of an opener, in order, so a screen opened twice shows as an extra
    // entry.
    std::vector<std::string> opened;
    // Turns false by itself once the dialog's element is destroyed, which is how the tests see
    // that the screen is gone.
    Platform::Ref<Effects::Dialog> open;
    bool themeApplied = false;

    // The links hold `this`, so they must not be called once this object is gone. Assigning
    // `screens = {}` in a test is fine, as the object keeps its place.
    Game::ShellLinks Links() {
        Game::ShellLinks links;
        links.instructions = Opener("instructions");
        links.statistics = Opener("statistics");
        links.themeStore = [this](Element& opener, std::function<void(bool)> closed) {
            // The flag is read when the store closes, not when it opens, so it answers with the
            // value it has at that moment.
            Show(opener, "themes", [this, closed = std::move(closed)] { closed(themeApplied); });
        };
        return links;
    }

    // The returned function keeps its own copy of the name, because the argument may be a
    // temporary that ends with this call.
    Game::ShellLinks::Opener Opener(const std::string& name) {
        return [this, name](Element& opener, Game::ShellLinks::Closed closed) {
            Show(opener, name, std::move(closed));
        };
    }

    void Show(Element& opener, const std::string& name, std::function<void()> closed) {
        opened.push_back(name);
        auto& dialog = Effects::OpenDialog(opener, {600, 400});
        open = &dialog;
        // The result the dialog ends with is dropped: for the menu, dismissed or finished is the
        // same, and only the theme flag makes a difference.
        dialog.onDone.Subscribe(nullptr, [&dialog, closed = std::move(closed)](int) {
            Platform::Destroy(&dialog.GetElement());
            closed();
        });
    }
};

class GameMenuTest : public ::testing::Test {
protected:
    // The in-memory store is put in place before the storage manager is made, so that nothing a
    // test records reaches a real store. The members below are already built when this body runs,
    // which is why `canvas` can be used here.
    GameMenuTest() {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        Persistence::GameAccessLayer::Reset();
        storage = std::make_unique<Persistence::StorageManager>();
        canvas.AddComponent<Platform::Canvas>();
    }
    // Only the speed test adds an observer, but the removal stands here so that it also happens
    // when that test stops early. Its callback refers to a local of the test body and must not be
    // called later.
    ~GameMenuTest() override {
        Platform::NotificationManager::RemoveObserver(this);
        Persistence::GameAccessLayer::Reset();
    }

    // The menu of a Regular game at Medium, its events counted; destroyed once done.
    GameMenuScene& OpenMenu(Game::ShellLinks links,
                            std::optional<RummyLibrary::RummyConfiguration> game = Regular()) {
        GameMenuScene& menu = GameMenuScene::Open(canvas, links, game);
        // As its opener does: gone once done.
        menu.DialogDone.Subscribe(nullptr, [this, &menu] {
            raised.emplace_back("done");
            Platform::Destroy(&menu.GetElement());
        });
        // Neither this event nor the next destroys the menu; only "done" does. A test that ends on
        // "main" alone therefore has to destroy the menu itself.
        menu.ForfeitSelected.Subscribe(nullptr, [this] { raised.emplace_back("forfeit"); });
        menu.ReturnToMain.Subscribe(nullptr, [this] { raised.emplace_back("main"); });
        host.RunFor(kEntrance);
        return menu;
    }

    static RummyLibrary::RummyConfiguration Regular() {
        RummyLibrary::RummyConfiguration configuration(GameMode::Regular);
        configuration.SetDifficulty(Difficulty::Medium);
        return configuration;
    }

    // Looks the name up in the whole host, not in one menu, so a menu left over from an earlier
    // pass could be found instead. The tap goes to a position, so whatever lies on top there
    // receives it. A missing button ends only this helper, not the test that called it.
    void Tap(const std::string& button) {
        Element* element = host.FindByName(button);
        ASSERT_NE(element, nullptr) << button;
        host.Tap(element->WorldPosition().XY());
    }

    // Declared before the host so that it is destroyed after it: the scenes go while the storage
    // manager still exists.
    std::unique_ptr<Persistence::StorageManager> storage;
    Platform::Headless::HeadlessHost host;
    // Initialised from `host`, so it must stay below it.
    Element& canvas = host.GetEngine().CreateRoot("Canvas");
    ShellScreens screens;
    std::vector<std::string> raised;
};

TEST_F(GameMenuTest, TheSpeedGoesRoundNormalFastZippyAndThreeTapsComeBack) {
    int announced = 0;
    Platform::NotificationManager::AddObserver(
        SettingsAccessLayer::SpeedUpdatedNotification, this,
        [&announced](const Platform::Notification&) { ++announced; });
    // Each speed serves once as the start, so the way round is checked from every point. Starting
    // at Fast, for example, the three stored speeds must hold one Normal and one Fast, with Fast
    // last.
    for (const GameSpeed start : {GameSpeed::Normal, GameSpeed::Fast, GameSpeed::Zippy}) {
        SCOPED_TRACE(RummyLibrary::EnumName(start));
        SettingsAccessLayer::UpdateGameSpeed(start);
        // Cleared after the start speed is stored, so that a notification from that write is not
        // counted with the three taps.
        announced = 0;
        GameMenuScene& menu = OpenMenu({});
        std::vector<GameSpeed> seen;
        // Holds the label before the first tap and then one for each tap, four in all. So
        // `labels[1]` belongs to `seen[0]`, and the last label must match the first.
        std::vector<std::string> labels{menu.speedLabel->GetText()};
        for (int tap = 0; tap < 3; ++tap) {
            Tap("Speed");
            seen.push_back(SettingsAccessLayer::GetSpeed());
            labels.push_back(menu.speedLabel->GetText());
        }
        EXPECT_EQ(seen.back(), start);
        EXPECT_EQ(announced, 3);
        // Every speed once on the way round, each shown as it is stored.
        EXPECT_EQ(std::count(seen.begin(), seen.end(), GameSpeed::Normal), 1);
        EXPECT_EQ(std::count(seen.begin(), seen.end(), GameSpeed::Fast), 1);
        EXPECT_EQ(labels.front(), "Speed: " + RummyLibrary::EnumName(start));
        EXPECT_EQ(labels.back(), labels.front());
        EXPECT_EQ(labels[1], "Speed: " + RummyLibrary::EnumName(seen[0]));
        // Destroyed without being closed, and before the next pass opens its own menu, so that
        // "Speed" names just one button.
        Platform::Destroy(&menu.GetElement());
        host.Step();
    }
}

TEST_F(GameMenuTest, TheSoundSwitchStoresTheOppositeAndShowsIt) {
    // Starts from a stored value the test chose, so the first tap must give off whatever the
    // default is. The second tap shows that the switch goes both ways.
    SettingsAccessLayer::UpdateSounds(true);
    GameMenuScene& menu = OpenMenu({});
    EXPECT_EQ(menu.soundImage->Sprite(), "Icons/SoundOn");
    Tap("Sound");
    EXPECT_FALSE(SettingsAccessLayer::GetPlaySounds());
    EXPECT_EQ(menu.soundImage->Sprite(), "Icons/SoundOff");
    EXPECT_EQ(menu.soundLabel->GetText(), "Sound off");
    Tap("Sound");
    EXPECT_TRUE(SettingsAccessLayer::GetPlaySounds());
    EXPECT_EQ(menu.soundImage->Sprite(), "Icons/SoundOn");
    EXPECT_EQ(menu.soundLabel->GetText(), "Sound on");
}

// `entry` is the button tapped and `screen` the name its opener records. `themeApplied` is what
// the theme store answers and plays no part in the other rows.
struct ScreenCase {
    const char* entry;
    const char* screen;
    bool themeApplied;
    bool menuCloses;
};

TEST_F(GameMenuTest, ClosingTheInstructionsOrStatisticsClosesTheMenuTooAndAThemeOnlyWhenApplied) {
    const ScreenCase cases[] = {
        {"Statistics", "statistics", false, true},
        {"Instructions", "instructions", false, true},
        {"Themes", "themes", true, true},
        {"Themes", "themes", false, false},
    };
    for (const ScreenCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + (c.themeApplied ? ", a theme applied" : ""));
        screens = {};
        screens.themeApplied = c.themeApplied;
        raised.clear();
        GameMenuScene& menu = OpenMenu(screens.Links());
        // `menu` is a plain reference and dangles once the "done" handler has destroyed the menu.
        // This one can still be asked whether it is there.
        const Platform::Ref<Element> menuElement(&menu.GetElement());
        Tap(c.entry);
        // A second tap, on it or another entry, opens nothing more: the screen is on top.
        Tap(c.entry);
        Tap("Statistics");
        // Called directly, past the hit test, so the menu itself has to refuse a second screen
        // even when nothing on top stops the tap.
        menu.InstructionsTapped();
        host.RunFor(kEntrance);
        EXPECT_EQ(screens.opened, std::vector<std::string>{c.screen});
        ASSERT_TRUE(screens.open);
        screens.open->Close(Effects::Dialog::kDismissed);
        host.RunFor(kExit);
        EXPECT_EQ(raised,
                  c.menuCloses ? std::vector<std::string>{"done"} : std::vector<std::string>{});
        EXPECT_FALSE(screens.open);
        EXPECT_EQ(static_cast<bool>(menuElement), !c.menuCloses);
        // Reached only in the row where no theme was applied. No "done" was raised there, so the
        // menu is still alive and has to be destroyed here.
        if (menuElement) {
            // It takes the input again.
            EXPECT_EQ(host.GetEngine().Events().Modals().Top(), menuElement.Get());
            Platform::Destroy(menuElement.Get());
        }
        host.Step();
    }
}

TEST_F(GameMenuTest, TheShellsOwnStatisticsClosedByTheBackKeyTakeTheMenuWithThem) {
    // The real shell links take the place of the fake ones, so this runs the shell's own dialog
    // and the way it reports its closing.
    GameMenuScene& menu = OpenMenu(Shell::MakeShellLinks());
    const Platform::Ref<Element> menuElement(&menu.GetElement());
    Tap("Statistics");
    host.RunFor(kEntrance);
    // Searched under the menu's element, so it is found only if the shell opened it as a
    // descendant of the menu.
    auto* statistics = menu.GetElement().GetComponentInChildren<Shell::StatisticsDialog>();
    ASSERT_NE(statistics, nullptr);
    EXPECT_EQ(host.GetEngine().Events().Modals().Top(), &statistics->GetElement());
    // A single press: it goes to the statistics, which are on top, and the menu must then close
    // without a press of its own.
    host.PressBack();
    host.RunFor(kExit);
    EXPECT_EQ(raised, std::vector<std::string>{"done"});
    EXPECT_FALSE(menuElement);
    EXPECT_EQ(host.GetEngine().Events().Modals().Top(), nullptr);
}

TEST_F(GameMenuTest, EntriesTheShellOrTheGameCannotHonourAreNotShown) {
    // Entries named in neither list are not checked in that row.
    struct Case {
        const char* name;
        bool links;
        bool game;
        std::vector<std::string> shown, hidden;
    };
    const Case cases[] = {
        {"in a game, with the shell",
         true,
         true,
         {"Sound", "Speed", "Themes", "Instructions", "Statistics", "Forfeit", "MainMenu",
          "Continue"},
         {}},
        {"in a game, without the shell",
         false,
         true,
         {"Sound", "Speed", "Forfeit", "MainMenu", "Continue"},
         {"Themes", "Instructions", "Statistics"}},
        {"the main menu's", true, false, {"Themes", "Continue"}, {"Forfeit", "MainMenu"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Links made with no openers stand for a missing shell, and an empty configuration for a
        // menu opened outside a game.
        GameMenuScene& menu = OpenMenu(c.links ? screens.Links() : Game::ShellLinks{},
                                       c.game ? std::optional(Regular()) : std::nullopt);
        for (const std::string& name : c.shown) {
            EXPECT_NE(menu.Panel()->Find(name), nullptr) << name;
        }
        for (const std::string& name : c.hidden) {
            EXPECT_EQ(menu.Panel()->Find(name), nullptr) << name;
        }
        Platform::Destroy(&menu.GetElement());
        host.Step();
    }
}

TEST_F(GameMenuTest, ForfeitAndTheWayBackAnswerOnceAndTheBackKeyClosesTheMenu) {
    struct Case {
        std::vector<std::string> taps;
        std::vector<std::string> raised;
    };
    // In the first row the second "Forfeit" and the "MainMenu" after it must raise nothing.
    // "MainMenu" raises no "done", so that menu stays open.
    const Case cases[] = {
        {{"Forfeit", "Forfeit", "MainMenu"}, {"forfeit", "done"}},
        {{"MainMenu", "MainMenu"}, {"main"}},
        {{"Continue", "Forfeit"}, {"done"}},
        {{"Close"}, {"done"}},
        {{"<back>", "<back>"}, {"done"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.taps.front());
        raised.clear();
        GameMenuScene& menu = OpenMenu({});
        // The loop runs no time of its own between taps, so the later ones reach a menu that has
        // already answered but still has its buttons.
        for (const std::string& tap : c.taps) {
            // Stands for the back key and is not the name of a button.
            if (tap == "<back>") {
                host.PressBack();
            } else {
                Tap(tap);
            }
        }
        host.RunFor(kExit);
        EXPECT_EQ(raised, c.raised);
        // Decided from the events, because after "done" the handler has destroyed the menu and
        // `menu` may no longer be used.
        if (raised.empty() || raised.back() != "done") {
            Platform::Destroy(&menu.GetElement());
        }
        host.Step();
    }
}

// The cards of the menu of a Regular game; `Hard` has been played.
TEST_F(GameMenuTest, TheCardsShowWonAndLostAtEachStrengthAndExpertOpensWhenUnlocked) {
    using Persistence::StatisticsAccessLayer;
    // Two wins and a loss at Hard give "2-1" on card 2. The Partnership win at Easy must not show
    // on card 0 until that card changes mode.
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Hard, true, 510);
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Hard, false, 120);
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Hard, true, 505);
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Partnership, Difficulty::Easy, true, 505);
    GameMenuScene& menu = OpenMenu({});
    ASSERT_EQ(menu.cards.size(), 4u);
    // The lock is asked first, since it hides the figures whatever they are. A card may have no
    // locked layer at all, hence the null check.
    const auto shows = [&menu](size_t card) {
        const GameMenuCard& shown = *menu.cards[card];
        if (shown.lockedLayer && shown.lockedLayer->ActiveSelf()) {
            return std::string("locked");
        }
        if (!shown.gameStatsLayer->ActiveSelf()) {
            return std::string("never played");
        }
        return shown.wonLabel->GetText() + "-" + shown.lostLabel->GetText();
    };
    EXPECT_EQ(shows(0), "never played");
    EXPECT_EQ(shows(2), "2-1");
    EXPECT_EQ(shows(3), "locked");
    EXPECT_EQ(menu.cards[2]->baseImage->Sprite(), menu.cards[2]->statsSprite);
    EXPECT_EQ(menu.cards[0]->baseImage->Sprite(), menu.cards[0]->neverPlayedSprite);

    // A game recorded while the menu is open shows once its experience is in.
    StatisticsAccessLayer::RecordGameStatistics(GameMode::Regular, Difficulty::Easy, false, 40);
    StatisticsAccessLayer::RecordExperience(30);
    EXPECT_EQ(shows(0), "0-1");

    // The open menu has to follow the unlock without being reopened. No Expert game was recorded,
    // so the card goes from locked to never played.
    Progression::CurrencyManager::UnlockPurchase(RummyLibrary::UnlockType::Expert, false);
    EXPECT_EQ(shows(3), "never played");
    EXPECT_FALSE(menu.cards[3]->isLocked);

    // Another mode: the other mode's figures.
    menu.cards[0]->UpdateGameMode(GameMode::Partnership);
    // The Partnership win at Easy recorded at the start; the Regular loss that made this card
    // "0-1" no longer counts.
    EXPECT_EQ(shows(0), "1-0");
}

}  // namespace
