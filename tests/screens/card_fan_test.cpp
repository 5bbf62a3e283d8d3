#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "card_scene_fixture.h"
#include "cards/card_collection.h"
#include "table/card_fan_controller.h"

namespace {

using Table::CardAlignment;
using Table::CardController;
using Table::CardFanController;

using Platform::Vec3;

class CardFanTest : public CardSceneTest {
protected:
    CardFanTest() {
        fanElement.SetLocalPosition({0, -300, 0});
        fanElement.SetSize({800, 240});
        fanElement.AddComponent<Platform::Image>("UI/DropArea");
        fan.alignment = CardAlignment::Left;
        fan.spacing = 100;
    }

    // Views of the cards, added to the fan and laid out at once.
    std::vector<CardController*> Deal(const std::vector<std::string>& cards) {
        std::vector<CardController*> views;
        for (const std::string& card : cards) {
            views.push_back(&View(card));
            fan.Add(views.back());
        }
        fan.RearrangeCards(false);
        return views;
    }

    static std::string Order(const CardFanController& fan) { return fan.ToString(); }

    Platform::Element& fanElement = table.CreateChild("HandFan");
    CardFanController& fan = fanElement.AddComponent<CardFanController>();
};

TEST_F(CardFanTest, AnEmptyFanAnswersNothing) {
    fan.RearrangeCards(true);
    EXPECT_EQ(fan.Count(), 0);
    EXPECT_EQ(fan.LastCard(), nullptr);
    EXPECT_EQ(fan.ControllerForLocation(0, -300), nullptr);
    EXPECT_EQ(fan.ComputeCardArea(), CardLibrary::Rectangle());
    EXPECT_EQ(fan.ComputeFrame(), CardLibrary::Rectangle(-400, -420, 800, 240));
    EXPECT_EQ(fan.ToString(), "[CardFanController: Cards=]");
}

TEST_F(CardFanTest, RefersToViewsWithoutOwningThem) {
    fan.cardScale = 0.75f;
    CardController& ace = View("AS");
    CardController& king = View("KH");
    fan.Add(&ace);
    fan.Add(&king);
    fan.Add(&ace);  // already there
    EXPECT_EQ(Order(fan), "[CardFanController: Cards=AS,KH]");
    EXPECT_EQ(ace.GetElement().LocalScale(), (Vec3{0.75f, 0.75f, 0.75f}));
    EXPECT_EQ(fan.LastCard(), &king);

    fan.Remove(&ace);
    host.Step();
    EXPECT_FALSE(fan.Contains(&ace));
    EXPECT_TRUE(ace.GetElement().IsLive());  // still on the table

    // A view destroyed elsewhere drops out of the list.
    fan.Add(&ace);
    const Platform::Ref<CardController> kingRef(&king);
    king.Destroy();
    host.Step();
    EXPECT_FALSE(kingRef);
    EXPECT_EQ(Order(fan), "[CardFanController: Cards=AS]");

    // Only Clear destroys views.
    const Platform::Ref<CardController> aceRef(&ace);
    fan.Clear();
    host.Step();
    EXPECT_EQ(fan.Count(), 0);
    EXPECT_FALSE(aceRef);
}

TEST_F(CardFanTest, LaysOutInListOrderWhichIsDrawingOrder) {
    const auto views = Deal({"2C", "3C", "4C"});
    // Left fan: frame from x = -400, card width 160.
    const std::vector<float> expected = {-320, -220, -120};
    for (size_t i = 0; i < views.size(); ++i) {
        EXPECT_EQ(views[i]->GetElement().LocalPosition(), (Vec3{expected[i], -300, 0}));
        EXPECT_EQ(fan.positionForCardAtIndex(static_cast<int32_t>(i)),
                  (Vec3{expected[i], -300, 0}));
    }
    EXPECT_LT(views[0]->GetElement().SiblingIndex(), views[1]->GetElement().SiblingIndex());
    EXPECT_LT(views[1]->GetElement().SiblingIndex(), views[2]->GetElement().SiblingIndex());

    // Animated: the cards slide there over cardSpeed seconds.
    fan.alignment = CardAlignment::Center;
    fan.cardSpeed = 0.3f;
    fan.RearrangeCards(true);
    host.Step(17);
    EXPECT_NE(views[0]->GetElement().LocalPosition().x, -100);
    host.Step();
    EXPECT_EQ(views[0]->GetElement().LocalPosition(), (Vec3{-100, -300, 0}));
    EXPECT_EQ(views[2]->GetElement().LocalPosition(), (Vec3{100, -300, 0}));
}

TEST_F(CardFanTest, FindsTheTopmostCardUnderAPointEdgesIncluded) {
    const auto views = Deal({"5D", "6D", "7D"});
    // Card frames: x from -400 to -240, -300 to -140, -200 to -40; y from -412 to -188.
    struct Probe {
        float x;
        float y;
        int expected;  // index into views, -1 for none
    };
    for (const Probe& p :
         {Probe{-399, -300, 0}, Probe{-400, -412, 0}, Probe{-300, -300, 1}, Probe{-240, -188, 1},
          Probe{-200, -300, 2}, Probe{-40, -188, 2}, Probe{-39.9f, -300, -1},
          Probe{-300, -187.9f, -1}, Probe{-400.1f, -300, -1}}) {
        CardController* found = fan.ControllerForLocation(p.x, p.y);
        EXPECT_EQ(found, p.expected < 0 ? nullptr : views[static_cast<size_t>(p.expected)])
            << p.x << "," << p.y;
    }
    EXPECT_TRUE(fan.ContainsPoint(400, -180));
    EXPECT_FALSE(fan.ContainsPoint(400.5f, -180));
}

TEST_F(CardFanTest, ADroppedCardIsInsertedWhereItLies) {
    const auto views = Deal({"8S", "9S", "10S", "JS"});
    // Drop the jack between the 8 (x -320) and the 9 (x -220).
    CardController* jack = views[3];
    jack->GetElement().SetLocalPosition({-270, -150, 0});
    EXPECT_EQ(fan.InsertCardAtLocation(jack), 1);
    EXPECT_EQ(Order(fan), "[CardFanController: Cards=8S,JS,9S,10S]");
    host.RunFor(fan.cardSpeed);
    EXPECT_EQ(jack->GetElement().LocalPosition(), (Vec3{-220, -300, 0}));
    EXPECT_EQ(views[1]->GetElement().LocalPosition(), (Vec3{-120, -300, 0}));
    EXPECT_EQ(views[2]->GetElement().LocalPosition(), (Vec3{-20, -300, 0}));

    // A card from elsewhere dropped past the end joins as the last card.
    CardController& queen = View("QS");
    queen.GetElement().SetLocalPosition({300, -200, 0});
    EXPECT_EQ(fan.InsertCardAtLocation(&queen), 4);
    EXPECT_EQ(queen.GetElement().LocalScale(), (Vec3{1, 1, 1}));
}

TEST_F(CardFanTest, SortsLikeACollectionWithStrangersFirst) {
    const auto views = Deal({"AH", "2H", "3H", "4H"});
    CardLibrary::CardCollection hand;
    hand.AppendCard(views[3]->Card()->Copy());  // a copy finds the view by unique id
    hand.AppendCard(views[0]->Card());
    hand.AppendCard(views[2]->Card());
    fan.SortFromCollection(hand, false);
    EXPECT_EQ(Order(fan), "[CardFanController: Cards=2H,4H,AH,3H]");
    EXPECT_EQ(views[1]->GetElement().LocalPosition().x, -320);
    EXPECT_EQ(fan.ControllerForCard(views[3]->Card()->Copy()), views[3]);
    EXPECT_EQ(fan.ControllerForCard(std::make_shared<CardLibrary::PlayingCard>("4H")), nullptr);
}

TEST_F(CardFanTest, OverlapTestsUseTheFanFrameAndTheOtherCards) {
    const auto views = Deal({"5H", "6H"});
    // The second card sticks out above the frame: the merged area reaches up to y = 52.
    views[1]->GetElement().SetLocalPosition({-220, -60, 0});
    CardController& dragged = View("7H");
    struct Case {
        Vec3 position;
        bool overlaps;
        bool coveredBy60;
    };
    for (const Case& c : {
             Case{{0, -300, 0}, true, true},     // inside the frame
             Case{{0, -100, 0}, true, true},     // across the frame's top, inside the area
             Case{{-220, 150, 0}, true, false},  // meets the raised card only, 14 of 224 high
             Case{{-220, -20, 0}, true, true},   // 184 of 224 inside the area
             Case{{470, -300, 0}, true, false},  // 10 of 160 wide inside the frame
             Case{{480, -300, 0}, true, false},  // touches the frame's right edge
             Case{{300, 200, 0}, false, false},  // far away
         }) {
        dragged.GetElement().SetLocalPosition(c.position);
        EXPECT_EQ(fan.OverlapsCard(&dragged), c.overlaps) << c.position.x << "," << c.position.y;
        EXPECT_EQ(fan.OverlapsCard(&dragged, 0.6), c.coveredBy60)
            << c.position.x << "," << c.position.y;
    }
    // A card of the fan is not measured against itself.
    views[1]->GetElement().SetLocalPosition({-220, 300, 0});
    EXPECT_FALSE(fan.OverlapsCard(views[1]));
    EXPECT_FALSE(fan.OverlapsCard(views[1], 0.1));
}

TEST_F(CardFanTest, HidesItsPlaceholderWhenItStartsUnlessDebugging) {
    Platform::Element& debugged = table.CreateChild("DebugFan");
    debugged.AddComponent<Platform::Image>("UI/DropArea");
    debugged.AddComponent<CardFanController>().debugModeEnabled = true;
    Platform::Element& bare = table.CreateChild("BareFan");
    bare.AddComponent<CardFanController>();
    host.Step();
    EXPECT_FALSE(fanElement.ActiveSelf());
    EXPECT_TRUE(debugged.ActiveSelf());
    EXPECT_TRUE(bare.ActiveSelf());

    // Hidden, the fan still lays cards out.
    const auto views = Deal({"9C", "10C"});
    EXPECT_EQ(views[1]->GetElement().LocalPosition(), (Vec3{-220, -300, 0}));
    fan.SetCardsActive(false);
    EXPECT_FALSE(views[0]->GetElement().ActiveSelf());
    fan.SetCardsActive(true);
    EXPECT_TRUE(views[1]->GetElement().ActiveSelf());
}

}  // namespace
