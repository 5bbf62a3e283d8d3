// Themes: the manager's pictures and colours, the backdrops and the themes button that follow
// the stored theme, and a game table that repaints its felt and every card back the moment the
// theme changes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game_table_fixture.h"
#include "persistence/settings_access_layer.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "shell/theme_backdrop.h"
#include "shell/theme_button.h"
#include "shell/theme_manager.h"
#include "table/card_controller.h"
#include "table/card_factory.h"

namespace {

using Persistence::SettingsAccessLayer;
using RummyLibrary::Theme;
using Shell::ThemeElement;
using Shell::ThemeManager;

// Checks that what is on screen agrees with the theme held in the settings. The first two tests
// build a bare canvas over an in-memory store and call the manager, a backdrop and a button
// directly; the last one drives a whole game table through its fixture. Each test stores a theme
// first and reads the sprites or colours afterwards, so the order of storing, painting and
// checking matters. Expected colours are written as 0 to 255 channels and scaled to the 0 to 1
// floats that the images hold.
constexpr Platform::Color Rgb(int r, int g, int b) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1};
}

class ThemeTest : public ::testing::Test {
protected:
    // The in-memory store goes in before the storage manager is made, so that nothing a test saves
    // is written to a real store.
    ThemeTest() {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        storage = std::make_unique<Persistence::StorageManager>();
        canvas = &host.GetEngine().CreateRoot("Canvas");
        canvas->AddComponent<Platform::Canvas>();
    }

    // "Start" is a sprite no test expects, so a match later on can only come from an update.
    Platform::Image& NewImage(const std::string& name) {
        return canvas->CreateChild(name).AddComponent<Platform::Image>("Start");
    }

    // Members are destroyed in reverse order, so the host and its elements go before the storage
    // manager. The canvas pointer owns nothing; the host's engine holds the element.
    std::unique_ptr<Persistence::StorageManager> storage;
    Platform::Headless::HeadlessHost host;
    Platform::Element* canvas = nullptr;
};

TEST_F(ThemeTest, TheManagerGivesEachStoredThemeItsPictureAndColour) {
    Platform::Image& image = NewImage("Felt");
    ThemeManager::UpdateImageColor(&image);  // no manager yet: nothing
    EXPECT_EQ(image.GetColor(), Platform::Color::White());
    ThemeManager::Initialize(host.GetEngine());
    struct Case {
        int stored;
        std::string picture;
        Platform::Color colour;
    };
    // Stored numbers outside 0 to 2 fall back to the default theme. The -1 case comes straight
    // after Theme3, so the image has to change back from (89, 45, 0) to (61, 77, 38) to pass.
    for (const Case& c :
         {Case{0, "Themes/Default-Bg", Rgb(61, 77, 38)},
          Case{1, "Themes/Theme2-Bg", Rgb(77, 57, 72)}, Case{2, "Themes/Theme3-Bg", Rgb(89, 45, 0)},
          Case{-1, "Themes/Default-Bg", Rgb(61, 77, 38)},
          Case{7, "Themes/Default-Bg", Rgb(61, 77, 38)}}) {
        SCOPED_TRACE(c.stored);
        // The raw number is written under the key because -1 and 7 have no Theme value to pass to
        // UpdateTheme.
        Platform::KeyValueStore::Shared().SetInt(SettingsAccessLayer::kCurrentThemeKey, c.stored);
        ThemeManager::UpdateImage(&image, ThemeElement::Background);
        ThemeManager::UpdateImageColor(&image);
        EXPECT_EQ(image.Sprite(), c.picture);
        EXPECT_EQ(image.GetColor(), c.colour);
    }
    // A null image is accepted by both calls; they pass simply by returning.
    ThemeManager::UpdateImage(nullptr, ThemeElement::Background);
    ThemeManager::UpdateImageColor(nullptr);
    // One manager for the run, across scene loads.
    EXPECT_EQ(&ThemeManager::Initialize(host.GetEngine()), ThemeManager::sharedManager);
    // The new scene's builder creates nothing, so a manager still set after the load must date
    // from before it.
    host.GetEngine().Scenes().RegisterScene("Next", [](Platform::Engine&) {});
    host.GetEngine().Scenes().LoadScene("Next");
    host.Step(2);
    EXPECT_NE(ThemeManager::sharedManager, nullptr);
}

