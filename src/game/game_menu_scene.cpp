#include "game/game_menu_scene.h"

#include <utility>

#include "effects/screen_helpers.h"
#include "game/alert_layout.h"
#include "game/mode_titles.h"
#include "persistence/game_access_layer.h"
#include "persistence/settings_access_layer.h"

namespace Game {

using Persistence::SettingsAccessLayer;
using Platform::Element;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

namespace {

const Effects::TextStyle kTitle{
    .size = 60, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kSubtitle{.size = 32, .color = Effects::kInkColour};

constexpr float kCardsY = 120;
constexpr float kCardGap = 40;
constexpr float kSettingsY = -150;
constexpr float kActionsY = -330;
constexpr float kRowWidth = 1420;
constexpr float kButtonHeight = 100;
constexpr Platform::Color kThisGameGlow{1, 0.8f, 0.35f, 1};

constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard,
                                        Difficulty::Expert};

GameSpeed NextSpeed(GameSpeed speed) {
    switch (speed) {
        case GameSpeed::Normal:
            return GameSpeed::Fast;
        case GameSpeed::Fast:
            return GameSpeed::Zippy;
        case GameSpeed::Zippy:
        default:
            return GameSpeed::Normal;
    }
}

}  // namespace

GameMenuScene& GameMenuScene::Open(Element& opener, const ShellLinks& links,
                                   const std::optional<RummyLibrary::RummyConfiguration>& game) {
    auto& menu = Effects::OpenDialog<GameMenuScene>(opener, kPanelSize);
    menu.links = links;
    Element& panel = *menu.Panel();
    const float top = kPanelSize.y / 2;
    Effects::Label(panel, "Menu", kTitle, {0, top - 80, 0}, {900, 76});
    const GameMode mode =
        game ? game->Variant() : Persistence::GameAccessLayer::GetCurrentGameMode();
    Effects::Label(panel,
                   game ? ModeTitle(mode) + " · " + DifficultyTitle(game->Difficulty())
                        : "Your games of " + ModeTitle(mode),
                   kSubtitle, {0, top - 140, 0}, {1100, 44});
    Platform::Button& close = Effects::MakeButton(panel, "Close", "", Effects::ButtonStyle::Round,
                                                  {96, 96}, {kPanelSize.x / 2 - 90, top - 90, 0});
    Effects::Picture(close.GetElement(), "Icon", "Icons/Close", {52, 52}, {0, 2, 0});
    close.onClick.Subscribe(&menu, [&menu] { menu.GameMenuDone(); });

    const float step = GameMenuCard::kSize.x + kCardGap;
    float x = -step * 1.5f;
    for (const Difficulty difficulty : kDifficulties) {
        if (game && game->Difficulty() == difficulty) {
            Effects::Picture(panel, "ThisGame", "UI/Glow-Area",
                             GameMenuCard::kSize + Platform::Vec2{90, 90}, {x, kCardsY, 0},
                             kThisGameGlow);
        }
        menu.cards.emplace_back(&GameMenuCard::Build(panel, mode, difficulty, {x, kCardsY, 0}));
        x += step;
    }

    std::vector<AlertButton> settings{{"Sound", "Sound", Effects::ButtonStyle::Secondary,
                                       [&menu] { menu.ToggleSounds(); }, menu.soundSprites[1]},
                                      {"Speed", "Speed", Effects::ButtonStyle::Secondary,
                                       [&menu] { menu.ToggleGameSpeed(); }, "Icons/Bolt"}};
    if (links.themeStore) {
        settings.push_back({"Themes", "Themes", Effects::ButtonStyle::Secondary,
                            [&menu] { menu.ThemeButtonTapped(); }, "Icons/Themes"});
    }
    if (links.instructions) {
        settings.push_back({"Instructions", "How to play", Effects::ButtonStyle::Secondary,
                            [&menu] { menu.InstructionsTapped(); }, "Icons/Help"});
    }
    if (links.statistics) {
        settings.push_back({"Statistics", "Statistics", Effects::ButtonStyle::Secondary,
                            [&menu] { menu.StatisticsTapped(); }, "Icons/Stats"});
    }
    const auto settingButtons =
        LayOutButtonRow(menu, std::move(settings), kSettingsY, kRowWidth, 300, kButtonHeight);
    Element& sound = settingButtons[0]->GetElement();
    menu.soundImage = sound.Find("Icon")->GetComponent<Platform::Image>();
    menu.soundLabel = sound.Find("Label")->GetComponent<Platform::Text>();
    menu.speedLabel = settingButtons[1]->GetElement().Find("Label")->GetComponent<Platform::Text>();

    std::vector<AlertButton> actions;
    if (game) {
        actions.push_back({"Forfeit", "Forfeit", Effects::ButtonStyle::Danger,
                           [&menu] { menu.ForfeitTapped(); }});
        actions.push_back({"MainMenu", "Main menu", Effects::ButtonStyle::Secondary,
                           [&menu] { menu.ReturnToMainTapped(); }});
    }
    actions.push_back({"Continue", game ? "Back to game" : "Close", Effects::ButtonStyle::Primary,
                       [&menu] { menu.GameMenuDone(); }});
    const auto actionButtons =
        LayOutButtonRow(menu, std::move(actions), kActionsY, kRowWidth, 340, kButtonHeight);
    if (game) {
        menu.mainMenuButton = &actionButtons[1]->GetElement();
        menu.LoadGameConfiguration(*game);
    }
    menu.RefreshSoundsImage();
    menu.RefreshSpeedLabel();
    return menu;
}

void GameMenuScene::LoadGameConfiguration(const RummyLibrary::RummyConfiguration& game) {
    configuration = game;
    for (const auto& card : cards) {
        if (card) {
            card->UpdateGameMode(game.Variant());
        }
    }
}

void GameMenuScene::RefreshSoundsImage() {
    const bool on = SettingsAccessLayer::GetPlaySounds();
    if (soundImage) {
        soundImage->SetSprite(soundSprites[on ? 1 : 0]);
    }
    if (soundLabel) {
        soundLabel->SetText(on ? "Sound on" : "Sound off");
    }
}

void GameMenuScene::RefreshSpeedLabel() {
    if (speedLabel) {
        speedLabel->SetText("Speed: " + RummyLibrary::EnumName(SettingsAccessLayer::GetSpeed()));
    }
}

void GameMenuScene::ToggleSounds() {
    if (Closing()) {
        return;
    }
    SettingsAccessLayer::UpdateSounds(!SettingsAccessLayer::GetPlaySounds());
    RefreshSoundsImage();
}

void GameMenuScene::ToggleGameSpeed() {
    if (Closing()) {
        return;
    }
    SettingsAccessLayer::UpdateGameSpeed(NextSpeed(SettingsAccessLayer::GetSpeed()));
    RefreshSpeedLabel();
}

bool GameMenuScene::MayOpenScreen() const {
    return !screenOpen && !Closing() && !done;
}

void GameMenuScene::OpenClosingScreen(const ShellLinks::Opener& open) {
    if (!open || !MayOpenScreen()) {
        return;
    }
    screenOpen = true;
    const Platform::Ref<GameMenuScene> self(this);
    open(GetElement(), [self] {
        if (GameMenuScene* menu = self.Get()) {
            menu->screenOpen = false;
            menu->Done();
        }
    });
}

void GameMenuScene::InstructionsTapped() {
    OpenClosingScreen(links.instructions);
}

void GameMenuScene::StatisticsTapped() {
    OpenClosingScreen(links.statistics);
}

void GameMenuScene::ThemeButtonTapped() {
    if (!links.themeStore || !MayOpenScreen()) {
        return;
    }
    screenOpen = true;
    const Platform::Ref<GameMenuScene> self(this);
    links.themeStore(GetElement(), [self](bool themeSelected) {
        if (GameMenuScene* menu = self.Get()) {
            menu->screenOpen = false;
            if (themeSelected) {
                menu->GameMenuDone();
            }
        }
    });
}

void GameMenuScene::ForfeitTapped() {
    if (!configuration || forfeited || Closing() || screenOpen) {
        return;
    }
    forfeited = true;
    ForfeitSelected.Invoke();
    GameMenuDone();
}

void GameMenuScene::ReturnToMainTapped() {
    if (!configuration || returned || Closing() || screenOpen) {
        return;
    }
    returned = true;
    ReturnToMain.Invoke();
}

void GameMenuScene::GameMenuDone() {
    if (!done) {
        Close(kDismissed);
    }
}

void GameMenuScene::Done() {
    if (!done) {
        done = true;
        DialogDone.Invoke();
    }
}

void GameMenuScene::DismissAnimationDone() {
    Done();
    Dialog::DismissAnimationDone();
}

}  // namespace Game
