// The card table in both shapes of window: every part of the table and every screen button lies
// inside the window and no two of them overlap, in each of the five scenes, upright at several
// phone shapes mid-game and across at several window sizes with melding mode open and a meld in
// progress; and a window turned from landscape to upright and back moves the parts and the cards
// to the new layout at once, landscape coming back exactly as it was.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "cards/enums.h"
#include "effects/dialog.h"
#include "game/game_dialogs.h"
#include "game/game_scene_script.h"
#include "game_table_fixture.h"
#include "persistence/storage_manager.h"
#include "platform/scene/element.h"
#include "platform/scene/geometry.h"
#include "platform/scene/image.h"
#include "platform/scene/text.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"
#include "table/game_view_layout.h"
#include "table/meld_table_view.h"
#include "table/meld_view.h"
#include "table/table_placement.h"

namespace {

using Platform::Element;
using Platform::Rect;
using Platform::Vec2;
using RummyLibrary::GameMode;
using RummyLibrary::GameSpeed;

constexpr Vec2 kLandscape{1920, 1080};
constexpr float kTolerance = 0.5f;

struct Part {
    std::string name;
    Rect rect;  // in the window's canvas units, origin at its centre
};

// The rectangle of an element in world (canvas) units, from its corners.
Rect WorldRect(const Element& element) {
    const Vec2 half = element.Size() / 2;
    const Platform::Transform3 world = element.WorldTransform();
    float left = 1e9f;
    float right = -1e9f;
    float bottom = 1e9f;
    float top = -1e9f;
    for (const Vec2 corner : {Vec2{-half.x, -half.y}, Vec2{half.x, -half.y}, Vec2{-half.x, half.y},
                              Vec2{half.x, half.y}}) {
        const Platform::Vec3 at = world.ApplyPoint({corner.x, corner.y, 0});
        left = std::min(left, at.x);
        right = std::max(right, at.x);
        bottom = std::min(bottom, at.y);
        top = std::max(top, at.y);
    }
    return {left, bottom, right - left, top - bottom};
}

bool Inside(const Rect& rect, Vec2 window) {
    return rect.x >= -window.x / 2 - kTolerance && rect.y >= -window.y / 2 - kTolerance &&
           rect.x + rect.width <= window.x / 2 + kTolerance &&
           rect.y + rect.height <= window.y / 2 + kTolerance;
}

bool Overlap(const Rect& a, const Rect& b) {
    const Rect both = Rect::Intersection(a, b);
    return both.width > kTolerance && both.height > kTolerance;
}

std::string Describe(const Rect& rect) {
    return "(" + std::to_string(rect.x) + ", " + std::to_string(rect.y) + ") " +
           std::to_string(rect.width) + "x" + std::to_string(rect.height);
}

class TableShapeTest : public GameTableTest {
protected:
    Table::TablePlacement& Placement() { return *View()->GetComponent<Table::TablePlacement>(); }

    Vec2 Window() { return View()->GetElement().Size(); }

