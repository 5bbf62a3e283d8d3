/*
 * Loads each preview scene into a headless engine and checks what is drawn and how it changes over
 * a few seconds. Load has to come first, as it steps once and makes the scene active; Run then
 * advances frames, adds the sprites it sees to the shared set drawn, and lets the test look at the
 * scene after each frame. Short-lived states are caught in that callback and asserted afterwards.
 * ExpectCleanRunWithRealSprites belongs at the end, because it judges the log and the sprites
 * gathered so far.
 */
#include "shell/preview_scenes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "effects/party.h"
#include "effects/pop.h"
#include "effects/shadow.h"
#include "platform/core/log.h"
#include "platform/core/resources.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "table/card_controller.h"
#include "table/card_fan_controller.h"

namespace {

using Effects::Party;
using Effects::Pop;
using Effects::Shadow;
using Shell::kPreviewCardsScene;
using Shell::kPreviewEffectsScene;
using Shell::kPreviewFansScene;
using Shell::RegisterPreviewScenes;
using Table::CardController;
using Table::CardFanController;

class PreviewScenesTest : public ::testing::Test {
protected:
    PreviewScenesTest() {
        // The assets root is shared by the whole process, so the destructor clears it again for
        // tests that run later.
        Platform::Resources::SetAssetsRoot(RUMMY_ASSETS_DIR);
        RegisterPreviewScenes(engine.Scenes());
    }
    ~PreviewScenesTest() override { Platform::Resources::SetAssetsRoot({}); }

    // The scene is checked as active after a step, not right after LoadScene. A failed ASSERT
    // leaves only this function, and the calling test continues.
    void Load(const char* scene) {
        ASSERT_TRUE(engine.Scenes().LoadScene(scene));
        host.Step();
        ASSERT_EQ(engine.Scenes().ActiveSceneName(), scene);
    }

    // Runs `seconds` of frames, collecting every sprite drawn and calling `watch` after each.
    template <class Watch>
    void Run(double seconds, Watch&& watch) {
        const int frames = static_cast<int>(std::ceil(seconds / host.FrameTime()));
        for (int i = 0; i < frames; ++i) {
            host.Step();
            for (const Platform::CanvasLayer& layer : host.LastDrawFrame().layers) {
                for (const Platform::DrawItem& item : layer.items) {
                    // Empty sprites and fully transparent images are left out, so a name in drawn
                    // was really painted. Frames stepped by Load or host.RunFor are not collected.
                    if (item.kind == Platform::DrawKind::Image && !item.sprite.empty() &&
                        item.color.a > 0) {
                        drawn.insert(item.sprite);
                    }
                }
            }
            watch();
        }
    }

    void ExpectCleanRunWithRealSprites() {
        EXPECT_EQ(log.Sink().Count(Platform::LogLevel::Error), 0u);
        EXPECT_EQ(log.Sink().Count(Platform::LogLevel::Exception), 0u);
        // Goes further than the two counts: an entry of any level fails the test, and its text is
        // printed.
        for (const auto& entry : log.Sink().Entries()) {
            ADD_FAILURE() << entry.text;
        }
        for (const std::string& sprite : drawn) {
            EXPECT_TRUE(Platform::Resources::Resolve(sprite, Platform::ResourceKind::Picture))
                << sprite << " is drawn but not in the generated assets (build target assets)";
        }
    }

    // Searches the roots anew on each call, so cards created or destroyed between frames are
    // accounted for.
    std::vector<CardController*> AllCards() const {
        std::vector<CardController*> cards;
        for (Platform::Element* root : engine.Roots()) {
            for (CardController* card : root->GetComponentsInChildren<CardController>()) {
                cards.push_back(card);
            }
        }
        return cards;
    }

