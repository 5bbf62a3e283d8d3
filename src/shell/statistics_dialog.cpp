#include "shell/statistics_dialog.h"

#include <string>

#include "effects/screen_helpers.h"
#include "game/mode_titles.h"
#include "persistence/game_access_layer.h"
#include "platform/scene/button.h"
#include "platform/scene/canvas_group.h"
#include "platform/scene/image.h"
#include "rules/rummy_configuration.h"

namespace Shell {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameMode;

namespace {

const Effects::TextStyle kTitle{
    .size = 60, .color = Effects::kInkColour, .font = Platform::FontStyle::Bold};
const Effects::TextStyle kModeName{.size = 30,
                                   .color = Effects::kInkColour,
                                   .font = Platform::FontStyle::Bold,
                                   .alignment = Platform::TextAlignment::MiddleLeft};
const Effects::TextStyle kHint{.size = 26, .color = {0.25f, 0.2f, 0.15f, 0.7f}};

constexpr Vec3 kSelectorAt{-690, -30, 0};
constexpr Vec2 kSelectorSize{360, 800};
constexpr Vec2 kModeCardSize{360, 170};
constexpr Vec3 kChartAt{190, 265, 0};
constexpr Vec2 kChartSize{1340, 230};
constexpr Vec3 kStripAt{190, -170, 0};
constexpr Vec2 kStripSize{1340, 600};

constexpr GameMode kModes[] = {GameMode::Regular, GameMode::ThreePlayers,
                               GameMode::Speed,   GameMode::Partnership,
                               GameMode::Persian, GameMode::DealerGambit};

// The mode wheel: its slots' boxes (the middle one drawn last, over the others), one card per
// mode and a button over all of it that turns the wheel.
StatisticsGameTypeSelector& BuildSelector(Element& panel) {
    Element& container = panel.CreateChild("GameTypeSelector");
    container.SetSize(kSelectorSize);
    container.SetLocalPosition(kSelectorAt);
    container.AddComponent<Platform::Image>("", Platform::Color{1, 1, 1, 0});
    auto& selector = container.AddComponent<StatisticsGameTypeSelector>();
    selector.container = &container;
    const char* names[] = {"Top", "Middle", "Bottom", "Back"};
    for (int slot : {StatisticsGameTypeSelector::bak, StatisticsGameTypeSelector::top,
                     StatisticsGameTypeSelector::bot, StatisticsGameTypeSelector::mid}) {
        Element& box = container.CreateChild(names[slot]);
        box.SetSize(kSelectorSize);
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
    looks.normal = {"", Platform::Color{1, 1, 1, 0}};
    looks.hovered = {"", Platform::Color{1, 1, 1, 0.12f}};
    looks.pressed = looks.hovered;
    looks.disabled = looks.normal;
    button.SetLooks(looks);
    button.onClick.Subscribe(&selector, [&selector] { selector.HandleCycle(); });
    Effects::Label(panel, "Tap for the next mode", kHint,
                   {kSelectorAt.x, kSelectorAt.y - kSelectorSize.y / 2 - 10, 0}, {340, 40});
    return selector;
}

}  // namespace

StatisticsDialog& StatisticsDialog::Open(Element& opener) {
    auto& dialog = Effects::OpenDialog<StatisticsDialog>(opener, kPanelSize);
    Element& panel = *dialog.Panel();
    Effects::Label(panel, "Statistics", kTitle, {0, 440, 0}, {900, 80});
    Platform::Button& close = Effects::MakeButton(panel, "Close", "", Effects::ButtonStyle::Round,
                                                  {100, 100}, {830, 445, 0});
    Effects::Picture(close.GetElement(), "Icon", "Icons/Close", {64, 64}, {0, 4, 0},
                     Effects::kInkColour);
    close.onClick.Subscribe(&dialog, [&dialog] { dialog.DismissSelected(); });

    dialog.gameTypeSelector = &BuildSelector(panel);
    dialog.winRateChart = &WinRateChart::Build(panel, kChartSize, kChartAt);
    Element& area = panel.CreateChild("ScrollArea");
    area.SetSize(kStripSize);
    area.SetLocalPosition(kStripAt);
    dialog.scrollArea = &area;
    return dialog;
}

void StatisticsDialog::Start() {
    if (scrollArea) {
        cardView = &StatisticsCardView::Build(*scrollArea, scrollArea->Size());
        // Opens on the difficulty the player plays now.
        cardView->ShowDifficulty(RummyLibrary::RummyConfiguration().Difficulty());
    }
    if (winRateChart) {
        winRateChart->DifficultyTapped.Subscribe(this, [this](RummyLibrary::Difficulty value) {
            if (cardView) {
                cardView->DifficultySelected(value);
            }
        });
    }
    const GameMode mode = Persistence::GameAccessLayer::GetCurrentGameMode();
    if (gameTypeSelector) {
        gameTypeSelector->MoveToIndex(static_cast<int>(mode));
        gameTypeSelector->GameTypeChanged.Subscribe(this,
                                                    [this](int value) { GameModeSelected(value); });
    }
    StartRoutine(InitializeGameMode(mode));
}

Platform::Routine StatisticsDialog::InitializeGameMode(GameMode variant) {
    co_await Platform::WaitFrame();
    GameModeSelected(static_cast<int>(variant));
}

void StatisticsDialog::GameModeSelected(int mode) {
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