TEST_F(ThemeTest, BackdropsAndTheThemesButtonFollowEveryThemeChangeWhileEnabled) {
    ThemeManager::Initialize(host.GetEngine());
    // Stored before the backdrop exists, so the colour checked after the first step comes from the
    // backdrop reading the theme itself and not from a change it was told of.
    SettingsAccessLayer::UpdateTheme(Theme::Theme2);
    Platform::Element& holder = canvas->CreateChild("Backdrop");
    auto& backdropImage = holder.AddComponent<Platform::Image>("UI/Panel-Header");
    auto& backdrop = holder.AddComponent<Shell::ThemeBackdrop>();
    backdrop.backgroundImage = &backdropImage;
    Platform::Element& buttonElement = canvas->CreateChild("Themes");
    auto& buttonImage = buttonElement.AddComponent<Platform::Image>("Start");
    buttonElement.AddComponent<Shell::ThemeButton>().themeSprites = {"Icons/Themes",
                                                                     "Themes/Theme2-Icon"};
    host.Step();
    EXPECT_EQ(backdropImage.GetColor(), Rgb(77, 57, 72));
    EXPECT_EQ(backdrop.currentTheme, Theme::Theme2);
    // The first sprite is expected although Theme2 is stored, and again under Theme3 below.
    EXPECT_EQ(buttonImage.Sprite(), "Icons/Themes");

    // The button's expected sprite is the same before and after the change, so it is overwritten
    // here; otherwise a button that did nothing would pass too.
    buttonImage.SetSprite("Changed");
    SettingsAccessLayer::UpdateTheme(Theme::Theme3);
    EXPECT_EQ(backdropImage.GetColor(), Rgb(89, 45, 0));
    EXPECT_EQ(buttonImage.Sprite(), "Icons/Themes");

    // Off the bus while disabled; back on it, the backdrop catches up at once.
    holder.SetActive(false);
    buttonElement.SetActive(false);
    // This time the marker has to survive, which shows that the inactive button ignored the
    // change.
    buttonImage.SetSprite("Changed");
    SettingsAccessLayer::UpdateTheme(Theme::Default);
    EXPECT_EQ(backdropImage.GetColor(), Rgb(89, 45, 0));
    EXPECT_EQ(buttonImage.Sprite(), "Changed");
    holder.SetActive(true);
    EXPECT_EQ(backdropImage.GetColor(), Rgb(61, 77, 38));
}

// The table: its felt and every card back, dealt or in the deck, change the moment the theme is
// stored; a screen opened later starts in the stored theme.
TEST_F(GameTableTest, ATableRepaintsItsFeltAndEveryCardBackAtOnceWhenTheThemeChanges) {
    Table::GameView& view =
        OpenScreen(RummyLibrary::GameMode::Regular, RummyLibrary::GameSpeed::Zippy);
    ASSERT_TRUE(PlayMoves(2, 60));
    // Reads through the view of the first screen, so it is called only before the restart; after
    // that the factory's card back is checked instead.
    const auto backs = [&] {
        std::vector<std::string> sprites;
        for (Table::CardController* card :
             view.GetElement().GetComponentsInChildren<Table::CardController>()) {
            sprites.push_back(card->cardBack->Sprite());
        }
        return sprites;
    };
    // Looks the background up afresh on every call, which lets it serve the screen opened after
    // the restart as well.
    const auto felt = [&] {
        return host->Find("Canvas/Background")->GetComponent<Platform::Image>()->Sprite();
    };
    // Without any cards the loop over the backs below would pass having checked nothing.
    ASSERT_FALSE(backs().empty());
    EXPECT_EQ(felt(), "Themes/Default-Bg");

    // No step follows before the checks, so the repaint has to happen inside this call.
    SettingsAccessLayer::UpdateTheme(Theme::Theme3);
    EXPECT_EQ(felt(), "Themes/Theme3-Bg");
    for (const std::string& back : backs()) {
        EXPECT_EQ(back, "Cards/Back-Theme3");
    }
    EXPECT_EQ(Controller()->CurrentTheme(), Theme::Theme3);

    Restart();
    OpenScreen(RummyLibrary::GameMode::Regular, RummyLibrary::GameSpeed::Zippy);
    EXPECT_EQ(felt(), "Themes/Theme3-Bg");
    EXPECT_EQ(Table::CardFactory::shared->cardBackSprite, "Cards/Back-Theme3");
}

}  // namespace