    // Everything a player sees or taps on the table, apart from glows and the choices that open
    // over the table (the joker-face choice, the joker confirmation).
    std::vector<Part> Parts() {
        Table::TablePlacement& placement = Placement();
        std::vector<Part> parts;
        const auto add = [&parts](std::string name, const Element* element) {
            if (element != nullptr) {
                parts.push_back({std::move(name), WorldRect(*element)});
            }
        };
        for (size_t seat = 0; seat < placement.seats.size(); ++seat) {
            const Table::TablePlacement::SeatParts& seatParts = placement.seats[seat];
            add("hand " + std::to_string(seat), seatParts.hand.Get());
            add("panel " + std::to_string(seat), seatParts.panel.Get());
        }
        for (size_t index = 0; index < placement.meldTables.size(); ++index) {
            add("meld table " + std::to_string(index), placement.meldTables[index].Get());
        }
        add("stock", placement.stock.Get());
        add("discard pile", placement.discardPile.Get());
        add("inspect button", placement.inspectButton.Get());
        add("meld area", placement.meldArea.Get());
        add("meld discard", placement.meldDiscard.Get());
        add("discard button", placement.discardButton.Get());
        for (size_t index = 0; index < placement.meldingControls.size(); ++index) {
            add("melding control " + std::to_string(index), placement.meldingControls[index].Get());
        }
        add("split label", placement.splitLabel.Get());
        add("player badge", placement.playerBadge.Get());
        add("opponent badge", placement.opponentBadge.Get());
        // The set-aside joker, at the place of each seat that may deal.
        if (const Element* base = placement.jokerBase.Get()) {
            for (size_t seat = 0; seat < placement.seats.size(); ++seat) {
                if (const Element* place = placement.seats[seat].jokerPlace.Get()) {
                    const Rect at = WorldRect(*place);
                    const Vec2 size = base->Size();
                    parts.push_back({"joker place " + std::to_string(seat),
                                     {at.x + at.width / 2 - size.x / 2,
                                      at.y + at.height / 2 - size.y / 2, size.x, size.y}});
                }
            }
        }
        const Element* controls = host->FindByName("Controls");
        for (const char* button : {"Menu", "Hint", "Joker", "Sort"}) {
            add(button, controls != nullptr ? controls->Find(button) : nullptr);
        }
        // Speed's overlay, shown all game long.
        if (const Element* overlay = controls != nullptr ? controls->Find("SpeedOverlay") : nullptr;
            overlay != nullptr && overlay->ActiveInHierarchy()) {
            add("speed overlay", overlay);
        }
        // The cards of a meld being built.
        const std::vector<Table::CardController*> building = View()->MeldFan()->Cards();
        for (size_t index = 0; index < building.size(); ++index) {
            add("meld card " + std::to_string(index), &building[index]->GetElement());
        }
        return parts;
    }

    // Each power badge sits on the corner of its seat's joker place, as designed; the cards of a
    // meld being built lie in the meld area and over each other (checked apart).
    static bool MeantToOverlap(const std::string& a, const std::string& b) {
        const auto pair = [&a, &b](const std::string& x, const std::string& y) {
            return (a == x && b == y) || (a == y && b == x);
        };
        const bool meldCard = a.starts_with("meld card") || b.starts_with("meld card");
        return pair("player badge", "joker place 0") || pair("opponent badge", "joker place 1") ||
               (meldCard && (a == "meld area" || b == "meld area" ||
                             (a.starts_with("meld card") && b.starts_with("meld card"))));
    }

    void ExpectPartsInsideAndApart() {
        const Vec2 window = Window();
        const std::vector<Part> parts = Parts();
        for (const Part& part : parts) {
            EXPECT_TRUE(Inside(part.rect, window))
                << part.name << " at " << Describe(part.rect) << " leaves the " << window.x << "x"
                << window.y << " window";
        }
        for (size_t a = 0; a < parts.size(); ++a) {
            for (size_t b = a + 1; b < parts.size(); ++b) {
                if (!MeantToOverlap(parts[a].name, parts[b].name)) {
                    EXPECT_FALSE(Overlap(parts[a].rect, parts[b].rect))
                        << parts[a].name << " " << Describe(parts[a].rect) << " overlaps "
                        << parts[b].name << " " << Describe(parts[b].rect);
                }
            }
        }
    }

    // The joker confirmation, which opens over the table, lies inside the window and leaves the
    // hand, the user's panel, the screen's buttons and the melding controls free.
    void ExpectJokerConfirmationClear() {
        const Element* controls = host->FindByName("Controls");
        ASSERT_NE(controls, nullptr);
        std::vector<Part> popups;
        for (const char* name : {"JokerConfirmation", "JokerCancel"}) {
            const Element* popup = controls->Find(name);
            ASSERT_NE(popup, nullptr) << name;
            popups.push_back({name, WorldRect(*popup)});
        }
        for (const Part& popup : popups) {
            EXPECT_TRUE(Inside(popup.rect, Window())) << popup.name << Describe(popup.rect);
            for (const Part& part : Parts()) {
                const bool kept = part.name == "hand 0" || part.name == "panel 0" ||
                                  part.name.starts_with("melding control") ||
                                  part.name == "discard button" || part.name == "joker place 0" ||
                                  part.name == "player badge" || part.name == "Menu" ||
                                  part.name == "Hint" || part.name == "Joker" ||
                                  part.name == "Sort";
                if (kept) {
                    EXPECT_FALSE(Overlap(popup.rect, part.rect))
                        << popup.name << " " << Describe(popup.rect) << " covers " << part.name
                        << " " << Describe(part.rect);
                }
            }
        }
    }

