/*
 * Builds the game menu in one pass and then runs its buttons. Open collects the setting and action
 * buttons first, because their number decides the panel's height, and then places header, cards,
 * settings and actions from the top down. With a game given the menu also offers to forfeit or
 * leave it; without one it only shows the current mode's figures. The flags screenOpen, forfeited,
 * returned and done keep taps from overlapping or repeating, and however the menu ends, DialogDone
 * is raised through Done.
 */
#include "game/game_menu_scene.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <utility>

#include "effects/screen_helpers.h"
#include "game/alert_layout.h"
#include "game/mode_titles.h"
#include "game/panel_fit.h"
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

// The arrangement across a landscape window, and held upright (a phone): the cards in a row or
// two by two, the settings in one row or two to a row.
struct MenuShape {
    float width;
    size_t cardsPerRow;
    size_t settingsPerRow;
};
// Four cards of 280 with gaps of 40 need 1240 of the 1560 inside the margins; upright, two need
// 600 of 860.
constexpr MenuShape kAcross{1700, 4, 5};
constexpr MenuShape kUpright{1000, 2, 2};

constexpr float kMargin = 70;
constexpr float kHeaderHeight = 190;  // title, subtitle and the close button
constexpr float kCardGap = 40;
constexpr float kSectionGap = 60;
constexpr float kButtonHeight = 100;
constexpr float kButtonGap = 30;
constexpr Platform::Color kThisGameGlow{1, 0.8f, 0.35f, 1};

constexpr Difficulty kDifficulties[] = {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard,
                                        Difficulty::Expert};

GameSpeed NextSpeed(GameSpeed speed) {
    switch (speed) {
        case GameSpeed::Normal:
            return GameSpeed::Fast;
        case GameSpeed::Fast:
            return GameSpeed::Zippy;
        // Zippy wraps round to Normal, and a value outside the three also lands there, so the
        // button always reaches a known speed.
        case GameSpeed::Zippy:
        default:
            return GameSpeed::Normal;
    }
}

size_t RowsOf(size_t count, size_t perRow) {
    // Division rounded up, so a part-filled last row counts: 5 buttons at 2 to a row give (5 + 1)
    // / 2 = 3. perRow must not be zero.
    return (count + perRow - 1) / perRow;
}

// Lays `buttons` out in rows of `perRow` from `top` down; returns them in order.
std::vector<Platform::Button*> LayOutButtonRows(Effects::Dialog& dialog,
                                                std::vector<AlertButton> buttons, size_t perRow,
                                                float top, float width, float widest) {
    std::vector<Platform::Button*> made;
    float y = top - kButtonHeight / 2;
    for (size_t first = 0; first < buttons.size(); first += perRow) {
        const auto from = buttons.begin() + static_cast<std::ptrdiff_t>(first);
        const auto to =
            buttons.begin() + static_cast<std::ptrdiff_t>(std::min(buttons.size(), first + perRow));
        // Each row is laid out on its own, so a last row with fewer buttons is centred and its
        // buttons may be wider, up to widest.
        const auto row = LayOutButtonRow(dialog, std::vector<AlertButton>(from, to), y, width,
                                         widest, kButtonHeight);
        made.insert(made.end(), row.begin(), row.end());
        y -= kButtonHeight + kButtonGap;
    }
    return made;
}

}  // namespace

