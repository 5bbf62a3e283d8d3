// Dialogs that arrange their panel differently in an upright window (a phone held upright): the
// game-over dialog puts its picture above the score table, the difficulty panel stands its four
// cards in two rows, the statistics put the mode wheel above the chart and the strip, the help
// stands its tabs in two rows over a tall page. At every window shape the panel lies inside the
// window, its parts inside the panel and clear of each other, and turning the window back
// restores the landscape panel. Upright, the statistics' and the help's text is as large on the
// screen as across a 1920x1080 window, on the menus' canvas and on the game screens' alike, and
// their tabs and wheel answer taps where they are drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "card_scene_fixture.h"
#include "effects/dialog.h"
#include "game/game_over_scene.h"
#include "persistence/storage_manager.h"
#include "platform/core/key_value_store.h"
#include "platform/scene/text.h"
#include "rules/rummy_board.h"
#include "rules/rummy_configuration.h"
#include "rules/score_card.h"
#include "shell/difficulty_options.h"
#include "shell/instructions_dialog.h"
#include "shell/statistics_dialog.h"

namespace {

using Platform::Element;
using Platform::Vec2;

constexpr double kEntrance = 0.6;

struct Box {
    float left, right, bottom, top;
};

// Where `element` stands in the window, in canvas units.
Box BoxOf(const Element& element) {
    // In the parent's space.
    const Platform::Rect local = element.LocalRect();
    Box box{1e9f, -1e9f, 1e9f, -1e9f};
    for (const float x : {local.x, local.x + local.width}) {
        for (const float y : {local.y, local.y + local.height}) {
            const Platform::Vec3 at = element.Parent()->LocalToWorld({x, y, 0});
            box = {std::min(box.left, at.x), std::max(box.right, at.x), std::min(box.bottom, at.y),
                   std::max(box.top, at.y)};
        }
    }
    return box;
}

// The first element under `root` named `name` or whose text starts with it.
const Element* Part(const Element& root, const std::string& name) {
    for (const Element* child : root.ChildrenSnapshot()) {
        const auto* text = child->GetComponent<Platform::Text>();
        if (child->Name() == name || (text != nullptr && text->GetText().starts_with(name))) {
            return child;
        }
        if (const Element* found = Part(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

std::ostream& operator<<(std::ostream& out, const Box& b) {
    return out << "[" << b.left << ".." << b.right << " x " << b.bottom << ".." << b.top << "]";
}

bool Inside(const Box& inner, const Box& outer) {
    constexpr float kSlack = 0.5f;
    return inner.left >= outer.left - kSlack && inner.right <= outer.right + kSlack &&
           inner.bottom >= outer.bottom - kSlack && inner.top <= outer.top + kSlack;
}

bool Overlap(const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.bottom < b.top && b.bottom < a.top;
}

struct ArrangedDialog {
    std::string name;
    std::function<Effects::Dialog&(Element& opener)> open;
    // The parts that must stand clear of each other, by name under the panel.
    std::vector<std::string> parts;
};

class UprightDialogsTest : public CardSceneTest {
protected:
    void SetUp() override {
        Platform::KeyValueStore::SetShared(Platform::KeyValueStore::InMemory());
        storage = std::make_unique<Persistence::StorageManager>();
    }

    // A finished three-seat game, so the score table has its widest shape.
    static RummyLibrary::RummyBoardPtr FinishedBoard() {
        auto board = std::make_shared<RummyLibrary::RummyBoard>(
            std::make_shared<RummyLibrary::RummyConfiguration>(
                RummyLibrary::GameMode::ThreePlayers));
        auto card = std::make_shared<RummyLibrary::ScoreCard>(3);
        auto score = std::make_shared<RummyLibrary::HandScore>(3);
        score->SetMeldPoints({60, 10, 20});
        score->SetHandPoints({0, 30, 15});
        card->RecordHandScore(score);
        board->SetStage(RummyLibrary::GameStage::GameOver);
        card->SetWinner(0);
        board->SetScoreCard(card);
        return board;
    }

    std::unique_ptr<Persistence::StorageManager> storage;
};

TEST_F(UprightDialogsTest, UprightThePanelIsRearrangedInsideTheWindowAndTurnsBack) {
    const auto board = FinishedBoard();
    const std::vector<ArrangedDialog> dialogs = {
        {"game over",
         [&board](Element& at) -> Effects::Dialog& {
             return Game::GameOverScene::Open(at, *board);
         },
         {"WonImage", "Game over", "+", "Rows", "Continue"}},
        {"difficulty panel",
         [](Element& at) -> Effects::Dialog& {
             return Shell::DifficultyOptions::Open(at, RummyLibrary::GameMode::Regular);
         },
         {"Mode", "Regular", "Choose your opponents", "Cards", "Back"}},
        {"statistics",
         [](Element& at) -> Effects::Dialog& { return Shell::StatisticsDialog::Open(at); },
         {"Statistics", "Close", "GameTypeSelector", "Tap for the next mode", "WinRate",
          "ScrollArea"}},
        {"help",
         [](Element& at) -> Effects::Dialog& { return Shell::InstructionsDialog::Open(at); },
         {"Help", "Close", "TabOverview", "TabHow to Play", "TabGame Types", "TabScoring",
          "TabOnline", "TabCredits", "Frame"}},
    };
    for (const ArrangedDialog& dialog : dialogs) {
        SCOPED_TRACE(dialog.name);
        host.SetScreenSize({1920, 1080});
        Effects::Dialog& opened = dialog.open(table);
        host.RunFor(kEntrance);
        Element& panel = *opened.Panel();
        const Vec2 landscape = panel.Size();
        for (const Vec2 screen : {Vec2{1080, 1920}, Vec2{720, 1280}, Vec2{1920, 1080}}) {
            SCOPED_TRACE(std::to_string(screen.x) + "x" + std::to_string(screen.y));
            host.SetScreenSize(screen);
            host.RunFor(kEntrance);
            const bool upright = screen.y > screen.x;
            EXPECT_EQ(panel.Size().y > panel.Size().x, upright);
            if (!upright) {
                EXPECT_EQ(panel.Size().x, landscape.x);
                EXPECT_EQ(panel.Size().y, landscape.y);
            }
            const Vec2 window = canvas.Size();
            EXPECT_TRUE(
                Inside(BoxOf(panel), {-window.x / 2, window.x / 2, -window.y / 2, window.y / 2}))
                << BoxOf(panel) << window.x << "," << window.y;
            std::vector<Box> boxes;
            for (const std::string& name : dialog.parts) {
                const Element* part = Part(panel, name);
                ASSERT_NE(part, nullptr) << name;
                boxes.push_back(BoxOf(*part));
                EXPECT_TRUE(Inside(boxes.back(), BoxOf(panel)))
                    << name << boxes.back() << BoxOf(panel);
            }
            for (size_t a = 0; a < boxes.size(); ++a) {
                for (size_t b = a + 1; b < boxes.size(); ++b) {
                    EXPECT_FALSE(Overlap(boxes[a], boxes[b]))
                        << dialog.parts[a] << " and " << dialog.parts[b] << boxes[a] << boxes[b];
                }
            }
        }
        Platform::Destroy(&opened.GetElement());
        host.Step();
    }
}

// Screen pixels per unit of an element's own space: its world scale times the canvas's scale.
float PixelsPerUnit(const Element& element, const Platform::Canvas& canvas) {
    const Platform::Vec3 a = element.LocalToWorld({0, 0, 0});
    const Platform::Vec3 b = element.LocalToWorld({0, 1, 0});
    return std::hypot(b.x - a.x, b.y - a.y) * canvas.ScaleFactor();
}

bool Under(const Element& element, const Element& ancestor) {
    for (const Element* at = &element; at != nullptr; at = at->Parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

TEST_F(UprightDialogsTest, UprightTheStatisticsAndTheHelpReadAsLargeAsAcrossAndAnswerTaps) {
    auto& surface = *canvas.GetComponent<Platform::Canvas>();
    // The menus' canvas, 1920 units across at any shape, then the game screens', upright 1080.
    for (const bool gameScreen : {false, true}) {
        SCOPED_TRACE(gameScreen ? "game screen" : "menu");
        surface.SetUprightReferenceResolution(gameScreen ? std::optional<Vec2>(Vec2{1080, 1920})
                                                         : std::nullopt);
        host.SetScreenSize({1080, 1920});
        host.Step();

        Shell::InstructionsDialog& help = Shell::InstructionsDialog::Open(table);
        host.RunFor(kEntrance);
        for (const Platform::Text* text : help.Panel()->GetComponentsInChildren<Platform::Text>()) {
            EXPECT_GE(PixelsPerUnit(text->GetElement(), surface), 0.95f) << text->GetText();
        }
        for (const Shell::InstructionsType type :
             {Shell::InstructionsType::Credits, Shell::InstructionsType::GameTypes,
              Shell::InstructionsType::Scoring, Shell::InstructionsType::Overview}) {
            const Element* tab =
                help.Panel()->Find("Tab" + Shell::InstructionsDialog::TabTitle(type));
            ASSERT_NE(tab, nullptr);
            host.Tap(tab->WorldPosition().XY());
            host.RunFor(0.2);
            EXPECT_EQ(help.Selected(), type) << Shell::InstructionsDialog::TabTitle(type);
        }
        Platform::Destroy(&help.GetElement());
        host.Step();

        Shell::StatisticsDialog& statistics = Shell::StatisticsDialog::Open(table);
        host.RunFor(kEntrance);
        ASSERT_TRUE(statistics.gameTypeSelector);
        const Shell::StatisticsGameTypeSelector& wheel = *statistics.gameTypeSelector;
        for (const Platform::Text* text :
             statistics.Panel()->GetComponentsInChildren<Platform::Text>()) {
            // The wheel's other modes stand smaller and faint beside the chosen one, as designed.
            const Element& element = text->GetElement();
            if (Under(element, wheel.GetElement()) &&
                !Under(element, *wheel.boxes[Shell::StatisticsGameTypeSelector::mid])) {
                continue;
            }
            EXPECT_GE(PixelsPerUnit(element, surface), 0.95f) << text->GetText();
        }
        const int before = statistics.gameTypeSelector->current;
        host.Tap(statistics.gameTypeSelector->GetElement().WorldPosition().XY());
        host.RunFor(0.5);
        EXPECT_EQ(statistics.gameTypeSelector->current, (before + 1) % 6);
        Platform::Destroy(&statistics.GetElement());
        host.Step();
    }
}

}  // namespace
