/*
 * Builds and fills the alert for a new level. Open lays out the panel with empty labels, and Start
 * later plays the sound and writes the level and its coins into them. The button only asks the
 * dialog to close; listeners hear of it through AlertDone when the exit animation has ended.
 */
#include "game/level_up_alert.h"

#include <string>

#include "effects/party.h"
#include "effects/screen_helpers.h"
#include "game/alert_layout.h"
#include "platform/scene/engine_core.h"
#include "progression/player_manager.h"
#include "rules/game_enums.h"

namespace Game {

using Platform::Element;

namespace {

constexpr Platform::Vec2 kPanelSize{1000, 640};

const Effects::TextStyle kLevel{.size = 96,
                                .color = Platform::Color::White(),
                                .font = Platform::FontStyle::Bold,
                                .wrap = false};
const Effects::TextStyle kCoins{.size = 44,
                                .color = Effects::kInkColour,
                                .font = Platform::FontStyle::Bold,
                                .alignment = Platform::TextAlignment::MiddleLeft,
                                .wrap = false};

// Stars thrown up from behind the level badge while the alert is open.
void AddStars(Element& parent, Platform::Vec3 at) {
    Element& stars = parent.CreateChild("Stars");
    stars.SetLocalPosition(at);
    stars.SetSize({80, 20});
    auto& burst = stars.AddComponent<Effects::Party>();
    burst.Creator.Sprite = "Icons/Star";
    burst.Creator.MaxParticles = 24;
    burst.Spawner.Burst = true;
    burst.Spawner.PopPopDelay = 1.8f;
    burst.Mover.Speed = {560, true};
    burst.Mover.Direction = {0, 1};
    burst.Mover.DirectionDelta = {0.9f, 0.3f};
    burst.Mover.Throttle = 0.985f;
    // Pulls down against the upward launch direction, so the stars rise, slow and fall back.
    burst.Mover.Gravity = {0, -900};
    burst.Shaper.Size = {30, true};
    burst.Shaper.RotationSpeed = {240, true};
    burst.Mixer.Colour = {1, 0.85f, 0.35f, 1};
    burst.Fader.FadeIn = {0.05f};
    burst.Fader.Delay = {0.6f, true};
    burst.Fader.FadeOut = {0.5f};
}

}  // namespace

LevelUpAlert& LevelUpAlert::Open(Element& opener) {
    auto& alert = Effects::OpenDialog<LevelUpAlert>(opener, kPanelSize);
    // The button's callback holds the alert by reference, so the alert has to live as long as the
    // button can be tapped. The empty second text leaves the body free for the badge and the
    // coins.
    Element& body = LayOutAlert(alert, {"Level up!", ""},
                                {{"Continue", "Continue", Effects::ButtonStyle::Primary,
                                  [&alert] { alert.ContinueSelected(); }}},
                                kPanelSize);
    // Added before the badge so that the stars come out from behind it. Their source at y 40 lies
    // 20 units below the badge's centre at y 60.
    AddStars(body, {0, 40, 0});
    Element& badge = Effects::Picture(body, "Badge", "UI/Badge-Score", {230, 150}, {0, 60, 0});
    alert.levelLabel =
        Effects::Label(badge, "", kLevel, {0, 4, 0}, {210, 130}).GetComponent<Platform::Text>();
    Element& coins = body.CreateChild("Coins");
    coins.SetLocalPosition({0, -85, 0});
    // The coin is centred at -60 and 64 wide, so it ends at x -28. The amount's box is centred at
    // 60 and 170 wide, so it begins at -25, and its left alignment keeps the figure 3 units from
    // the coin however many digits it has.
    Effects::Picture(coins, "Coin", "Icons/Coin", {64, 64}, {-60, 0, 0});
    alert.currencyLabel =
        Effects::Label(coins, "", kCoins, {60, 0, 0}, {170, 64}).GetComponent<Platform::Text>();
    return alert;
}

void LevelUpAlert::Start() {
    GetEngine().PlaySound(RummyLibrary::EnumName(RummyLibrary::Sounds::LevelUp));
    // Read once and used for both labels, so the coins shown always belong to the level shown.
    const int32_t level = Progression::PlayerManager::GetCurrentLevel();
    if (levelLabel) {
        levelLabel->SetText(std::to_string(level));
    }
    if (currencyLabel) {
        currencyLabel->SetText("+" +
                               std::to_string(Progression::PlayerManager::GetCoinsForLevel(level)));
    }
}

void LevelUpAlert::ContinueSelected() {
    // Only starts the exit; AlertDone follows from DismissAnimationDone, the same path that a
    // close by the back key takes.
    Close(kContinued);
}

void LevelUpAlert::DismissAnimationDone() {
    // Listeners are told first, while the base class still has its own end of the dismissal to
    // carry out.
    AlertDone.Invoke();
    Dialog::DismissAnimationDone();
}

}  // namespace Game
