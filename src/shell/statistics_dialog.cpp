/*
 * Puts together the mode wheel, the win-rate chart and the card strip, and keeps the last two on
 * the wheel's mode. Open makes the lasting parts and hands Arrange to PanelFit; Arrange sizes them
 * and makes the chart; Start adds the strip. A mode travels as an index: the selector raises
 * GameTypeChanged, GameModeSelected looks the mode up in kModes, and the cards and chart are told
 * of it. A tap on the chart goes to the strip instead, which glides to that difficulty.
 */
#include "shell/statistics_dialog.h"

#include <string>

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "game/panel_fit.h"
#include "persistence/game_access_layer.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/engine_core.h"
#include "platform/scene/image.h"
#include "rules/rummy_configuration.h"

namespace Shell {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameMode;

namespace {

const Effects::TextStyle kModeName{.size = 30,
                                   .color = Effects::kInkColour,
                                   .font = Platform::FontStyle::Bold,
                                   .alignment = Platform::TextAlignment::MiddleLeft};
const Effects::TextStyle kHint{.size = 26, .color = {0.25f, 0.2f, 0.15f, 0.7f}};

constexpr Vec2 kModeCardSize{360, 170};
constexpr Vec2 kHintSize{340, 40};

// Where the dialog's parts go. Across: the mode wheel at the left, the chart and the strip of
// cards beside it. Upright (a phone held upright): the wheel on top, a shorter one, then the
// chart and the strip, each as wide as the panel, so the panel fits the window at the size the
// text reads best.
struct Arrangement {
    Vec2 panel;
    ShellDialog::HeaderPlace header;
    Vec3 selector;
    Vec2 selectorSize;
    Vec3 chart;
    Vec2 chartSize;
    Vec3 strip;
    Vec2 stripSize;
};

// Positions are the parts' centres, counted from the panel's centre. Here the chart spans y 150 to
// 380 and the strip -470 to 130, which leaves 20 units between them, so a change to one size
// affects its neighbours.
constexpr Arrangement kAcross{.panel = StatisticsDialog::kPanelSize,
                              .header = ShellDialog::kAcrossHeader,
                              .selector = {-690, -30, 0},
                              .selectorSize = {360, 800},
                              .chart = {190, 265, 0},
                              .chartSize = {1340, 230},
                              .strip = {190, -170, 0},
                              .stripSize = {1340, 600}};
constexpr Arrangement kUpright{.panel = StatisticsDialog::kUprightPanelSize,
                               .header = {{0, 740, 0}, {700, 80}, {430, 745, 0}},
                               .selector = {0, 430, 0},
                               .selectorSize = {360, 520},
                               .chart = {0, -30, 0},
                               .chartSize = {940, 300},
                               .strip = {0, -500, 0},
                               .stripSize = {940, 600}};

// The order has to match the numeric values of GameMode: Start casts the current mode to an index
// for the wheel, and GameModeSelected turns an index back into a mode through this table.
constexpr GameMode kModes[] = {GameMode::Regular, GameMode::ThreePlayers,
                               GameMode::Speed,   GameMode::Partnership,
                               GameMode::Persian, GameMode::DealerGambit};

// The mode wheel: its slots' boxes (the middle one drawn last, over the others), one card per
// mode and a button over all of it that turns the wheel.
StatisticsGameTypeSelector& BuildSelector(Element& panel) {
    Element& container = panel.CreateChild("GameTypeSelector");
    container.AddComponent<Platform::Image>("", Platform::Color{1, 1, 1, 0});
    auto& selector = container.AddComponent<StatisticsGameTypeSelector>();
    selector.container = &container;
    const char* names[] = {"Top", "Middle", "Bottom", "Back"};
    for (int slot : {StatisticsGameTypeSelector::bak, StatisticsGameTypeSelector::top,
                     StatisticsGameTypeSelector::bot, StatisticsGameTypeSelector::mid}) {
        Element& box = container.CreateChild(names[slot]);
        // Stored by slot number, which differs from the order in which the boxes are created.
        selector.boxes[static_cast<size_t>(slot)] = &box;
    }
    for (GameMode mode : kModes) {
        Element& card = Effects::Panel(*selector.boxes[StatisticsGameTypeSelector::bak],
                                       "Mode" + RummyLibrary::EnumName(mode),
                                       Effects::PanelStyle::Paper, kModeCardSize);
        Effects::Picture(card, "Picture", Game::ModePicture(mode), {120, 120}, {-110, 0, 0});
        Effects::Label(card, Game::ModeTitle(mode), kModeName, {60, 0, 0}, {210, 140});
        auto& group = card.AddComponent<Platform::CanvasGroup>();
        group.SetAlpha(0);
        selector.card.emplace_back(&card, 0, false, Vec3{}, 0.0f, Vec3{1, 1, 1}, &group);
    }
    auto& button = container.AddComponent<Platform::Button>();
    Platform::ButtonLooks looks = Effects::LooksOf(Effects::ButtonStyle::Secondary);
    // The button covers the cards, so its normal look is fully clear, and hovering or pressing
    // adds just a faint white.
    looks.normal = {"", Platform::Color{1, 1, 1, 0}};
    looks.hovered = {"", Platform::Color{1, 1, 1, 0.12f}};
    looks.pressed = looks.hovered;
    looks.disabled = looks.normal;
    button.SetLooks(looks);
    button.onClick.Subscribe(&selector, [&selector] { selector.HandleCycle(); });
    return selector;
}

}  // namespace

StatisticsDialog& StatisticsDialog::Open(Element& opener) {
    auto& dialog = Effects::OpenDialog<StatisticsDialog>(opener, kPanelSize);
    Element& panel = *dialog.Panel();
    dialog.BuildHeader("Statistics");

    dialog.gameTypeSelector = &BuildSelector(panel);
    dialog.selectorHint = &Effects::Label(panel, "Tap for the next mode", kHint, {}, kHintSize);
    Element& area = panel.CreateChild("ScrollArea");
    dialog.scrollArea = &area;
    // Registered last, because Arrange uses the wheel, the hint and the scroll area without
    // checking that they exist. The strip is not among them: Start builds it.
    Game::PanelFit::Add(dialog, [&dialog](bool upright) { dialog.Arrange(upright); });
    return dialog;
}

void StatisticsDialog::Arrange(bool upright) {
    const Arrangement& shape = upright ? kUpright : kAcross;
    Element& panel = *Panel();
    panel.SetSize(shape.panel);
    PlaceHeader(shape.header);
    Element& selector = gameTypeSelector->GetElement();
    selector.SetSize(shape.selectorSize);
    selector.SetLocalPosition(shape.selector);
    for (const auto& box : gameTypeSelector->boxes) {
        box->SetSize(shape.selectorSize);
    }
    // The slot offsets come from the wheel's height, so this has to follow SetSize. Once the
    // selector has started, it also places the cards again and raises GameTypeChanged.
    gameTypeSelector->LayOut();
    // Just under the wheel.
    const float hintY = shape.selector.y - (shape.selectorSize.y + kHintSize.y) / 2 - 2;
    selectorHint->SetLocalPosition({shape.selector.x, hintY, 0});
    // The chart and the strip are laid out for their width: made again for the new one.
    if (winRateChart) {
        Platform::Destroy(&winRateChart->GetElement());
    }
    winRateChart = &WinRateChart::Build(panel, shape.chartSize, shape.chart);
    winRateChart->DifficultyTapped.Subscribe(this, [this](RummyLibrary::Difficulty value) {
        // Looked up when the tap comes, because the strip is missing before Start and is replaced
        // by a later Arrange.
        if (cardView) {
            cardView->DifficultySelected(value);
        }
    });
    scrollArea->SetSize(shape.stripSize);
    scrollArea->SetLocalPosition(shape.strip);
    // Before Start there is no strip, so the area is just sized, ready for BuildStrip.
    if (cardView) {
        Platform::Destroy(&cardView->GetElement());
        BuildStrip();
        GameModeSelected(gameTypeSelector->current);
    }
}

void StatisticsDialog::BuildStrip() {
    // The viewport is the area's current size, so Arrange must have set it before this runs.
    cardView = &StatisticsCardView::Build(*scrollArea, scrollArea->Size());
    // Opens on the difficulty the player plays now.
    cardView->ShowDifficulty(RummyLibrary::RummyConfiguration().Difficulty());
}

void StatisticsDialog::Start() {
    BuildStrip();
    const GameMode mode = Persistence::GameAccessLayer::GetCurrentGameMode();
    // Done before subscribing, so the event it raises does not reach this dialog;
    // InitializeGameMode asks for the first figures instead.
    gameTypeSelector->MoveToIndex(static_cast<int>(mode));
    gameTypeSelector->GameTypeChanged.Subscribe(this,
                                                [this](int value) { GameModeSelected(value); });
    StartRoutine(InitializeGameMode(mode));
}

Platform::Routine StatisticsDialog::InitializeGameMode(GameMode variant) {
    // A card's own Start shows a new configuration's mode. Waiting a frame lets such Starts go
    // first, so that the mode given here is the one that stays.
    co_await Platform::WaitFrame();
    GameModeSelected(static_cast<int>(variant));
}

void StatisticsDialog::GameModeSelected(int mode) {
    // With six modes, 0 to 5 are accepted; another index leaves the shown figures as they are.
    if (mode < 0 || mode >= static_cast<int>(std::size(kModes))) {
        return;
    }
    const GameMode variant = kModes[mode];
    if (cardView) {
        cardView->GameModeSelected(variant);
    }
    if (winRateChart) {
        winRateChart->GameModeSelected(variant);
    }
}

}  // namespace Shell