GameMenuScene& GameMenuScene::Open(Element& opener, const ShellLinks& links,
                                   const std::optional<RummyLibrary::RummyConfiguration>& game) {
    const Platform::Vec2 window = opener.Root().Size();
    // A square window counts as landscape, since only a height greater than the width selects the
    // upright shape.
    const MenuShape& shape = window.y > window.x ? kUpright : kAcross;
    // The height is not known yet; zero stands in until the sections have been counted and the
    // panel is sized below.
    auto& menu = Effects::OpenDialog<GameMenuScene>(opener, {shape.width, 0});
    menu.links = links;
    Element& panel = *menu.Panel();
    // Sound and Speed must stay the first two entries, because their images and labels are fetched
    // by position after the layout. Sound also needs its icon, as the child "Icon" is used without
    // a check. The other settings appear only when their link is set, so their positions vary.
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
    std::vector<AlertButton> actions;
    // The order matters here too: with a game, Main menu is the second action and is later picked
    // up as actionButtons[1].
    if (game) {
        actions.push_back({"Forfeit", "Forfeit", Effects::ButtonStyle::Danger,
                           [&menu] { menu.ForfeitTapped(); }});
        actions.push_back({"MainMenu", "Main menu", Effects::ButtonStyle::Secondary,
                           [&menu] { menu.ReturnToMainTapped(); }});
    }
    actions.push_back({"Continue", game ? "Resume" : "Close", Effects::ButtonStyle::Primary,
                       [&menu] { menu.GameMenuDone(); }});

    // The panel is as tall as its sections.
    const size_t cardRows = RowsOf(std::size(kDifficulties), shape.cardsPerRow);
    const size_t settingRows = RowsOf(settings.size(), shape.settingsPerRow);
    const float cardsHeight = GameMenuCard::kSize.y * static_cast<float>(cardRows) +
                              kCardGap * static_cast<float>(cardRows - 1);
    const float settingsHeight = kButtonHeight * static_cast<float>(settingRows) +
                                 kButtonGap * static_cast<float>(settingRows - 1);
    // With all five settings a landscape panel is 190 + 250 + 60 + 100 + 60 + 100 + 70 = 830 high.
    // Upright, two card rows take 540 and three setting rows 360, which makes 1380.
    const float height = kHeaderHeight + cardsHeight + kSectionGap + settingsHeight + kSectionGap +
                         kButtonHeight + kMargin;
    panel.SetSize({shape.width, height});
    const float top = height / 2;
    const float rowWidth = shape.width - 2 * kMargin;

    Effects::Label(panel, "Menu", kTitle, {0, top - 80, 0}, {900, 76});
    const GameMode mode =
        game ? game->Variant() : Persistence::GameAccessLayer::GetCurrentGameMode();
    Effects::Label(panel,
                   game ? ModeTitle(mode) + " · " + DifficultyTitle(game->Difficulty())
                        : "Your games of " + ModeTitle(mode),
                   kSubtitle, {0, top - 140, 0}, {rowWidth - 200, 44});
    Platform::Button& close = Effects::MakeButton(panel, "Close", "", Effects::ButtonStyle::Round,
                                                  {96, 96}, {shape.width / 2 - 90, top - 90, 0});
    Effects::Picture(close.GetElement(), "Icon", "Icons/Close", {52, 52}, {0, 2, 0});
    close.onClick.Subscribe(&menu, [&menu] { menu.GameMenuDone(); });

    const Platform::Vec2 step = GameMenuCard::kSize + Platform::Vec2{kCardGap, kCardGap};
    const float cardsTop = top - kHeaderHeight;
    for (size_t i = 0; i < std::size(kDifficulties); ++i) {
        const Difficulty difficulty = kDifficulties[i];
        const auto column = static_cast<float>(i % shape.cardsPerRow);
        const auto row = static_cast<float>(i / shape.cardsPerRow);
        // Columns are spread evenly about the middle: with a step of 320, four cards stand at
        // -480, -160, 160 and 480, and two at -160 and 160. Rows go down by 290.
        const Platform::Vec3 at{(column - static_cast<float>(shape.cardsPerRow - 1) / 2) * step.x,
                                cardsTop - GameMenuCard::kSize.y / 2 - row * step.y, 0};
        // The glow marks the strength of the game in play and reaches 45 beyond the card on each
        // side.
        if (game && game->Difficulty() == difficulty) {
            Effects::Picture(panel, "ThisGame", "UI/Glow-Area",
                             GameMenuCard::kSize + Platform::Vec2{90, 90}, at, kThisGameGlow);
        }
        menu.cards.emplace_back(&GameMenuCard::Build(panel, mode, difficulty, at));
    }

    const float settingsTop = cardsTop - cardsHeight - kSectionGap;
    // Five settings in 1560 come out at about 283 each; two in 860 would be 412 and are held to
    // 300.
    const auto settingButtons = LayOutButtonRows(menu, std::move(settings), shape.settingsPerRow,
                                                 settingsTop, rowWidth, 300);
    Element& sound = settingButtons[0]->GetElement();
    menu.soundImage = sound.Find("Icon")->GetComponent<Platform::Image>();
    menu.soundLabel = sound.Find("Label")->GetComponent<Platform::Text>();
    menu.speedLabel = settingButtons[1]->GetElement().Find("Label")->GetComponent<Platform::Text>();

    // The count is taken before the call because actions is moved from in the same argument list.
    // Used as the row length it puts all actions in one row, and it is at least 1 since Continue
    // is always added.
    const size_t actionCount = actions.size();
    const auto actionButtons =
        LayOutButtonRows(menu, std::move(actions), actionCount,
                         settingsTop - settingsHeight - kSectionGap, rowWidth, 340);
    if (game) {
        menu.mainMenuButton = &actionButtons[1]->GetElement();
        menu.LoadGameConfiguration(*game);
    }
    // The buttons were made with the plain texts "Sound" and "Speed"; these calls replace them
    // with the stored settings.
    menu.RefreshSoundsImage();
    menu.RefreshSpeedLabel();
    PanelFit::Add(menu);
    return menu;
}

