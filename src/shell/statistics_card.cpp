/*
 * Lays out a card of number labels and fills them from the statistics store. Build makes the
 * labels showing "0" and keeps a reference to each figure; Start and UpdateGameMode both end in
 * DifficultySelected, which reads the figures again and rewrites the labels. The card's own
 * difficulty links them: Build sets it, DifficultySelected replaces it and UpdateGameMode passes
 * it back in.
 */
#include "shell/statistics_card.h"

#include <cstdint>

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "persistence/statistics_access_layer.h"
#include "rules/rummy_configuration.h"
#include "shell/statistics_style.h"

namespace Shell {

using Platform::Element;
using Platform::Vec3;
using RummyLibrary::Difficulty;
using RummyLibrary::GameMode;
using RummyLibrary::StatisticType;

namespace {

constexpr float kColumnX = 145;
constexpr float kRowsTop = 100;
constexpr float kRowHeight = 62;
// Positions count from the card's centre. The badges span y -260 to -90, which clears the lowest
// row (centre -24, reaching down to -52) and stays above the card's lower edge at -280.
constexpr float kBadgeY = -175;
constexpr Platform::Vec2 kBadgeSize{270, 170};

// A caption and its figure on one row of a column; returns the figure's text.
Platform::Ref<Platform::Text> Row(Element& card, const char* caption, float columnX, int row) {
    // Row 0 is the top one and each further row is 62 lower: row 2 sits at 100 - 124 = -24.
    const float y = kRowsTop - kRowHeight * static_cast<float>(row);
    Effects::Label(card, caption, kStatCaption, {columnX - 40, y, 0}, {190, 50});
    return Effects::Label(card, "0", kStatFigure, {columnX + 85, y, 0}, {110, 56})
        .GetComponent<Platform::Text>();
}

// A record set apart in gold: a caption over a large figure; returns the figure's text.
Platform::Ref<Platform::Text> Badge(Element& card, const char* name, const char* caption, float x) {
    Element& badge = Effects::Panel(card, name, Effects::PanelStyle::Paper, kBadgeSize,
                                    {x, kBadgeY, 0}, kRecordTint);
    // Both labels are children of the badge, so their offsets count from its centre, not the
    // card's.
    Effects::Label(badge, caption, kRecordCaption, {0, 45, 0}, {250, 44});
    return Effects::Label(badge, "0", kRecordFigure, {0, -22, 0}, {250, 80})
        .GetComponent<Platform::Text>();
}

void Show(const Platform::Ref<Platform::Text>& label, int64_t value) {
    // A label that is gone or was never set is skipped, and the remaining figures still get
    // written.
    if (label) {
        label->SetText(std::to_string(value));
    }
}

}  // namespace

StatisticsCard& StatisticsCard::Build(Element& parent, Difficulty difficulty) {
    Element& element = Effects::Panel(parent, "Card" + Game::DifficultyTitle(difficulty),
                                      Effects::PanelStyle::Dark, kSize);
    auto& card = element.AddComponent<StatisticsCard>();
    // Has to be set before the card's Start runs, because Start loads the figures for the
    // difficulty stored here.
    card.difficulty = difficulty;
    Effects::Label(element, Game::DifficultyTitle(difficulty), kCardTitle, {0, 225, 0}, {540, 64});
    Effects::Label(element, "Games", kColumnHeading, {-kColumnX, 165, 0}, {260, 44});
    Effects::Label(element, "Hands", kColumnHeading, {kColumnX, 165, 0}, {260, 44});
    card.gamesPlayedLabel = Row(element, "Played", -kColumnX, 0);
    card.gamesWonLabel = Row(element, "Won", -kColumnX, 1);
    card.gamesLostLabel = Row(element, "Lost", -kColumnX, 2);
    card.handsPlayedLabel = Row(element, "Played", kColumnX, 0);
    card.handsWonLabel = Row(element, "Won", kColumnX, 1);
    card.handsLostLabel = Row(element, "Lost", kColumnX, 2);
    card.highScoreLabel = Badge(element, "HighScore", "High score", -kColumnX);
    card.bestHandLabel = Badge(element, "BestHand", "Best hand", kColumnX);
    return card;
}

void StatisticsCard::Start() {
    const RummyLibrary::RummyConfiguration configuration;
    UpdateGameMode(configuration.Variant());
}

void StatisticsCard::DifficultySelected(GameMode mode, Difficulty value) {
    // Kept so that a later UpdateGameMode stays at this difficulty; StatisticsCardView::IndexOf
    // also finds the card by it.
    difficulty = value;
    auto read = [mode, value](StatisticType type) {
        return Persistence::StatisticsAccessLayer::GetStatistic(mode, type, value);
    };
    // Held in locals because hands lost is worked out from them: 20 played and 12 won show 8 lost.
    const int32_t handsPlayed = read(StatisticType::HandsCount);
    const int32_t handsWon = read(StatisticType::HandsWon);
    Show(gamesPlayedLabel, read(StatisticType::GameCount));
    Show(gamesWonLabel, read(StatisticType::Victory));
    Show(gamesLostLabel, read(StatisticType::Loss));
    Show(handsPlayedLabel, handsPlayed);
    Show(handsWonLabel, handsWon);
    // Wide enough for any two stored values, so a damaged store cannot overflow it.
    Show(handsLostLabel, static_cast<int64_t>(handsPlayed) - handsWon);
    Show(highScoreLabel, read(StatisticType::HighScore));
    Show(bestHandLabel, read(StatisticType::BestHand));
}

}  // namespace Shell