    // Declared first so that capturing starts before the host is built and ends after it is gone.
    Platform::ScopedLogCapture log;
    Platform::Headless::HeadlessHost host;
    Platform::Engine& engine = host.GetEngine();
    std::set<std::string> drawn;
};

TEST_F(PreviewScenesTest, TheCardGalleryShowsEveryFaceAndEveryBack) {
    Load(kPreviewCardsScene);
    Run(0.5, [] {});
    std::set<std::string> expected = {"Cards/Back-Default", "Cards/Back-Theme2",
                                      "Cards/Back-Theme3"};
    for (const char* suit : {"C", "D", "S", "H"}) {
        for (const char* rank :
             {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
            expected.insert(std::string("Cards/") + rank + suit);
        }
    }
    // Gives Cards/0J to Cards/4J. 4 x 13 faces, 5 jokers and 3 backs make 60 expected sprites,
    // while the cards number 52 + 5 = 57.
    for (int joker = 0; joker <= 4; ++joker) {
        expected.insert("Cards/" + std::to_string(joker) + "J");
    }
    for (const std::string& sprite : expected) {
        EXPECT_TRUE(drawn.contains(sprite)) << sprite;
    }
    EXPECT_EQ(AllCards().size(), 57u);

    // No two cards overlap: the grid keeps them apart.
    const auto cards = AllCards();
    for (size_t i = 0; i < cards.size(); ++i) {
        for (size_t j = i + 1; j < cards.size(); ++j) {
            const auto a = cards[i]->ComputeFrame();
            const auto b = cards[j]->ComputeFrame();
            // Cards that merely share an edge pass, because their intersection has no area.
            EXPECT_FALSE(a.Intersection(b).ComputeArea() > 0)
                << cards[i]->Card()->ToShortString() << " " << cards[j]->Card()->ToShortString();
        }
    }
    ExpectCleanRunWithRealSprites();
}

TEST_F(PreviewScenesTest, TheFanGalleryFlipsSelectsHoversAndKeepsCompactedFansInTheirFrames) {
    Load(kPreviewFansScene);
    // These states may last only a moment, so each flag stays set once a frame has shown it.
    bool sawEdgeOn = false;
    bool sawFaceDown = false;
    bool sawHover = false;
    Run(4, [&] {
        for (CardController* card : AllCards()) {
            const float turn = card->GetElement().LocalRotation().y;
            if (card->Card()->ToShortString() == "QH") {
                // At 90 degrees about y the card is seen edge-on, at 180 from behind. The
                // comparison is exact, so the flip has to reach these very values in some frame.
                sawEdgeOn = sawEdgeOn || turn == 90;
                sawFaceDown = sawFaceDown || (turn == 180 && card->cardBack->Enabled());
            }
            sawHover = sawHover || card->GetElement().LocalScale().x > 1.1f;
        }
    });
    EXPECT_TRUE(sawEdgeOn);
    EXPECT_TRUE(sawFaceDown);
    EXPECT_TRUE(sawHover);

    int selected = 0;
    for (CardController* card : AllCards()) {
        selected += card->Selected() ? 1 : 0;
    }
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(drawn.contains("Cards/7C"));  // the joker's borrowed face
    EXPECT_TRUE(drawn.contains("Cards/Group1"));

    for (const char* name : {"LeftOpponent", "MeldFan"}) {
        const auto* fan = engine.FindByName(name)->GetComponent<CardFanController>();
        const auto frame = fan->ComputeFrame();
        const auto area = fan->ComputeCardArea();
        // The cards must stay inside the fan's frame on each side; 1e-3 absorbs float rounding.
        EXPECT_GE(area.X(), frame.X() - 1e-3) << name;
        EXPECT_GE(area.Y(), frame.Y() - 1e-3) << name;
        EXPECT_LE(area.X() + area.Width(), frame.X() + frame.Width() + 1e-3) << name;
        EXPECT_LE(area.Y() + area.Height(), frame.Y() + frame.Height() + 1e-3) << name;
    }
    const auto* discard = engine.FindByName("DiscardFan")->GetComponent<CardFanController>();
    // A set drops equal values, so a size of 5 means five different x positions; two of five cards
    // on one spot would give 4.
    std::set<float> places;
    for (const CardController* card : discard->Cards()) {
        places.insert(card->GetElement().LocalPosition().x);
    }
    EXPECT_EQ(places.size(), 5u);
    ExpectCleanRunWithRealSprites();
}

TEST_F(PreviewScenesTest, TheEffectsGalleryRunsEveryEffect) {
    Load(kPreviewEffectsScene);
    auto* pop = engine.FindByName("Dialog")->GetComponent<Pop>();
    int popsOut = 0;
    pop->bumpOutComplete.Subscribe(nullptr, [&] { ++popsOut; });
    const auto* bursts = engine.FindByName("Confetti")->GetComponent<Party>();
    size_t mostParticles = 0;
    std::set<std::string> flipBook;
    Run(6, [&] {
        // Particles die out, so the peak over the run is kept instead of a count at the end.
        mostParticles = std::max(mostParticles, bursts->AliveCount());
        // Looked up in each frame because the element may be absent in some; the set collects the
        // different sprites it shows.
        if (const auto* frames = engine.FindByName("animator")) {
            flipBook.insert(frames->GetComponent<Platform::Image>()->Sprite());
        }
    });
    EXPECT_GE(popsOut, 1);
    EXPECT_GE(mostParticles, 28u);
    EXPECT_GE(flipBook.size(), 10u);
    for (CardController* card : AllCards()) {
        const auto* shadow = card->GetComponent<Shadow>();
        ASSERT_NE(shadow, nullptr);
        EXPECT_NE(shadow->Controller(), nullptr);
    }
    EXPECT_TRUE(drawn.contains("UI/Glow-Area"));
    ExpectCleanRunWithRealSprites();
}

TEST_F(PreviewScenesTest, TheEffectsGallerysPlayButtonOpensDialogsThatCloseOneBackPressAtATime) {
    Load(kPreviewEffectsScene);
    const Platform::ModalStack& modals = engine.Events().Modals();
    host.Tap({-760, -220});  // the Play button of the fader tile
    host.RunFor(0.6);
    ASSERT_EQ(modals.Count(), 1u);
    // Tab reaches the dialog's first button, Enter presses it: a second dialog on top.
    host.PressKey(Platform::Key::Tab);
    host.PressKey(Platform::Key::Enter);
    host.RunFor(0.6);
    EXPECT_EQ(modals.Count(), 2u);
    // RunFor does not add to drawn, so a short Run is needed before the sprite can be looked for.
    Run(0.1, [] {});
    EXPECT_TRUE(drawn.contains("UI/Bar-Fill"));
    // Each press takes one dialog off the stack, from 2 to 1 to 0, and the count is read after 0.6
    // s to let the exit finish.
    host.PressBack();
    host.RunFor(0.6);
    EXPECT_EQ(modals.Count(), 1u);
    host.PressBack();
    host.RunFor(0.6);
    EXPECT_EQ(modals.Count(), 0u);
    EXPECT_EQ(engine.FindByName("Dialog"), engine.FindByName("Tile-Pop: in from below, out below")
                                               ->Find("Dialog"));  // only the tile's own is left
}

}  // namespace