void GameMenuScene::LoadGameConfiguration(const RummyLibrary::RummyConfiguration& game) {
    // Holding a configuration is what allows ForfeitTapped and ReturnToMainTapped to act; without
    // one both return at once.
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
    // The setting is stored first and the button then drawn from the stored value, so the two
    // cannot drift apart.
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
    // One screen at a time, and none once the menu is leaving or has given its answer.
    return !screenOpen && !Closing() && !done;
}

void GameMenuScene::OpenClosingScreen(const ShellLinks::Opener& open) {
    if (!open || !MayOpenScreen()) {
        return;
    }
    // Set before the screen is opened, so that a second tap is refused and a callback that runs at
    // once still finds the flag to clear.
    screenOpen = true;
    // The callback may come after the menu has been destroyed, so it holds a Ref and does nothing
    // when that is empty.
    const Platform::Ref<GameMenuScene> self(this);
    open(GetElement(), [self] {
        if (GameMenuScene* menu = self.Get()) {
            menu->screenOpen = false;
            // Coming back from such a screen ends the menu directly through Done, without starting
            // its exit animation.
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
            // Leaving the store without a choice returns to the menu, which can then open a screen
            // again; choosing a theme closes it with the usual animation.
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
    // The event goes out before the close begins, so listeners learn of the forfeit ahead of
    // DialogDone.
    forfeited = true;
    ForfeitSelected.Invoke();
    GameMenuDone();
}

void GameMenuScene::ReturnToMainTapped() {
    if (!configuration || returned || Closing() || screenOpen) {
        return;
    }
    // The flag lets ReturnToMain be raised only once. Unlike a forfeit, this does not close the
    // menu here; that is left to whoever handles the event.
    returned = true;
    ReturnToMain.Invoke();
}

void GameMenuScene::GameMenuDone() {
    // This only starts the exit; DialogDone follows from DismissAnimationDone. After a screen has
    // already ended the menu through Done there is nothing left to close.
    if (!done) {
        Close(kDismissed);
    }
}

void GameMenuScene::Done() {
    if (!done) {
        // Set before the event is raised, so a listener that leads back here cannot raise
        // DialogDone a second time.
        done = true;
        DialogDone.Invoke();
    }
}

void GameMenuScene::DismissAnimationDone() {
    // Does nothing when the menu has already answered, which keeps DialogDone to a single raise on
    // either way out.
    Done();
    Dialog::DismissAnimationDone();
}

}  // namespace Game
