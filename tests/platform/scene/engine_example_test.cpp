// The example of platform/scene/engine.h, run as written: a scene built by code, a behaviour with
// a routine and a tween, a tap injected headless, and the next scene loaded.

#include <gtest/gtest.h>

#include "platform/headless/headless_host.h"
#include "platform/scene/engine.h"

namespace {

class PlayButtonScript : public Platform::Behaviour {
protected:
    void Start() override {
        // Passing this as the subscriber gives OnDestroy a key to unsubscribe with; the handler
        // captures this and must not outlive the script.
        GetComponent<Platform::Button>()->onClick.Subscribe(this, [this] { Pressed(); });
    }
    void OnDestroy() override {
        // The button is looked up again and checked for null, so teardown also works when the
        // component is no longer there.
        if (auto* button = GetComponent<Platform::Button>())
            button->onClick.Unsubscribe(this);
    }

private:
    void Pressed() { StartRoutine(PulseThenLoad(&GetElement())); }
    // Static, with the element passed in, so the routine body reads no members of the script
    // across its wait.
    static Platform::Routine PulseThenLoad(Platform::Element* button) {
        Platform::Tween::ScaleTo(*button, {1.1f, 1.1f, 1}, 0.1);
        // Waits as long as the tween runs, so the pulse has its time before the scene is replaced.
        co_await Platform::WaitSeconds(0.1);
        button->GetEngine().Scenes().LoadScene("GameScene");
    }
};

const Platform::Template kBadge("Badge", [](Platform::Element& root) {
    root.SetSize({120, 120});
    root.AddComponent<Platform::Image>("Table/Badge");
    root.CreateChild("Label").AddComponent<Platform::Text>("1", 48);
});

// Registers builder functions by name; LoadScene later picks one by that name to fill the scene.
void RegisterMenuScenes(Platform::Engine& engine) {
    engine.Scenes().RegisterScene("MainMenu", [](Platform::Engine& e) {
        Platform::Element& canvas = e.CreateRoot("Canvas");
        canvas.AddComponent<Platform::Canvas>();
        Platform::Element& play = canvas.CreateChild("Play");
        play.SetLocalPosition({0, -300, 0});
        play.SetSize({400, 120});
        play.AddComponent<Platform::Image>("Menu/Button");
        play.AddComponent<Platform::Button>();
        play.AddComponent<PlayButtonScript>();
        Platform::Instantiate(kBadge, canvas);
    });
    engine.Scenes().RegisterScene("GameScene", [](Platform::Engine& e) {
        e.CreateRoot("Table").AddComponent<Platform::Canvas>();
    });
}

TEST(EngineExampleTest, MenuTapPulsesTheButtonAndLoadsTheGame) {
    Platform::Headless::HeadlessHost host;
    RegisterMenuScenes(host.GetEngine());
    host.GetEngine().Scenes().LoadScene("MainMenu");
    host.Step();
    ASSERT_NE(host.Find("Canvas/Badge/Label"), nullptr);
    EXPECT_EQ(host.ElementAt({0, -300}), host.Find("Canvas/Play"));

    host.Tap({0, -300});  // the click comes in the second of its two frames
    // This further frame lets the pulse begin: the scale is already above 1, while the 0.1 second
    // wait still holds back the load.
    host.Step();
    EXPECT_GT(host.Find("Canvas/Play")->LocalScale().x, 1);
    EXPECT_EQ(host.GetEngine().Scenes().ActiveSceneName(), "MainMenu");
    // Twice the wait, which leaves time for the routine to resume and the new scene to replace the
    // menu and its canvas.
    host.RunFor(0.2);
    EXPECT_EQ(host.GetEngine().Scenes().ActiveSceneName(), "GameScene");
    EXPECT_EQ(host.Find("Canvas"), nullptr);
    EXPECT_NE(host.Find("Table"), nullptr);
}

}  // namespace