    // Every card of the hands, the stock, the pile and the melds stands at its place in its fan
    // and inside the window.
    void ExpectCardsInPlace() {
        const Table::GameView& view = *View();
        const Vec2 window = Window();
        std::vector<const Table::CardFanController*> fans = {view.DeckFan(), view.DrawDiscardFan()};
        for (const auto& hand : view.PlayerHands()) {
            fans.push_back(hand.Get());
        }
        for (const auto& table : view.MeldTables()) {
            for (const Table::MeldView* meld : table->MeldViews()) {
                fans.push_back(meld->cardFan.Get());
            }
        }
        for (const Table::CardFanController* fan : fans) {
            const std::vector<Table::CardController*> cards = fan->Cards();
            for (size_t index = 0; index < cards.size(); ++index) {
                const Element& card = cards[index]->GetElement();
                const Platform::Vec3 at = card.LocalPosition();
                const Platform::Vec3 place =
                    fan->positionForCardAtIndex(static_cast<int32_t>(index));
                EXPECT_NEAR(at.x, place.x, kTolerance) << fan->ToString() << " card " << index;
                EXPECT_NEAR(at.y, place.y, kTolerance) << fan->ToString() << " card " << index;
                EXPECT_TRUE(Inside(WorldRect(card), window))
                    << fan->ToString() << " card " << index << " at " << Describe(WorldRect(card));
            }
        }
    }

    // The joker-face choice, which opens over the user's meld table, lies inside the window and
    // covers only the meld tables and the melding band it stands in for while open: every hand,
    // panel, pile and button stays free, the recall button that closes it too.
    void ExpectJokerChoiceClear() {
        const Rect choice = WorldRect(*Placement().jokerSurface);
        EXPECT_TRUE(Inside(choice, Window())) << "joker choice " << Describe(choice);
        for (const Part& part : Parts()) {
            const bool under = part.name.starts_with("meld table") ||
                               part.name.starts_with("meld card") || part.name == "meld area" ||
                               part.name == "meld discard";
            if (!under) {
                EXPECT_FALSE(Overlap(choice, part.rect))
                    << "joker choice " << Describe(choice) << " covers " << part.name << " "
                    << Describe(part.rect);
            }
        }
    }

    // The cards of the meld being built stand inside the meld area.
    void ExpectMeldCardsInTheArea() {
        const Rect area = WorldRect(*Placement().meldArea);
        for (const Table::CardController* card : View()->MeldFan()->Cards()) {
            Rect rect = WorldRect(card->GetElement());
            rect.x -= area.x + area.width / 2;
            rect.y -= area.y + area.height / 2;
            EXPECT_TRUE(Inside(rect, {area.width, area.height}))
                << card->Card()->ToShortString() << " at "
                << Describe(WorldRect(card->GetElement())) << " leaves the meld area "
                << Describe(area);
        }
    }

