/*
 * Drives the engine's scene manager through a headless host and checks what a load does and in
 * which frame. A load is carried out at the end of a frame, so the tests ask, step the host, then
 * read the result. The scene builders, the recorders on the built elements and the sceneLoaded
 * subscriber write to one journal, so a single comparison proves the order of build, teardown,
 * waking and the loaded event.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.h"
#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"
#include "platform/scene/renderer.h"
#include "recorder.h"

namespace Platform {
namespace {

using Testing::Journal;
using Testing::Recorder;

class SceneManagerTest : public ::testing::Test {
protected:
    // Declared before the host and so destroyed after it: recorders hold a reference to the
    // journal and may still be called while the host goes down.
    Journal journal;
    Headless::HeadlessHost host;
    Engine& engine = host.GetEngine();
    SceneManager& scenes = engine.Scenes();

    void SetUp() override {
        for (const char* name : {"Loading", "MainMenu", "GameScene"}) {
            scenes.RegisterScene(name, [this, name](Engine& e) {
                journal.push_back(std::string("build ") + name);
                Element& root = e.CreateRoot(std::string(name) + "Root");
                // The child's recorder is added before the root's, yet the journals expect the
                // root to wake first: the order comes from the tree, not from the order of adding.
                root.CreateChild("Child").AddComponent<Recorder>(
                    journal, std::string(name) + ".child", false);
                root.AddComponent<Recorder>(journal, name, false);
            });
        }
        scenes.sceneLoaded.Subscribe(
            nullptr, [this](const std::string& name) { journal.push_back("loaded " + name); });
    }
    Journal Take() { return std::exchange(journal, {}); }
};

TEST_F(SceneManagerTest, LoadReplacesTheSceneAtTheEndOfTheFrameAndKeepsKeptObjects) {
    scenes.LoadScene("Loading");
    EXPECT_TRUE(journal.empty());
    host.Step();
    // No Start here: objects that wake at the end of a frame get it in the next one, as the last
    // check of this test shows.
    EXPECT_EQ(Take(), (Journal{"build Loading", "Loading.Awake", "Loading.OnEnable",
                               "Loading.child.Awake", "Loading.child.OnEnable", "loaded Loading"}));
    EXPECT_EQ(scenes.ActiveSceneName(), "Loading");

    Element* manager = &engine.FindElement("LoadingRoot")->CreateChild("Manager");
    manager->AddComponent<Recorder>(journal, "Manager", false);
    scenes.KeepAcrossLoads(*manager);
    EXPECT_EQ(manager->Parent(), nullptr);  // moved to a root first
    host.Step();
    Take();

    scenes.LoadScene("MainMenu");
    host.Step();
    // The whole old scene gets OnDisable before its first OnDestroy, children ahead of parents,
    // and is gone before the new one is built. The kept manager has no entry, so it was neither
    // disabled nor woken again.
    EXPECT_EQ(Take(),
              (Journal{"Loading.child.OnDisable", "Loading.OnDisable", "Loading.child.OnDestroy",
                       "Loading.OnDestroy", "build MainMenu", "MainMenu.Awake", "MainMenu.OnEnable",
                       "MainMenu.child.Awake", "MainMenu.child.OnEnable", "loaded MainMenu"}));
    EXPECT_EQ(engine.FindElement("LoadingRoot"), nullptr);
    EXPECT_EQ(engine.FindElement("Manager"), manager);
    host.Step();
    EXPECT_EQ(Take(), (Journal{"MainMenu.Start", "MainMenu.child.Start"}));
}

TEST_F(SceneManagerTest, BackgroundLoadBuildsWhileTheOldSceneRunsThenSwitches) {
    scenes.LoadScene("MainMenu");
    // Two frames: the first ends with the load, the second runs Start, so later journals hold
    // neither.
    host.Step(2);
    Take();
    int menuUpdates = 0;
    engine.FindElement("MainMenuRoot")->GetComponent<Recorder>()->On("Update", [&](Recorder&) {
        ++menuUpdates;
    });

    std::vector<float> progress;
    bool completed = false;
    auto operation = scenes.LoadSceneAsync(
        "GameScene", [&](float p) { progress.push_back(p); }, [&] { completed = true; });
    ASSERT_NE(operation, nullptr);
    host.Step();
    // Built, not awake, not active; the menu still runs.
    EXPECT_EQ(Take(), (Journal{"build GameScene"}));
    EXPECT_EQ(operation->Progress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(engine.FindElement("GameSceneRoot"), nullptr);
    EXPECT_EQ(scenes.ActiveSceneName(), "MainMenu");

    host.Step();
    // One update for each Step: the menu still had its Update in the very frame whose end replaced
    // it.
    EXPECT_EQ(menuUpdates, 2);
    // No build entry, as the elements were made a frame ago. Unlike in a plain load, the new scene
    // is built before the old one is torn down, so both exist for a while.
    EXPECT_EQ(Take(),
              (Journal{"MainMenu.child.OnDisable", "MainMenu.OnDisable", "MainMenu.child.OnDestroy",
                       "MainMenu.OnDestroy", "GameScene.Awake", "GameScene.OnEnable",
                       "GameScene.child.Awake", "GameScene.child.OnEnable", "loaded GameScene"}));
    EXPECT_TRUE(operation->IsDone());
    EXPECT_TRUE(completed);
    EXPECT_EQ(progress, (std::vector<float>{0.9f, 1.0f}));
    EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
}

TEST_F(SceneManagerTest, UnknownSceneIsRefusedAndTheLatestRequestWins) {
    ScopedLogCapture log;
    EXPECT_FALSE(scenes.LoadScene("Nowhere"));
    EXPECT_EQ(scenes.LoadSceneAsync("Nowhere"), nullptr);
    EXPECT_TRUE(
        log->Contains(LogLevel::Error, "Scene \"Nowhere\" cannot be loaded: it is not registered"));

    scenes.LoadScene("MainMenu");
    scenes.LoadScene("GameScene");
    host.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "GameScene");
    EXPECT_EQ(engine.FindElement("MainMenuRoot"), nullptr);
}

TEST_F(SceneManagerTest, LoadAskedForWhileLoadingHappensAtTheNextFrameEnd) {
    scenes.RegisterScene("Splash", [](Engine& e) {
        e.CreateRoot("SplashRoot");
        // Asked for from inside the builder, while Splash is itself being loaded. The request has
        // to wait, or Splash would be replaced before it became active.
        e.Scenes().LoadScene("MainMenu");
    });
    scenes.LoadScene("Splash");
    host.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "Splash");
    host.Step();
    EXPECT_EQ(scenes.ActiveSceneName(), "MainMenu");
}

// A scene's pictures go to the renderer the moment the scene is asked for, before it is built,
// as they are at that moment; PrefetchScene sends them sooner; a scene without pictures sends none.
TEST_F(SceneManagerTest, RegisteredPicturesArePrefetchedWhenTheSceneIsAskedFor) {
    struct PrefetchRecorder : Renderer {
        void Draw(const DrawFrame&) override {}
        void Prefetch(std::vector<std::string> sprites) override { asked.push_back(sprites); }
        std::vector<std::vector<std::string>> asked;
    };
    auto renderer = std::make_shared<PrefetchRecorder>();
    engine.SetRenderer(renderer);
    std::string felt = "Themes/Default-Bg";
    // Captures by reference, so the list is made anew from the current value at each request.
    scenes.RegisterPictures("GameScene", [&felt] {
        return std::vector<std::string>{felt, "Cards/AS"};
    });

    scenes.LoadScene("MainMenu");
    EXPECT_TRUE(renderer->asked.empty());
    host.Step();
    felt = "Themes/Theme2-Bg";
    scenes.PrefetchScene("GameScene");
    scenes.LoadSceneAsync("GameScene");
    const std::vector<std::string> expected = {"Themes/Theme2-Bg", "Cards/AS"};
    // Two equal lists: the prefetch and the load each send theirs, and the second is not dropped
    // as a repeat. Both carry the felt as changed after registering.
    EXPECT_EQ(renderer->asked, (std::vector<std::vector<std::string>>{expected, expected}));
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "build GameScene"), 0);
    scenes.LoadScene("GameScene");
    EXPECT_EQ(renderer->asked.size(), 3u);
}

}  // namespace
}  // namespace Platform
