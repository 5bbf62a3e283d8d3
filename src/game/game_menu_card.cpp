/*
 * Builds a card from stacked layers of equal size and shows at most one of them: the figures, the
 * not-played note or the lock. Build creates the elements and stores references to them, Start
 * settles the lock and reads the first figures, and from then on statistics events, an unlock
 * notification or a change of mode lead back to ReloadStatistics. That method reads isLocked, so
 * the lock has to be settled before it runs. Subscriptions last only while the card is enabled,
 * and OnEnable catches up on what was missed.
 */
#include "game/game_menu_card.h"

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "persistence/statistics_access_layer.h"
#include "progression/currency_manager.h"

namespace Game {

using Persistence::StatisticsAccessLayer;
using Platform::Element;
using Progression::CurrencyManager;
using RummyLibrary::Difficulty;
using RummyLibrary::StatisticType;

namespace {

const Effects::TextStyle kTitle{.size = 34,
                                .color = Platform::Color::White(),
                                .font = Platform::FontStyle::Bold,
                                .wrap = false};
const Effects::TextStyle kCaption{.size = 26, .color = {1, 1, 1, 0.8f}, .wrap = false};
const Effects::TextStyle kFigure{.size = 54,
                                 .color = Platform::Color::White(),
                                 .font = Platform::FontStyle::Bold,
                                 .wrap = false};
const Effects::TextStyle kNote{.size = 28, .color = Effects::kInkColour};

constexpr float kColumnX = 62;  // the won and lost columns, either side of the middle

Element& Layer(Element& card, const char* name) {
    Element& layer = card.CreateChild(name);
    layer.SetSize(GameMenuCard::kSize);
    return layer;
}

}  // namespace

GameMenuCard& GameMenuCard::Build(Element& parent, RummyLibrary::GameMode mode,
                                  Difficulty difficulty, Platform::Vec3 at) {
    Element& element = Effects::Panel(parent, "Card" + DifficultyTitle(difficulty),
                                      Effects::PanelStyle::Inset, kSize, at);
    auto& card = element.AddComponent<GameMenuCard>();
    card.gameVariant = mode;
    card.difficulty = difficulty;
    card.baseImage = element.GetComponent<Platform::Image>();
    const float top = kSize.y / 2;
    Effects::Label(element, DifficultyTitle(difficulty), kTitle, {0, top - 42, 0},
                   {kSize.x - 30, 50});

    Element& stats = Layer(element, "Stats");
    card.gameStatsLayer = &stats;
    for (const float x : {-kColumnX, kColumnX}) {
        // The loop visits -62 and then 62, so the sign of x tells the won column on the left from
        // the lost one on the right.
        const bool won = x < 0;
        Effects::Label(stats, won ? "Won" : "Lost", kCaption, {x, 20, 0}, {120, 36});
        Platform::Text& figure = *Effects::Label(stats, "0", kFigure, {x, -40, 0}, {130, 70})
                                      .GetComponent<Platform::Text>();
        (won ? card.wonLabel : card.lostLabel) = &figure;
    }

    Element& neverPlayed = Layer(element, "NeverPlayed");
    card.neverPlayedLayer = &neverPlayed;
    Effects::Label(neverPlayed, "Not played yet", kNote, {0, -20, 0}, {kSize.x - 40, 90});

    // Cards of the other strengths keep an empty lockedLayer, which is how Start knows to leave
    // them unlocked.
    if (difficulty == Difficulty::Expert) {
        Element& locked = Layer(element, "Locked");
        card.lockedLayer = &locked;
        Effects::Picture(locked, "Lock", "Icons/Lock", {72, 72}, {0, 0, 0}, Effects::kInkColour);
        Effects::Label(locked, "Locked", kNote, {0, -70, 0}, {kSize.x - 40, 40});
    }
    return card;
}

void GameMenuCard::OnEnable() {
    StatisticsAccessLayer::PlayerExperienceUpdated.Subscribe(this, [this] { ReloadStatistics(); });
    // Before Start has run there is nothing to refresh, as Start does the first load itself.
    // Later, isLocked in the condition means that enabling a card again can open it but cannot
    // lock one that was open; calling Lock also restores the observer that OnDisable removed from
    // a card still locked.
    if (started) {
        // The figures may have changed while the card was away.
        Lock(isLocked && !CurrencyManager::IsPurchaseUnlocked(RummyLibrary::UnlockType::Expert));
        ReloadStatistics();
    }
}

void GameMenuCard::Start() {
    started = true;
    if (lockedLayer) {
        Lock(!CurrencyManager::IsPurchaseUnlocked(RummyLibrary::UnlockType::Expert));
    }
    ReloadStatistics();
}

void GameMenuCard::OnDisable() {
    StatisticsAccessLayer::PlayerExperienceUpdated.Unsubscribe(this);
    Platform::NotificationManager::RemoveObserver(this);
}

void GameMenuCard::Lock(bool locked) {
    isLocked = locked;
    if (lockedLayer) {
        lockedLayer->SetActive(locked);
    }
    // Removing first keeps the card registered at most once however often Lock(true) is called,
    // and leaves an open card with no observer.
    Platform::NotificationManager::RemoveObserver(this);
    if (locked) {
        Platform::NotificationManager::AddObserver(CurrencyManager::GameModeUnlockedNotification,
                                                   this, &GameMenuCard::OnGameModeUnlocked);
    }
}

void GameMenuCard::OnGameModeUnlocked(const Platform::Notification&) {
    // The notification is not taken as proof that Expert was the mode unlocked; the purchase
    // itself is asked for.
    if (CurrencyManager::IsPurchaseUnlocked(RummyLibrary::UnlockType::Expert)) {
        // The lock goes first because ReloadStatistics shows a layer only when isLocked is false.
        Lock(false);
        ReloadStatistics();
    }
}

int32_t GameMenuCard::GetStatistic(StatisticType type) const {
    return StatisticsAccessLayer::GetStatistic(gameVariant, type, difficulty);
}

void GameMenuCard::ReloadStatistics() {
    // Whether the card counts as played rests on the number of games, not on wins or losses. With
    // 5 games the figures show, with 0 the note does, and while locked both stay hidden although
    // the background sprite still follows the count.
    const bool played = GetStatistic(StatisticType::GameCount) != 0;
    if (baseImage) {
        baseImage->SetSprite(played ? statsSprite : neverPlayedSprite);
    }
    if (gameStatsLayer) {
        gameStatsLayer->SetActive(played && !isLocked);
    }
    if (neverPlayedLayer) {
        neverPlayedLayer->SetActive(!played && !isLocked);
    }
    if (wonLabel) {
        wonLabel->SetText(std::to_string(GetStatistic(StatisticType::Victory)));
    }
    if (lostLabel) {
        lostLabel->SetText(std::to_string(GetStatistic(StatisticType::Loss)));
    }
}

void GameMenuCard::UpdateGameMode(RummyLibrary::GameMode mode) {
    // The same mode again needs no reload, since the statistics event already keeps the figures
    // current.
    if (mode != gameVariant) {
        gameVariant = mode;
        ReloadStatistics();
    }
}

}  // namespace Game
