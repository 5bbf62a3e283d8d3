// Dialogs that arrange their panel differently in an upright window (a phone held upright): the
// game-over dialog puts its picture above the score table, the difficulty panel stands its four
// cards in two rows. At every window shape the panel lies inside the window, its parts inside the
// panel and clear of each other, and turning the window back restores the landscape panel.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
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

}  // namespace
