// The sort button of the game screen: a tap orders the user's hand by rank when it stands by
// suit and by suit again after that, on the user's turn only (greyed out at other times, as the
// hint's button is); and in every table scene, at
// 1920x1080, 1280x720 and upright at 1080x1920, once the cards are dealt, the button covers
// nothing the table draws (cards, panels, piles, drop areas, buttons, in every mode of the turn).

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "cards/card_collection.h"
#include "game/game_scene_script.h"
#include "game_table_fixture.h"
#include "persistence/storage_manager.h"
#include "platform/scene/button.h"
#include "platform/scene/element.h"
#include "platform/scene/highlight.h"
#include "platform/scene/image.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"

namespace {

using Platform::Element;
using Platform::Vec2;
using Platform::Vec3;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;
using RummyLibrary::GameStage;

struct Box {
    float left, bottom, right, top;
    bool Overlaps(const Box& other) const {
        return left < other.right && other.left < right && bottom < other.top && other.bottom < top;
    }
};

Box WorldBox(const Element& element) {
    const Vec2 half = element.Size() * 0.5f;
    const Vec3 a = element.LocalToWorld({-half.x, -half.y, 0});
    const Vec3 b = element.LocalToWorld({half.x, half.y, 0});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

class SortButtonTest : public GameTableTest {
protected:
    SortButtonTest() {
        sceneOptions.watch = false;
        Restart();
    }

    Element& SortButton() const {
        Element* sort = host->FindByName("Sort");
        EXPECT_NE(sort, nullptr);
        return *sort;
    }

    void TapSort() {
        const Vec3 at = SortButton().LocalToWorld({0, 0, 0});
        host->Tap({at.x, at.y});
        host->RunFor(0.6);
    }

    std::string UsersHand() const {
        return View()->Board()->HandOf(RummyLibrary::PlayerId::One)->ToShortString();
    }
};

std::string Sorted(const CardLibrary::CardCollection& hand, CardLibrary::CardSort sort) {
    CardLibrary::CardCollection cards(hand);
    cards.Sort(sort);
    return cards.ToShortString();
}

TEST_F(SortButtonTest, ATapOrdersTheHandByRankThenBySuitOnTheUsersTurnOnly) {
    OpenScreen(GameMode::Regular, GameSpeed::Zippy);
    ASSERT_TRUE(host->RunUntil([this] { return View()->Board() != nullptr; }, 10));
    // The computer's turn, or the deal: the hand stays as it is.
    const std::string dealt = UsersHand();
    if (!UsersTurn(GameStage::Draw)) {
        // Greyed out, the hint's button too, while the turn is not the user's.
        for (const char* name : {"Sort", "Hint"}) {
            EXPECT_FALSE(host->FindByName(name)->GetComponent<Platform::Button>()->Interactable())
                << name;
        }
        TapSort();
        EXPECT_EQ(UsersHand(), dealt);
    }
    ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(GameStage::Draw); }, 600));
    host->Step();
    for (const char* name : {"Sort", "Hint"}) {
        EXPECT_TRUE(host->FindByName(name)->GetComponent<Platform::Button>()->Interactable())
            << name;
    }
    const auto& hand = *View()->Board()->HandOf(RummyLibrary::PlayerId::One);
    ASSERT_EQ(UsersHand(), Sorted(hand, CardLibrary::CardSort::SuitRank));
    TapSort();
    EXPECT_EQ(UsersHand(), Sorted(hand, CardLibrary::CardSort::RankSuit));
    EXPECT_TRUE(View()->Board()->PlayerSort());
    // The fan shows the board's order.
    std::string shown;
    for (const auto* card : View()->ActiveHandFan()->Cards()) {
        shown += (shown.empty() ? "" : ",") + card->Card()->ToShortString();
    }
    EXPECT_EQ(shown, UsersHand());
    TapSort();
    EXPECT_EQ(UsersHand(), Sorted(hand, CardLibrary::CardSort::SuitRank));
    EXPECT_FALSE(View()->Board()->PlayerSort());
    EXPECT_TRUE(problems.empty()) << problems.front();
}

