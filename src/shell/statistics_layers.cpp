/*
 * Sums the stored counts of games, wins and losses over a list of difficulties and shows the
 * result on a card's two layers. TotalsOf asks StatisticsAccessLayer anew on each call; Show and
 * Hide only switch the layers and hold no totals. Layers and labels that are not set are skipped.
 */
#include "shell/statistics_layers.h"

#include <string>

#include "persistence/statistics_access_layer.h"

namespace Shell {

using Persistence::StatisticsAccessLayer;
using RummyLibrary::Difficulty;
using RummyLibrary::StatisticType;

GameTotals TotalsOf(RummyLibrary::GameMode mode, std::initializer_list<Difficulty> difficulties) {
    GameTotals totals;
    for (Difficulty difficulty : difficulties) {
        totals.games +=
            StatisticsAccessLayer::GetStatistic(mode, StatisticType::GameCount, difficulty);
        totals.won += StatisticsAccessLayer::GetStatistic(mode, StatisticType::Victory, difficulty);
        totals.lost += StatisticsAccessLayer::GetStatistic(mode, StatisticType::Loss, difficulty);
    }
    return totals;
}

GameTotals TotalsOf(RummyLibrary::GameMode mode) {
    return TotalsOf(mode,
                    {Difficulty::Easy, Difficulty::Medium, Difficulty::Hard, Difficulty::Expert});
}

void StatisticsLayers::Show(const GameTotals& totals) const {
    if (neverPlayedLayer) {
        // The games count alone picks the layer, so games 2 with won 0 and lost 0 still shows the
        // statistics.
        neverPlayedLayer->SetActive(totals.games == 0);
    }
    if (gameStatsLayer) {
        gameStatsLayer->SetActive(totals.games != 0);
    }
    if (wonLabel) {
        wonLabel->SetText(std::to_string(totals.won));
    }
    if (lostLabel) {
        lostLabel->SetText(std::to_string(totals.lost));
    }
}

void StatisticsLayers::Hide() const {
    for (const auto& layer : {neverPlayedLayer, gameStatsLayer}) {
        if (layer) {
            layer->SetActive(false);
        }
    }
}

}  // namespace Shell
