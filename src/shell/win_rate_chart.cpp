/*
 * Draws how many games were won at each difficulty, as a bar and a figure per row. Build lays out
 * the rows once and stores the parts that change in `bars`, with the figures still blank.
 * GameModeSelected then reads the statistics of a mode and fills every row through WinRate and
 * Figure, so it has to be called before the chart says anything. A tap on a row is passed on as
 * DifficultyTapped.
 */
#include "shell/win_rate_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "persistence/statistics_access_layer.h"
#include "platform/scene/button.h"
#include "shell/statistics_style.h"

namespace Shell {

using Platform::Element;
using RummyLibrary::Difficulty;
using RummyLibrary::StatisticType;

namespace {

constexpr float kRowHeight = 50;
constexpr float kTitleWidth = 200;
constexpr float kNameWidth = 160;
constexpr float kBarWidth = 560;
constexpr float kBarHeight = 30;
constexpr float kFigureWidth = 300;
// Narrower than this, the chart's title stands above its rows and the bars take what is left.
constexpr float kTitleBesideWidth = 1200;
constexpr float kGap = 24;

const Effects::TextStyle kChartTitle{
    .size = 34, .color = kHeadingGold, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kRowName{.size = 30,
                                  .font = Platform::FontStyle::Bold,
                                  .alignment = Platform::TextAlignment::MiddleRight,
                                  .wrap = false};
const Effects::TextStyle kRowFigure{
    .size = 30, .alignment = Platform::TextAlignment::MiddleLeft, .wrap = false};

constexpr Platform::Color kRowHover{1, 1, 1, 0.08f};

// A row that takes taps and the keyboard focus, lit faintly when hovered.
Platform::Button& RowButton(Element& parent, const std::string& name, Platform::Vec2 size,
                            Platform::Vec3 at) {
    Element& row = parent.CreateChild(name);
    row.SetSize(size);
    row.SetLocalPosition(at);
    // White with zero alpha, so the row shows nothing until it is hovered or pressed.
    row.AddComponent<Platform::Image>("", Platform::Color{1, 1, 1, 0});
    auto& button = row.AddComponent<Platform::Button>();
    // Starts from the Secondary looks and replaces the four states below; whatever else the looks
    // hold is kept.
    Platform::ButtonLooks looks = Effects::LooksOf(Effects::ButtonStyle::Secondary);
    looks.normal = {"", Platform::Color{1, 1, 1, 0}};
    looks.hovered = {"", kRowHover};
    looks.pressed = {"", kRowHover};
    looks.disabled = looks.normal;
    button.SetLooks(looks);
    return button;
}

}  // namespace

float WinRateChart::WinRate(int32_t won, int32_t played) {
    // No games, or no wins, gives an empty bar, and the division never sees a zero.
    if (played <= 0 || won <= 0) {
        return 0;
    }
    // Divided as double, since float cannot hold every large count exactly. The cap keeps the bar
    // within its track if the wins exceed the games.
    return std::min(1.0f, static_cast<float>(static_cast<double>(won) / played));
}

std::string WinRateChart::Figure(int32_t won, int32_t played) {
    // Having played nothing is told apart from having won nothing: 0 of 3 reads "0%  (0 of 3)".
    if (played <= 0) {
        return "No games yet";
    }
    // Rounded to the nearest whole number, halves upwards: 1 of 8 is 12.5 and shows as 13%, 7 of
    // 12 shows as 58%.
    const auto percent = static_cast<int>(std::lround(WinRate(won, played) * 100));
    return std::to_string(percent) + "%  (" + std::to_string(won) + " of " +
           std::to_string(played) + ")";
}

WinRateChart& WinRateChart::Build(Element& parent, Platform::Vec2 size, Platform::Vec3 at) {
    Element& panel = Effects::Panel(parent, "WinRate", Effects::PanelStyle::Dark, size, at);
    auto& chart = panel.AddComponent<WinRateChart>();
    const float left = -size.x / 2;
    const bool titleAbove = size.x < kTitleBesideWidth;
    const float titleRow = titleAbove ? kRowHeight : 0;
    const std::vector<Difficulty> difficulties = {Difficulty::Easy, Difficulty::Medium,
                                                  Difficulty::Hard, Difficulty::Expert};
    // A title above leaves the rows a margin of 30; a title beside them takes its 200 plus 30 on
    // either side.
    const float rowsLeft = titleAbove ? left + 30 : left + 60 + kTitleWidth;
    const float rowWidth = size.x - (rowsLeft - left) - 30;
    // In a panel 1000 wide the row is 940 and the bar gets 940 - 160 - 300 - 48 = 432. With the
    // title beside the rows the bar keeps its fixed width.
    const float barWidth = titleAbove ? rowWidth - kNameWidth - kFigureWidth - 2 * kGap : kBarWidth;
    // Centres the rows, together with the title when it stands above. With four rows alone they
    // lie at 75, 25, -25 and -75; with the title above they lie at 50, 0, -50 and -100 and the
    // title at 100.
    const float top = (kRowHeight * (static_cast<float>(difficulties.size()) - 1) - titleRow) / 2;
    if (titleAbove) {
        Effects::Label(panel, "Games won", kChartTitle, {0, top + kRowHeight, 0},
                       {size.x - 60, kRowHeight});
    } else {
        Effects::Label(panel, "Games won", kChartTitle, {left + 30 + kTitleWidth / 2, 0, 0},
                       {kTitleWidth, 120});
    }
    for (size_t i = 0; i < difficulties.size(); ++i) {
        const Difficulty difficulty = difficulties[i];
        const float y = top - kRowHeight * static_cast<float>(i);
        // The button is 4 lower than the row's pitch, so the hover lights of neighbouring rows do
        // not touch.
        Platform::Button& button =
            RowButton(panel, "Row" + Game::DifficultyTitle(difficulty), {rowWidth, kRowHeight - 4},
                      {rowsLeft + rowWidth / 2, y, 0});
        Element& row = button.GetElement();
        const float x0 = -rowWidth / 2;
        Effects::Label(row, Game::DifficultyTitle(difficulty), kRowName,
                       {x0 + kNameWidth / 2, 0, 0}, {kNameWidth, kRowHeight});
        // Positions count from the row's centre. In the 940 wide row the name ends at -310, the
        // bar runs from -286 to 146 and the figure from 170 to 470, the row's right edge.
        const float barX = x0 + kNameWidth + kGap + barWidth / 2;
        Effects::Picture(row, "Track", "UI/Bar-Track", {barWidth, kBarHeight}, {barX, 0, 0});
        // Lies exactly over the track; its fill amount decides how much of the track stays
        // visible.
        Element& fill =
            Effects::Picture(row, "Fill", "UI/Bar-Fill", {barWidth, kBarHeight}, {barX, 0, 0});
        Element& figure = Effects::Label(row, "", kRowFigure,
                                         {barX + barWidth / 2 + kGap + kFigureWidth / 2, 0, 0},
                                         {kFigureWidth, kRowHeight});
        chart.bars.push_back({difficulty, fill.GetComponent<Platform::Image>(),
                              figure.GetComponent<Platform::Text>()});
        // `difficulty` is captured by value because the loop's variable is gone by the time of a
        // tap.
        button.onClick.Subscribe(
            &chart, [&chart, difficulty] { chart.DifficultyTapped.Invoke(difficulty); });
    }
    return chart;
}

void WinRateChart::GameModeSelected(RummyLibrary::GameMode mode) {
    for (const Bar& bar : bars) {
        // The counts are read afresh on each call, so calling again with the same mode brings the
        // rows up to date.
        const int32_t played = Persistence::StatisticsAccessLayer::GetStatistic(
            mode, StatisticType::GameCount, bar.difficulty);
        const int32_t won = Persistence::StatisticsAccessLayer::GetStatistic(
            mode, StatisticType::Victory, bar.difficulty);
        if (bar.fill) {
            bar.fill->SetFillAmount(WinRate(won, played));
        }
        if (bar.figure) {
            bar.figure->SetText(Figure(won, played));
        }
    }
}

}  // namespace Shell