    // Runs until `moves` more moves are presented and nothing is being presented.
    void PlayAndSettle(int moves) {
        ASSERT_TRUE(PlayMoves(moves, 600));
        ASSERT_TRUE(host->RunUntil(
            [this] { return !View()->IsPresenting() && !View()->HasWaitingMoves(); }, 60));
    }
};

struct SceneCase {
    GameMode mode;
    Vec2 window;
};

// Every mode in every window.
std::vector<SceneCase> SceneCases(std::initializer_list<GameMode> modes,
                                  std::initializer_list<Vec2> windows) {
    std::vector<SceneCase> cases;
    for (GameMode mode : modes) {
        for (Vec2 window : windows) {
            cases.push_back({mode, window});
        }
    }
    return cases;
}

std::string SceneCaseName(const ::testing::TestParamInfo<SceneCase>& param) {
    return RummyLibrary::EnumName(param.param.mode) + "_" +
           std::to_string(static_cast<int>(param.param.window.x)) + "x" +
           std::to_string(static_cast<int>(param.param.window.y));
}

class UprightSceneTest : public TableShapeTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(UprightSceneTest, PartsLieInsideTheWindowAndApartMidGame) {
    host->SetScreenSize(GetParam().window);
    OpenScreen(GetParam().mode, GameSpeed::Zippy);
    EXPECT_EQ(Placement().Shape(), Table::TableShape::Upright);
    PlayAndSettle(12);
    ExpectPartsInsideAndApart();
    ExpectJokerConfirmationClear();
    ExpectJokerChoiceClear();
    ExpectCardsInPlace();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Scenes, UprightSceneTest,
                         ::testing::ValuesIn(SceneCases(
                             {GameMode::Regular, GameMode::ThreePlayers, GameMode::Partnership,
                              GameMode::Persian, GameMode::DealerGambit},
                             {Vec2{1080, 1920}, Vec2{720, 1280}, Vec2{1080, 2340}})),
                         SceneCaseName);

// Across, on the user's turn with melding mode open and three cards of a meld being built.
class LandscapeMeldingTest : public TableShapeTest,
                             public ::testing::WithParamInterface<SceneCase> {
protected:
    LandscapeMeldingTest() {
        sceneOptions.watch = false;
        Restart();
    }

    // A point of the card that the cards after it in its fan leave free.
    static Vec2 OnCard(const Table::CardController& card) {
        const Platform::Vec3 at = card.GetElement().LocalToWorld({-60, 0, 0});
        return {at.x, at.y};
    }
};

TEST_P(LandscapeMeldingTest, MeldingModeLiesApartFromTheTable) {
    // The modes' introductions already seen, so the cards are dealt at once.
    Persistence::StorageManager::SetLocalFlag(Game::GameSceneScript::kDealerGambitIntroFlag, true);
    Persistence::StorageManager::SetLocalFlag(Game::GameSceneScript::kPersianIntroFlag, true);
    host->SetScreenSize(GetParam().window);
    OpenScreen(GetParam().mode, GameSpeed::Zippy);
    EXPECT_EQ(Placement().Shape(), Table::TableShape::Landscape);
    ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(RummyLibrary::GameStage::Draw); }, 600));
    host->RunFor(0.5);
    host->Tap(OnCard(*View()->DeckFan()->LastCard()));
    ASSERT_TRUE(host->RunUntil([this] { return UsersTurn(RummyLibrary::GameStage::Meld); }, 60));
    host->RunFor(0.6);
    for (int card = 0; card < 3; ++card) {
        host->Tap(OnCard(*View()->ActiveHandFan()->Cards().front()));
        host->RunFor(0.6);
    }
    ASSERT_EQ(View()->MeldFan()->Count(), 3);
    ASSERT_TRUE(View()->baseMeldImage->ActiveInHierarchy());
    ExpectPartsInsideAndApart();
    ExpectMeldCardsInTheArea();
    ExpectJokerConfirmationClear();
    ExpectJokerChoiceClear();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Scenes, LandscapeMeldingTest,
                         ::testing::ValuesIn(SceneCases(
                             {GameMode::Regular, GameMode::Speed, GameMode::ThreePlayers,
                              GameMode::Partnership, GameMode::Persian, GameMode::DealerGambit},
                             {kLandscape, Vec2{1280, 720}, Vec2{2400, 1080}, Vec2{1280, 960}})),
                         SceneCaseName);

class TurnedTableTest : public TableShapeTest, public ::testing::WithParamInterface<GameMode> {};