struct Window {
    const char* name;
    Vec2 size;
};

// Each table scene's mode in each window.
class SortButtonPlaceTest : public SortButtonTest,
                            public ::testing::WithParamInterface<std::tuple<GameMode, Window>> {};

// Whether `element` is drawn as a part of the table the button must keep clear of: a picture
// that is not a glow (glows are soft halos behind what they light: the highlights, a hinted
// card's glow), not see-through, not the felt or a surface stretched over the whole table, and
// not the button itself.
bool IsSolidPart(const Element& element, const Element& sort, const Box& window) {
    for (const Element* up = &element; up != nullptr; up = up->Parent()) {
        if (up == &sort || up->GetComponent<Platform::Highlight>() != nullptr) {
            return false;
        }
    }
    const auto* image = element.GetComponent<Platform::Image>();
    if (image == nullptr || image->Sprite().empty() || image->Sprite().starts_with("UI/Glow-") ||
        image->GetColor().a < 0.05f) {
        return false;
    }
    const Box box = WorldBox(element);
    return box.right - box.left < (window.right - window.left) * 0.9f;
}

void Walk(const Element& element, const std::function<void(const Element&)>& visit) {
    visit(element);
    for (size_t index = 0; index < element.ChildCount(); ++index) {
        Walk(*element.Child(index), visit);
    }
}

TEST_P(SortButtonPlaceTest, TheButtonCoversNothingTheTableDraws) {
    const auto& [mode, window] = GetParam();
    // The modes' introductions already seen, so the cards are dealt at once.
    Persistence::StorageManager::SetLocalFlag(Game::GameSceneScript::kDealerGambitIntroFlag, true);
    Persistence::StorageManager::SetLocalFlag(Game::GameSceneScript::kPersianIntroFlag, true);
    host->SetScreenSize(window.size);
    OpenScreen(mode, GameSpeed::Zippy);
    ASSERT_TRUE(host->RunUntil(
        [this] {
            const Table::GameView* view = View();
            return view->Board() != nullptr && view->PlayerHands().front()->Count() > 0 &&
                   !view->IsPresenting();
        },
        60));
    const Element& sort = SortButton();
    const Box button = WorldBox(sort);
    const Element& root = sort.Root();
    const Box screen = WorldBox(root);
    EXPECT_TRUE(button.left >= screen.left && button.right <= screen.right &&
                button.bottom >= screen.bottom && button.top <= screen.top)
        << "the button leaves the window";
    // Every part of the table, shown now or in another mode of the turn (melding, choosing a
    // joker's face), and the screen's other buttons.
    std::vector<std::string> covered;
    const auto check = [&](const Element& element) {
        if (IsSolidPart(element, sort, screen) && WorldBox(element).Overlaps(button)) {
            covered.push_back(element.Name());
        }
    };
    Walk(View()->GetElement(), check);
    for (const char* name : {"Menu", "Hint", "Joker", "JokerConfirmation", "JokerCancel"}) {
        const Element* part = host->FindByName(name);
        ASSERT_NE(part, nullptr) << name;
        Walk(*part, check);
    }
    EXPECT_TRUE(covered.empty()) << "covers " << ::testing::PrintToString(covered);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, SortButtonPlaceTest,
    ::testing::Combine(::testing::Values(GameMode::Regular, GameMode::ThreePlayers,
                                         GameMode::Partnership, GameMode::Persian,
                                         GameMode::DealerGambit),
                       ::testing::Values(Window{"1920x1080", {1920, 1080}},
                                         Window{"1280x720", {1280, 720}},
                                         Window{"Upright1080x1920", {1080, 1920}})),
    [](const ::testing::TestParamInfo<std::tuple<GameMode, Window>>& param) {
        return std::string(RummyLibrary::EnumName(std::get<0>(param.param))) +
               std::get<1>(param.param).name;
    });

}  // namespace