TEST_P(TurnedTableTest, TurningTheWindowLaysTheTableOutAgainAndBack) {
    OpenScreen(GetParam(), GameSpeed::Zippy);
    PlayAndSettle(10);
    const std::vector<Part> landscape = Parts();

    host->SetScreenSize({1080, 1920});
    host->Step();
    EXPECT_EQ(Placement().Shape(), Table::TableShape::Upright);
    EXPECT_EQ(Window(), (Vec2{1080, 1920}));
    ExpectPartsInsideAndApart();
    ExpectCardsInPlace();

    host->SetScreenSize(kLandscape);
    host->Step();
    EXPECT_EQ(Placement().Shape(), Table::TableShape::Landscape);
    const std::vector<Part> back = Parts();
    ASSERT_EQ(back.size(), landscape.size());
    for (size_t index = 0; index < back.size(); ++index) {
        EXPECT_EQ(back[index].rect, landscape[index].rect)
            << back[index].name << " " << Describe(back[index].rect) << ", before "
            << Describe(landscape[index].rect);
    }
    ExpectCardsInPlace();
    // The game goes on on the table turned back.
    PlayAndSettle(6);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

INSTANTIATE_TEST_SUITE_P(Modes, TurnedTableTest,
                         ::testing::Values(GameMode::Regular, GameMode::Partnership,
                                           GameMode::DealerGambit),
                         [](const ::testing::TestParamInfo<GameMode>& param) {
                             return RummyLibrary::EnumName(param.param);
                         });

// The table's own dialogs, opened in an upright window mid-game: each panel lies inside the
// window, and what it shows (labels, pictures, the cards of the pile) inside the panel.
TEST_F(TableShapeTest, TheTableDialogsFitTheirPanelsAndTheWindow) {
    struct Case {
        const char* name;
        std::function<void(Game::GameDialogs&, const RummyLibrary::RummyBoard&)> open;
    };
    const Case cases[] = {
        {"discard inspection",
         [](Game::GameDialogs& dialogs, const RummyLibrary::RummyBoard& board) {
             dialogs.ShowDiscardInspection(*board.DiscardPile(), [] {});
         }},
        {"joker selection",
         [](Game::GameDialogs& dialogs, const RummyLibrary::RummyBoard&) {
             dialogs.ShowJokerSelection([](RummyLibrary::JokerType) {});
         }},
    };
    host->SetScreenSize({1080, 1920});
    OpenScreen(GameMode::DealerGambit, GameSpeed::Zippy);
    PlayAndSettle(8);
    const Vec2 window = Window();
    Element& controls = *host->FindByName("Controls");
    for (const Case& c : cases) {
        c.open(*Controller()->dialogs, *View()->Board());
        host->RunFor(1);
        const std::vector<Effects::Dialog*> open =
            controls.GetComponentsInChildren<Effects::Dialog>(false);
        ASSERT_FALSE(open.empty()) << c.name;
        const Element& panel = *open.back()->Panel();
        const Rect frame = WorldRect(panel);
        EXPECT_TRUE(Inside(frame, window)) << c.name << " at " << Describe(frame);
        // Contents within the panel, measured from its centre.
        const Vec2 size{frame.width, frame.height};
        const Platform::Vec3 centre = panel.WorldPosition();
        std::vector<const Element*> shown;
        for (const Platform::Image* image : panel.GetComponentsInChildren<Platform::Image>()) {
            shown.push_back(&image->GetElement());
        }
        for (const Platform::Text* text : panel.GetComponentsInChildren<Platform::Text>()) {
            shown.push_back(&text->GetElement());
        }
        for (const Element* element : shown) {
            Rect rect = WorldRect(*element);
            rect.x -= centre.x;
            rect.y -= centre.y;
            EXPECT_TRUE(Inside(rect, size))
                << c.name << ": " << element->Name() << " at " << Describe(rect) << " in a panel "
                << size.x << "x" << size.y;
        }
        open.back()->Close(Effects::Dialog::kDismissed);
        host->RunFor(1);
    }
}

}  // namespace
